/*
 * Chooses the connection settings for the game server. Active takes what FromSettings finds, else
 * a built-in config picked by the kind of build. FromSettings tries the environment first and then
 * a JSON file, which FromJsonText checks and lays over a base config. A source that cannot be used
 * is logged and passed over.
 */
#include "online/NakamaServer.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/TextFile.h"
#include "online/net/Base64.h"
#include "online/net/ServerAddress.h"

namespace arvolt {

// Keys that are absent keep the base's values. The first bad value rejects the whole text, and
// error is set only then.
std::optional<NakamaServerConfig> NakamaServer::FromJsonText(const std::string& text, NakamaServerConfig base,
                                                             std::string& error) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (json.contains("scheme")) {
        if (!json["scheme"].is_string() || (json["scheme"] != "https" && json["scheme"] != "http")) {
            error = "scheme: must be \"https\" or \"http\"";
            return std::nullopt;
        }
        base.requestType = json["scheme"].get<std::string>();
        // The scheme brings its usual port unless the text names one: "http" alone gives 80,
        // whatever the base had.
        if (!json.contains("port")) base.port = base.requestType == "https" ? 443 : 80;
    }
    if (json.contains("host")) {
        if (!json["host"].is_string() || json["host"].get<std::string>().empty()) {
            error = "host: must be a host name";
            return std::nullopt;
        }
        base.url = json["host"].get<std::string>();
    }
    if (json.contains("port")) {
        if (!json["port"].is_number_integer() || json["port"].get<int>() < 1 || json["port"].get<int>() > 65535) {
            error = "port: must be 1..65535";
            return std::nullopt;
        }
        base.port = json["port"].get<int>();
    }
    if (json.contains("serverKey")) {
        if (!json["serverKey"].is_string()) {
            error = "serverKey: must be text";
            return std::nullopt;
        }
        // The text holds the key in plain form, while the config keeps it in Base64.
        base.serverKeyBase64 = base64::Encode(json["serverKey"].get<std::string>());
    }
    return base;
}

std::optional<NakamaServerConfig> NakamaServer::FromSettings(const std::filesystem::path& configFolder) {
    if (const char* url = std::getenv("ARVOLT_SERVER_URL"); url != nullptr && *url != '\0') {
        std::string error;
        const auto address = ServerAddress::FromUrl(url, error);
        if (!address) {
            Debug::LogError("ARVOLT_SERVER_URL ignored: " + error);
        } else {
            const char* key = std::getenv("ARVOLT_SERVER_KEY");
            // Only a key from the environment is encoded; the default is Base64 already.
            return NakamaServerConfig{address->scheme, address->host, address->port,
                                      key != nullptr ? base64::Encode(key) : std::string(DEFAULT_KEY_BASE64)};
        }
    }
    const std::filesystem::path file = configFolder / SETTINGS_FILE;
    std::error_code missing;
    // The error code keeps exists from throwing. Having no file is normal and is not logged.
    if (configFolder.empty() || !std::filesystem::exists(file, missing)) return std::nullopt;
    const auto text = TextFile::Read(file);
    if (!text) {
        Debug::LogError(file.string() + ": " + text.Error());
        return std::nullopt;
    }
    std::string error;
    // What the file leaves out comes from googleServer, in development builds too.
    auto config = FromJsonText(*text, googleServer, error);
    if (!config) Debug::LogError(file.string() + ": " + error + "; the built-in server is used");
    return config;
}

NakamaServerConfig NakamaServer::Active(bool developmentBuild, const std::filesystem::path& configFolder) {
    if (auto configured = FromSettings(configFolder)) return *configured;
    return developmentBuild ? localServer : googleServer;
}

}  // namespace arvolt
