/*
 * Builds the server's settings by layering: defaults first, then config files, then command-line
 * flags. Both sources reduce every setting to a name and a text value and pass it to one function,
 * which parses, limits and stores it, so a setting behaves the same wherever it comes from. The
 * first failure ends the work, and the result then holds an error text and no config.
 */
#include "server/core/ServerConfig.h"

#include <sched.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace arvolt {
namespace {

// Changes the config in place and returns false with an error text on failure. The config may
// already be altered by then, so callers must drop it. Counts below their minimum are raised
// rather than refused: "threads" given as 0 becomes 1. The checks at the end run after each
// setting, so the config must satisfy them at every step, not just once all settings are in.
bool ApplySetting(ServerConfig& config, const std::string& name, const std::string& value, std::string& error) {
    try {
        if (name == "data")
            config.dataFolder = value;
        else if (name == "bind")
            config.bindAddress = value;
        else if (name == "port") {
            const long port = std::stol(value);
            // Tested before narrowing to 16 bits, where 65536 would turn into 0 and mean a free
            // port. The exception is caught below and reported like unparsable text.
            if (port < 0 || port > 65535) throw std::out_of_range("port");
            config.port = static_cast<uint16_t>(port);
        } else if (name == "server-key")
            config.serverKey = value;
        else if (name == "token-secret")
            config.tokenSecret = value;
        else if (name == "pod-name")
            config.podName = value;
        else if (name == "pod-path")
            config.podPath = value;
        else if (name == "cards")
            config.cardsFile = value;
        else if (name == "database") {
            // rfind with position 0 matches only at the start of the text, making it a prefix
            // test.
            if (!value.empty() && value.rfind("postgres://", 0) != 0 && value.rfind("postgresql://", 0) != 0) {
                error = "database must be empty (SQLite in the data folder) or a postgres:// URL";
                return false;
            }
            config.database = value;
        } else if (name == "database-connections")
            config.databaseConnections = std::max(1, std::stoi(value));
        else if (name == "threads")
            config.threads = std::max(1, std::stoi(value));
        else if (name == "sign-in-threads")
            config.signInThreads = std::max(0, std::stoi(value));
        else if (name == "sign-in-failures-per-account")
            config.signInFailuresPerAccount = std::max(0, std::stoi(value));
        else if (name == "sign-in-failures-per-address")
            config.signInFailuresPerAddress = std::max(0, std::stoi(value));
        else if (name == "sign-in-failure-window-seconds")
            config.signInFailureWindowSeconds = std::max<int64_t>(1, std::stoll(value));
        else if (name == "log-level") {
            // A bad level is reported by return value, not by an exception, so it needs its own
            // error text here.
            if (!ServerLog::ParseLevel(value, config.logLevel)) {
                error = "log level must be debug, info, warn or error: " + value;
                return false;
            }
        } else if (name == "session-token-seconds")
            config.sessionTokenSeconds = std::stoll(value);
        else if (name == "refresh-token-seconds")
            config.refreshTokenSeconds = std::stoll(value);
        else if (name == "max-list-bytes")
            config.maxListBytes = static_cast<size_t>(std::max(1LL, std::stoll(value)));
        else if (name == "turn-clock-ms")
            config.turnClockMs = std::stoll(value);
        else if (name == "clock-tick-ms")
            config.clockTickMs = std::stoll(value);
        else if (name == "disconnect-grace-ms")
            config.disconnectGraceMs = std::stoll(value);
        else if (name == "matchmaker-interval-ms")
            config.matchmakerIntervalMs = std::stoll(value);
        else if (name == "pod-timeout-ms")
            config.podTimeoutMs = std::stoll(value);
        else if (name == "match-linger-ms")
            config.matchLingerMs = std::stoll(value);
        else if (name == "result-retry-ms")
            config.resultRetryMs = std::stoll(value);
        else if (name == "result-retry-max-ms")
            config.resultRetryMaxMs = std::stoll(value);
        else if (name == "stop-grace-ms")
            config.stopGraceMs = std::stoll(value);
        else if (name == "socket-close-timeout-ms")
            config.socketCloseTimeoutMs = std::max<int64_t>(0, std::stoll(value));
        else {
            // A name must appear in the chain above to be settable. Fields without one, such as
            // maxQueuedFrames, keep the value they had.
            error = "unknown setting: " + name;
            return false;
        }
    } catch (const std::exception&) {
        // The std::sto functions throw both for text without a number and for one out of range;
        // either ends up here.
        error = "setting " + name + " has an invalid value: " + value;
        return false;
    }
    // Brings the prefix to one form, with a leading slash and no trailing one: "pod-a/" becomes
    // "/pod-a", and "/" alone becomes empty, meaning no prefix.
    if (!config.podPath.empty() && config.podPath.front() != '/') config.podPath = "/" + config.podPath;
    while (config.podPath.size() > 1 && config.podPath.back() == '/') config.podPath.pop_back();
    if (config.podPath == "/") config.podPath.clear();
    if (config.clockTickMs <= 0 || config.turnClockMs <= 0) {
        error = "the turn clock and its tick must be positive";
        return false;
    }
    if (config.podTimeoutMs <= 0) {
        error = "the pod time-out must be positive";
        return false;
    }
    if (config.resultRetryMs <= 0) {
        error = "the result retry delay must be positive";
        return false;
    }
    return true;
}

}  // namespace

