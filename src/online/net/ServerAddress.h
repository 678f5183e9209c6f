#pragma once
// Where a game server is: scheme, host, port, an optional path prefix that selects one server instance behind a
// routing proxy, and the server key the HTTP API's sign-in calls present.
#include <cstdint>
#include <optional>
#include <string>

namespace arvolt {

struct ServerAddress {
    std::string scheme = "http";  // "https" or "http"
    std::string host = "127.0.0.1";
    uint16_t port = 7350;
    std::string pathPrefix;  // "" or "/pod-a"
    std::string serverKey = "defaultkey";

    bool IsSecure() const { return scheme == "https"; }
    // 127.0.0.0/8, ::1 and "localhost": the only hosts plain http and ws may reach outside a development build.
    bool IsLoopback() const;
    // "https://host:443/pod-a", for messages; never holds the key.
    std::string Describe() const;

    // "http://127.0.0.1:7350", "https://game.example.com" (port from the scheme), "https://h:8443/pod-a".
    // Fills error and answers none for anything else.
    static std::optional<ServerAddress> FromUrl(const std::string& url, std::string& error);
};

}  // namespace arvolt
