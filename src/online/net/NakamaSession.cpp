/*
 * Makes a session out of stored or freshly received token strings by reading the JSON claims
 * inside them. Restore takes user and expiry from the auth token and the second expiry from the
 * refresh token, both through Claims.
 */
#include "online/net/NakamaSession.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "online/net/Base64.h"

namespace arvolt {

namespace {

// Accepts exactly two dots and decodes what lies between them: in "aaa.bbb.ccc" the dots are at 3
// and 7, so substr(4, 3) gives "bbb".
std::optional<nlohmann::json> Claims(const std::string& token) {
    const auto first = token.find('.');
    if (first == std::string::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
    const auto payload = base64::Decode(std::string_view(token).substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    auto claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!claims.is_object()) return std::nullopt;
    return claims;
}

}  // namespace

std::optional<NakamaSession> NakamaSession::Restore(const std::string& authToken, const std::string& refreshToken) {
    const auto claims = Claims(authToken);
    if (!claims || !(*claims)["exp"].is_number_integer() || !(*claims)["uid"].is_string()) return std::nullopt;
    NakamaSession session;
    session.authToken = authToken;
    session.userId = (*claims)["uid"].get<std::string>();
    if ((*claims)["usn"].is_string()) session.username = (*claims)["usn"].get<std::string>();
    session.expireTime = (*claims)["exp"].get<int64_t>();
    if (!refreshToken.empty()) {
        // A refresh token that cannot be decoded is dropped without failing the session.
        // refreshToken then stays empty and CanRefresh returns false.
        const auto refreshClaims = Claims(refreshToken);
        if (refreshClaims && (*refreshClaims)["exp"].is_number_integer()) {
            session.refreshToken = refreshToken;
            session.refreshExpireTime = (*refreshClaims)["exp"].get<int64_t>();
        }
    }
    return session;
}

// Token expiries are calendar times, so this needs system_clock; steady_clock does not count from
// the Unix epoch.
int64_t NakamaSession::NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace arvolt