int ServerConfig::AvailableCores() {
    cpu_set_t cores;
    // Counts the cores this process may use, not those of the machine. If the call fails, the
    // fallback may report 0 when the number is unknown, hence the lower bound of one.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The names are written out by hand, so a setting added to ApplySetting must be added here too.
std::string ServerConfig::Usage() {
    return "usage: arvolt-server [--config FILE] [--data DIR] [--port N] [--bind ADDRESS] [--server-key KEY]\n"
           "                     [--token-secret SECRET] [--pod-name NAME] [--pod-path /PATH] [--cards FILE]\n"
           "                     [--database postgres://...] [--database-connections N]\n"
           "                     [--threads N] [--sign-in-threads N] [--log-level debug|info|warn|error]\n"
           "                     [--sign-in-failures-per-account N] [--sign-in-failures-per-address N]\n"
           "                     [--sign-in-failure-window-seconds N] [--max-list-bytes N]\n"
           "                     [--turn-clock-ms N] [--clock-tick-ms N] [--disconnect-grace-ms N]\n"
           "                     [--session-token-seconds N] [--refresh-token-seconds N]\n"
           "                     [--matchmaker-interval-ms N] [--pod-timeout-ms N] [--match-linger-ms N]\n"
           "                     [--stop-grace-ms N] [--result-retry-ms N] [--result-retry-max-ms N]\n"
           "                     [--socket-close-timeout-ms N]\n"
           "The config file is a JSON object with the same names without the leading dashes.\n";
}

// Works on its own copy of the base, so a failure halfway leaves the caller's config untouched and
// the result without one.
ServerConfigResult ServerConfig::FromJsonText(const std::string& text, ServerConfig base) {
    ServerConfigResult result;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        result.error = "the config file is not a JSON object";
        return result;
    }
    for (const auto& [name, value] : json.items()) {
        // Numbers go back to text so that files and flags share one parser: 8080 and "8080" mean
        // the same. Fractions, booleans, null and nested values are refused.
        std::string textValue;
        if (value.is_string())
            textValue = value.get<std::string>();
        else if (value.is_number_integer())
            textValue = std::to_string(value.get<int64_t>());
        else {
            result.error = "setting " + name + " must be a string or a whole number";
            return result;
        }
        if (!ApplySetting(base, name, textValue, result.error)) return result;
    }
    result.config = base;
    return result;
}

// Reads the arguments twice, config files first and flags second, so a flag wins even when it
// stands before --config. With "--port 1 --config f" and a port of 2 in f, the port is 1.
ServerConfigResult ServerConfig::FromArgs(const std::vector<std::string>& args) {
    ServerConfigResult result;
    ServerConfig config;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            // Neither config nor error is set in this case, so a caller must look at helpShown to
            // tell it from a failure.
            result.helpShown = true;
            return result;
        }
        if (args[i] == "--config") {
            if (i + 1 >= args.size()) {
                result.error = "--config needs a file";
                return result;
            }
            std::ifstream file(args[i + 1]);
            if (!file) {
                result.error = "cannot read the config file " + args[i + 1];
                return result;
            }
            std::stringstream text;
            text << file.rdbuf();
            // The config so far is the base, so with several --config flags a later file overrides
            // only the settings it names.
            auto fromFile = FromJsonText(text.str(), config);
            if (!fromFile.config) {
                result.error = args[i + 1] + ": " + fromFile.error;
                return result;
            }
            config = *fromFile.config;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Each flag needs a value as a separate argument; a flag at the very end is refused just
        // like a stray word.
        if (arg.rfind("--", 0) != 0 || i + 1 >= args.size()) {
            result.error = "unexpected argument: " + arg;
            return result;
        }
        const std::string value = args[++i];
        // The file was read in the first pass. Its name has been consumed above, and passing the
        // flag on would fail as an unknown setting.
        if (arg == "--config") continue;
        if (!ApplySetting(config, arg.substr(2), value, result.error)) return result;
    }
    result.config = config;
    return result;
}

}  // namespace arvolt
