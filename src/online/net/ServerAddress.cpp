/*
 * Splits a server URL from left to right into scheme, path prefix, port and host, and writes an
 * address back as text. Each step cuts its piece off, so what remains at the end is the host.
 */
#include "online/net/ServerAddress.h"

#include <charconv>

namespace arvolt {

bool ServerAddress::IsLoopback() const {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    return host.rfind("127.", 0) == 0;
}

std::string ServerAddress::Describe() const {
    return scheme + "://" + host + ":" + std::to_string(port) + pathPrefix;
}

std::optional<ServerAddress> ServerAddress::FromUrl(const std::string& url, std::string& error) {
    ServerAddress address;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        error = "server URL needs http:// or https://: " + url;
        return std::nullopt;
    }
    address.scheme = url.substr(0, schemeEnd);
    if (address.scheme != "http" && address.scheme != "https") {
        error = "server URL scheme must be http or https: " + url;
        return std::nullopt;
    }
    // The scheme's port comes first; an explicit port further down replaces it.
    address.port = address.IsSecure() ? 443 : 80;
    std::string rest = url.substr(schemeEnd + 3);
    const auto slash = rest.find('/');
    if (slash != std::string::npos) {
        // The prefix keeps its leading slash and loses the trailing ones: "/pod-a/" becomes
        // "/pod-a", and "/" becomes "".
        address.pathPrefix = rest.substr(slash);
        while (!address.pathPrefix.empty() && address.pathPrefix.back() == '/') address.pathPrefix.pop_back();
        rest = rest.substr(0, slash);
    }
    const auto colon = rest.rfind(':');
    const auto bracket = rest.find(']');  // an IPv6 literal's colons are not the port's
    // In "[::1]:7350" the last colon, at 5, lies behind the bracket at 4 and starts the port; in
    // "[::1]" it lies at 2, so the text stays whole.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        const std::string portText = rest.substr(colon + 1);
        unsigned port = 0;
        const auto [end, fault] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The number must use up the whole text, so "80x" is refused, as are an empty port, 0 and
        // 65536; the cast below then loses nothing.
        if (fault != std::errc() || end != portText.data() + portText.size() || port == 0 || port > 65535) {
            error = "server URL has a bad port: " + url;
            return std::nullopt;
        }
        address.port = static_cast<uint16_t>(port);
        rest = rest.substr(0, colon);
    }
    if (rest.empty()) {
        error = "server URL has no host: " + url;
        return std::nullopt;
    }
    address.host = rest;
    return address;
}

}  // namespace arvolt
