/*
 * Issues and verifies JWTs signed with HMAC-SHA256 for sessions, refreshes and matches. Each
 * issuing method builds a payload and passes it to Sign with the key of its kind; the matching
 * check runs Verify with the same key and then reads the claims it needs. Verify also works out a
 * revocation id, tests it against the revoked map and adds it to the payload, from which ToClaims
 * copies it so that callers can revoke the token. The map is guarded by the mutex.
 */
#include "server/auth/TokenManager.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "server/core/Encoding.h"

namespace arvolt {
namespace {

std::string Hmac(const std::string& key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// Keys for the three token kinds, derived from the one configured secret.
std::string DeriveKey(const std::string& secret, std::string_view purpose) {
    return Hmac(secret, purpose);
}

constexpr std::string_view HEADER = R"({"alg":"HS256","typ":"JWT"})";
// The claim Verify adds to a payload for its revocation id; a signed payload never holds it, as it is checked.
constexpr const char* REVOCATION_ID = " revocation id";

}  // namespace

// One secret gives three keys, so a token of one kind fails the signature check of another: a
// refresh token cannot be used as a session token.
TokenManager::TokenManager(std::string secret)
    : sessionKey(DeriveKey(secret, "session")),
      refreshKey(DeriveKey(secret, "refresh")),
      matchKey(DeriveKey(secret, "match")) {}

std::string TokenManager::Sign(const nlohmann::ordered_json& payload, const std::string& key) const {
    // The signature covers the encoded text, not the JSON, so Verify can check the exact
    // characters it received.
    const std::string body = Encoding::Base64UrlEncode(HEADER) + "." + Encoding::Base64UrlEncode(payload.dump());
    return body + "." + Encoding::Base64UrlEncode(Hmac(key, body));
}

std::optional<nlohmann::json> TokenManager::Verify(const std::string& token, const std::string& key,
                                                   int64_t now) const {
    const size_t first = token.find('.');
    // Without a first dot, npos is carried over and the next line refuses the token. Exactly two
    // dots must be present, as in "h.p.s".
    const size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
    const auto header = Encoding::Base64UrlDecode(std::string_view(token).substr(0, first));
    const auto signature = Encoding::Base64UrlDecode(std::string_view(token).substr(second + 1));
    if (!header || !signature) return std::nullopt;
    // With exceptions turned off, a parse failure gives a discarded value, for which is_object is
    // false.
    const auto headerJson = nlohmann::json::parse(*header, nullptr, false);
    if (!headerJson.is_object() || headerJson.value("alg", "") != "HS256") return std::nullopt;
    // The signature is checked before the payload is decoded, so only text signed with this key is
    // parsed as claims.
    if (!Encoding::ConstantTimeEquals(*signature, Hmac(key, std::string_view(token).substr(0, second))))
        return std::nullopt;
    const auto payload = Encoding::Base64UrlDecode(std::string_view(token).substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    auto json = nlohmann::json::parse(*payload, nullptr, false);
    if (!json.is_object() || !json.contains("exp") || !json["exp"].is_number_integer()) return std::nullopt;
    // A token is already expired in the second named by exp: exp 1000 passes at 999 and fails at
    // 1000.
    if (json["exp"].get<int64_t>() <= now) return std::nullopt;
    if (json.contains(REVOCATION_ID)) return std::nullopt;
    // Tokens without a jti, such as match tokens, are known by the text of their signature
    // instead.
    const std::string id = json.contains("jti") && json["jti"].is_string() && !json["jti"].get<std::string>().empty()
                               ? json["jti"].get<std::string>()
                               : std::string(token.substr(second + 1));
    if (IsRevoked(id, now)) return std::nullopt;
    json[REVOCATION_ID] = id;
    return json;
}

std::optional<TokenManager::Claims> TokenManager::ToClaims(const std::optional<nlohmann::json>& payload) {
    if (!payload) return std::nullopt;
    const auto& json = *payload;
    if (!json.contains("uid") || !json["uid"].is_string() || !json.contains("usn") || !json["usn"].is_string())
        return std::nullopt;
    // The expiry and the revocation id are read without a test because Verify has established
    // both.
    Claims claims{json["uid"].get<std::string>(), json["usn"].get<std::string>(), nullptr, json["exp"].get<int64_t>(),
                  json[REVOCATION_ID].get<std::string>()};
    if (json.contains("vrs") && json["vrs"].is_object()) claims.vars = json["vrs"];
    return claims;
}

namespace {
nlohmann::ordered_json ClaimsJson(const TokenManager::Claims& claims) {
    nlohmann::ordered_json payload;
    payload["uid"] = claims.userId;
    payload["usn"] = claims.username;
    if (claims.vars.is_object() && !claims.vars.empty()) payload["vrs"] = claims.vars;
    payload["exp"] = claims.expiry;
    // A fresh id per token, so revoking one leaves the user's other tokens valid, even those
    // issued in the same second.
    payload["jti"] = Encoding::NewUuid();
    return payload;
}
}  // namespace

std::string TokenManager::IssueSession(const Claims& claims) const {
    return Sign(ClaimsJson(claims), sessionKey);
}
std::string TokenManager::IssueRefresh(const Claims& claims) const {
    return Sign(ClaimsJson(claims), refreshKey);
}

std::optional<TokenManager::Claims> TokenManager::VerifySession(const std::string& token, int64_t now) const {
    return ToClaims(Verify(token, sessionKey, now));
}

std::optional<TokenManager::Claims> TokenManager::VerifyRefresh(const std::string& token, int64_t now) const {
    return ToClaims(Verify(token, refreshKey, now));
}

std::string TokenManager::IssueMatchToken(const std::string& matchId, int64_t expiry) const {
    nlohmann::ordered_json payload;
    payload["exp"] = expiry;
    payload["mid"] = matchId;
    return Sign(payload, matchKey);
}

std::optional<std::string> TokenManager::VerifyMatchToken(const std::string& token, int64_t now) const {
    const auto payload = Verify(token, matchKey, now);
    if (!payload || !payload->contains("mid") || !(*payload)["mid"].is_string()) return std::nullopt;
    return (*payload)["mid"].get<std::string>();
}

void TokenManager::Revoke(const std::string& tokenId, int64_t expiry, int64_t now) {
    std::lock_guard lock(mutex);
    // Each call first drops ids whose tokens have expired, since Verify refuses those by exp
    // anyway. This keeps the map from growing with every past logout.
    for (auto it = revoked.begin(); it != revoked.end();) it = it->second <= now ? revoked.erase(it) : std::next(it);
    if (expiry > now) revoked[tokenId] = expiry;
}

bool TokenManager::IsRevoked(const std::string& tokenId, int64_t now) const {
    std::lock_guard lock(mutex);
    const auto it = revoked.find(tokenId);
    return it != revoked.end() && it->second > now;
}

}  // namespace arvolt
