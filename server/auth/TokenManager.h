#pragma once
// Signs and checks the session tokens: HS256 JWTs with the claims {"uid","usn","vrs"?,"exp","jti"}, access tokens
// and refresh tokens under different keys (so one can never stand in for the other), and the short-lived
// matchmaker tokens {"exp","mid"}. Every session token has its own id, so two issued in the same second differ
// and a logout revokes exactly the tokens it names; revoked ids are remembered until the token would have expired
// (AuthManager keeps them in the database too, so they outlive a restart).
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
        // The token's "jti"; for a token without one (issued by an older server) its signature, as unique.
        std::string tokenId;
    };

    explicit TokenManager(std::string secret);

    std::string IssueSession(const Claims& claims) const;
    std::string IssueRefresh(const Claims& claims) const;
    std::optional<Claims> VerifySession(const std::string& token, int64_t now) const;
    std::optional<Claims> VerifyRefresh(const std::string& token, int64_t now) const;

    std::string IssueMatchToken(const std::string& matchId, int64_t expiry) const;
    std::optional<std::string> VerifyMatchToken(const std::string& token, int64_t now) const;  // the match id

    void Revoke(const std::string& tokenId, int64_t expiry, int64_t now);

private:
    std::string Sign(const nlohmann::ordered_json& payload, const std::string& key) const;
    std::optional<nlohmann::json> Verify(const std::string& token, const std::string& key, int64_t now) const;
    static std::optional<Claims> ToClaims(const std::optional<nlohmann::json>& payload);
    bool IsRevoked(const std::string& tokenId, int64_t now) const;

    std::string sessionKey, refreshKey, matchKey;
    mutable std::mutex mutex;
    std::unordered_map<std::string, int64_t> revoked;  // token id -> the token's expiry
};

}  // namespace arvolt
