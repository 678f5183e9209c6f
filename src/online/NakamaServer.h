#pragma once
// The two game server profiles (production over https, the local development server over http) and the
// operator's server setting that replaces them: scheme, host, port and server key in <config>/server.json, or a
// URL and key in ARVOLT_SERVER_URL and ARVOLT_SERVER_KEY. The built-in hosts and keys are these settings' defaults.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace arvolt {

struct NakamaServerConfig {
    std::string requestType;  // "https" or "http"
    std::string url;          // the host name
    int32_t port = 0;
    std::string serverKeyBase64;  // the server key as base64 of its text
    bool operator==(const NakamaServerConfig&) const = default;
};

class NakamaServer {
public:
    static constexpr const char* SETTINGS_FILE = "server.json";
    static constexpr const char* PRODUCTION_HOST = "play.arvolt.games";
    // The server's published default key, "defaultkey", as base64.
    static constexpr const char* DEFAULT_KEY_BASE64 = "ZGVmYXVsdGtleQ==";

    static inline NakamaServerConfig googleServer{"https", PRODUCTION_HOST, 443, DEFAULT_KEY_BASE64};
    static inline NakamaServerConfig localServer{"http", "127.0.0.1", 7350, DEFAULT_KEY_BASE64};

    // The profile this build uses: the local server in a development build, production otherwise, unless the
    // operator's setting names another server.
    static NakamaServerConfig Active(bool developmentBuild, const std::filesystem::path& configFolder);
    // The setting's server, or none when there is no setting; a broken setting is logged and ignored.
    static std::optional<NakamaServerConfig> FromSettings(const std::filesystem::path& configFolder);
    // {"scheme":"https","host":"h","port":443,"serverKey":"key"}: a partial file keeps the other fields of base.
    static std::optional<NakamaServerConfig> FromJsonText(const std::string& text, NakamaServerConfig base,
                                                          std::string& error);
};

}  // namespace arvolt
