#pragma once
// Signs and checks the session tokens: HS256 JWTs with the claims {"uid","usn","vrs"?,"exp"}, access tokens and
// refresh tokens under different keys (so one can never stand in for the other), and the short-lived matchmaker
// tokens {"exp","mid"}. Logged-out tokens are remembered until they would have expired.
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>

namespace arvolt {

class TokenManager {
public:
    struct Claims {
        std::string userId;
        std::string username;
        nlohmann::json vars;  // object or null
        int64_t expiry = 0;
    };

    explicit TokenManager(std::string secret);

    std::string IssueSession(const Claims& claims) const;
    std::string IssueRefresh(const Claims& claims) const;
    std::optional<Claims> VerifySession(const std::string& token, int64_t now) const;
    std::optional<Claims> VerifyRefresh(const std::string& token, int64_t now) const;

    std::string IssueMatchToken(const std::string& matchId, int64_t expiry) const;
    std::optional<std::string> VerifyMatchToken(const std::string& token, int64_t now) const;  // the match id

    void Revoke(const std::string& token, int64_t expiry);

private:
    std::string Sign(const nlohmann::ordered_json& payload, const std::string& key) const;
    std::optional<nlohmann::json> Verify(const std::string& token, const std::string& key, int64_t now) const;
    static std::optional<Claims> ToClaims(const std::optional<nlohmann::json>& payload);
    bool IsRevoked(const std::string& token, int64_t now) const;

    std::string sessionKey, refreshKey, matchKey;
    mutable std::mutex mutex;
    mutable std::unordered_map<std::string, int64_t> revoked;  // token -> its expiry
};

}  // namespace arvolt
