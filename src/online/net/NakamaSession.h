#pragma once
// A signed-in session: the server's auth and refresh tokens and what the auth token says about itself (user,
// expiry). A stored token is restored from its own claims without asking the server.
#include <cstdint>
#include <optional>
#include <string>

namespace arvolt {

struct NakamaSession {
    std::string authToken;
    std::string refreshToken;
    std::string userId;
    std::string username;
    int64_t expireTime = 0;         // unix seconds
    int64_t refreshExpireTime = 0;  // unix seconds; 0 when there is no refresh token
    bool created = false;           // the sign-in that gave this session created the account

    bool HasExpired(int64_t nowUnixSeconds) const { return nowUnixSeconds >= expireTime; }
    bool CanRefresh(int64_t nowUnixSeconds) const {
        return !refreshToken.empty() && nowUnixSeconds < refreshExpireTime;
    }

    // None when the token is not a readable session token (three parts, a JSON payload with "uid" and "exp").
    static std::optional<NakamaSession> Restore(const std::string& authToken, const std::string& refreshToken = "");
    static int64_t NowUnixSeconds();
};

}  // namespace arvolt
