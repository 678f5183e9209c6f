/*
 * Turns e-mail, username, custom-id and Facebook credentials into signed session and refresh
 * tokens, and checks tokens presented later. Each sign-in path finds a user in storage or creates
 * one, then ends in Issue; the password paths for existing accounts first pass through
 * CheckPassword, which asks the limiter before the hasher. Revoked token ids are kept both in the
 * token manager's memory and in storage: the constructor loads the stored ones, Logout writes to
 * both, and when pods share the database the checks read it as well.
 */
#include "server/auth/AuthManager.h"

#include <algorithm>

#include "server/auth/PasswordHasher.h"
#include "server/core/ApiError.h"
#include "server/core/Encoding.h"
#include "server/core/ServerLog.h"

namespace arvolt {
namespace {

bool LooksLikeEmail(const std::string& email) {
    const size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const size_t dot = email.find('.', at);
    return dot != std::string::npos && dot > at + 1 && dot + 1 < email.size() &&
           email.find_first_of(" \t\r\n") == std::string::npos;
}

void CheckUsername(const std::string& username) {
    if (username.empty() || username.size() > 128)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Username invalid, must be 1-128 bytes.");
    // A name that is not text could never be typed again to sign in, and breaks every list that shows it.
    const bool control = std::any_of(username.begin(), username.end(), [](char c) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // compare below 0x20. The cast keeps "é" (0xC3 0xA9) from being taken for control
        // characters.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (control || !Encoding::IsValidUtf8(username))
        throw ApiError(ApiError::INVALID_ARGUMENT, "Username invalid, no spaces or control characters allowed.");
}

}  // namespace

// Keeps a reference to the storage, and on a shared database hands the limiter a pointer to it, so
// the storage must outlive this object. A null hasher is replaced by the standard one; a null
// verifier stays null and makes custom-id and Facebook sign-ins refuse.
AuthManager::AuthManager(StorageBackend& storage, std::string serverKey, std::string tokenSecret,
                         int64_t sessionSeconds, int64_t refreshSeconds, std::shared_ptr<SignInVerifier> verifier,
                         std::shared_ptr<PasswordHasher> hasher, const Limits& limits)
    : storage(storage),
      serverKey(std::move(serverKey)),
      tokens(std::move(tokenSecret)),
      sessionSeconds(sessionSeconds),
      refreshSeconds(refreshSeconds),
      verifier(std::move(verifier)),
      hasher(hasher ? std::move(hasher) : std::make_shared<PasswordHasher>()),
      // One pod alone sees every try and counts in memory; pods on one database count there too.
      limiter(limits.failuresPerAccount, limits.failuresPerAddress, limits.windowSeconds,
              storage.SharedWithOtherPods() ? &storage : nullptr) {
    // Logouts before a restart still hold: the revoked ids come back from the database.
    const int64_t now = Encoding::NowSeconds();
    for (const auto& [id, expiry] : this->storage.ListRevokedTokens(now)) tokens.Revoke(id, expiry, now);
}

void AuthManager::CheckServerKey(const std::string& authorization) const {
    if (authorization.rfind("Basic ", 0) != 0) {
        if (authorization.empty()) throw ApiError(ApiError::UNAUTHENTICATED, "Server key required");
        throw ApiError(ApiError::UNAUTHENTICATED, "Server key invalid");
    }
    const auto decoded = Encoding::Base64Decode(authorization.substr(6));
    if (!decoded) throw ApiError(ApiError::UNAUTHENTICATED, "Server key invalid");
    // The user name ends at the first colon, so "key:" and "key:x" both give "key". Without a
    // colon, find returns npos and the whole text is the user name.
    const std::string user = decoded->substr(0, decoded->find(':'));
    if (!Encoding::ConstantTimeEquals(user, serverKey)) throw ApiError(ApiError::UNAUTHENTICATED, "Server key invalid");
}

std::optional<TokenManager::Claims> AuthManager::CheckToken(const std::string& token) const {
    const int64_t now = Encoding::NowSeconds();
    auto claims = tokens.VerifySession(token, now);
    // A logout on another pod is only in the database.
    if (claims && storage.SharedWithOtherPods() && storage.IsTokenRevoked(claims->tokenId, now)) return std::nullopt;
    return claims;
}

TokenManager::Claims AuthManager::CheckBearer(const std::string& authorization) const {
    if (authorization.empty()) throw ApiError(ApiError::UNAUTHENTICATED, "Auth token required");
    if (authorization.rfind("Bearer ", 0) != 0) throw ApiError(ApiError::UNAUTHENTICATED, "Auth token invalid");
    auto claims = CheckToken(authorization.substr(7));
    if (!claims) throw ApiError(ApiError::UNAUTHENTICATED, "Auth token invalid");
    return *claims;
}

// Both tokens carry the same user and vars but differ in key, expiry and id. At now = 1000 with 60
// session and 3600 refresh seconds they expire at 1060 and 4600. Refresh can later take the vars
// back out of the refresh token.
AuthManager::Session AuthManager::Issue(const UserRecord& user, const nlohmann::json& vars, bool created) {
    const int64_t now = Encoding::NowSeconds();
    TokenManager::Claims claims{user.id, user.username, vars, now + sessionSeconds};
    Session session{tokens.IssueSession(claims), "", created};
    claims.expiry = now + refreshSeconds;
    session.refreshToken = tokens.IssueRefresh(claims);
    return session;
}

UserRecord AuthManager::NewUser(const SignIn& signIn) {
    UserRecord user;
    user.id = Encoding::NewUuid();
    user.username = signIn.username.value_or(Encoding::RandomLetters(10));
    CheckUsername(user.username);
    user.createTime = user.updateTime = Encoding::NowSeconds();
    return user;
}

void AuthManager::Create(UserRecord& user) {
    if (storage.FindUser(StorageBackend::UserField::USERNAME, user.username))
        throw ApiError(ApiError::ALREADY_EXISTS, "Username is already in use.");
    // The lookup above cannot see a name taken just after it, so the result of the insert itself
    // decides.
    if (!storage.CreateUser(user)) throw ApiError(ApiError::ALREADY_EXISTS, "Username is already in use.");
}

AuthManager::Session AuthManager::AuthenticateEmail(const std::optional<std::string>& email,
                                                    const std::string& password, const SignIn& signIn) {
    // SignIn::create defaults to true, so a username sign-in gets past this check only when the
    // caller turned it off.
    if (!email || email->empty()) {
        // Sign-in by username and password, as the wire format allows for existing accounts.
        if (!signIn.username || signIn.create)
            throw ApiError(ApiError::INVALID_ARGUMENT, "Username is required when email address is not supplied.");
        const auto user = storage.FindUser(StorageBackend::UserField::USERNAME, *signIn.username);
        if (!user) {
            // As for an unknown e-mail: probing counts against the address.
            limiter.Failed("", signIn.address, Encoding::NowSeconds());
            throw ApiError(ApiError::NOT_FOUND, "User account not found.");
        }
        // The "username:" and "email:" prefixes give each kind of name its own count in the
        // limiter, even when a username reads like an e-mail address.
        CheckPassword("username:" + *signIn.username, user->passwordHash, password, signIn);
        return Issue(*user, signIn.vars, false);
    }
    if (!LooksLikeEmail(*email)) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid email address format.");
    if (email->size() < 10 || email->size() > 255)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid email address, must be 10-255 bytes.");
    // Tested before the lookup, so a short password gets the same answer whether or not the
    // account exists, and does not count as a failed sign-in.
    if (password.size() < PasswordHasher::MIN_PASSWORD_LENGTH)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Password must be at least 8 characters long.");
    const auto existing = storage.FindUser(StorageBackend::UserField::EMAIL, *email);
    if (existing) {
        CheckPassword("email:" + *email, existing->passwordHash, password, signIn);
        return Issue(*existing, signIn.vars, false);
    }
    if (!signIn.create) {
        // Probing for accounts counts against the address as a wrong password does.
        limiter.Failed("", signIn.address, Encoding::NowSeconds());
        throw ApiError(ApiError::NOT_FOUND, "User account not found.");
    }
    // NewUser rejects a bad username before the costly hash is computed, and nothing is stored
    // until Create.
    UserRecord user = NewUser(signIn);
    user.email = *email;
    user.passwordHash = hasher->Hash(password);
    Create(user);
    return Issue(user, signIn.vars, true);
}

void AuthManager::CheckPassword(const std::string& account, const std::string& hash, const std::string& password,
                                const SignIn& signIn) {
    const int64_t now = Encoding::NowSeconds();
    // Refused before hashing, and with the answer of a wrong password, so a guesser learns nothing and costs
    // the server almost nothing.
    if (!limiter.Allows(account, signIn.address, now)) {
        ServerLog::Warning("Sign-in for " + account + " from " + signIn.address +
                           " refused: too many failed sign-ins");
        throw ApiError(ApiError::UNAUTHENTICATED, "Invalid credentials.");
    }
    // An account made by custom id or Facebook has no password hash. A username sign-in can still
    // reach it, and is counted and answered like a wrong password.
    if (hash.empty() || !hasher->Verify(hash, password)) {
        limiter.Failed(account, signIn.address, now);
        throw ApiError(ApiError::UNAUTHENTICATED, "Invalid credentials.");
    }
    // Clears the account's count only; failures of the client address stay until their window
    // ends.
    limiter.Succeeded(account);
}

// Asks for no proof of the id, so callers must pass what the verifier returned. Only CUSTOM_ID and
// FACEBOOK_ID fit as the field, because any value other than CUSTOM_ID stores the id as the
// Facebook one.
AuthManager::Session AuthManager::SignInWithId(StorageBackend::UserField field, const std::string& id,
                                               const SignIn& signIn) {
    if (const auto existing = storage.FindUser(field, id)) return Issue(*existing, signIn.vars, false);
    if (!signIn.create) throw ApiError(ApiError::NOT_FOUND, "User account not found.");
    UserRecord user = NewUser(signIn);
    (field == StorageBackend::UserField::CUSTOM_ID ? user.customId : user.facebookId) = id;
    Create(user);
    return Issue(user, signIn.vars, true);
}

AuthManager::Session AuthManager::AuthenticateCustom(const std::string& customId, const SignIn& signIn) {
    if (customId.size() < 6 || customId.size() > 128)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Custom ID invalid, must be 6-128 bytes.");
    if (!verifier) throw ApiError(ApiError::UNAUTHENTICATED, "Custom ID sign-in is not configured on this server.");
    const auto verified = verifier->VerifyCustomId(customId);
    if (!verified) throw ApiError(ApiError::UNAUTHENTICATED, "Could not verify the custom ID.");
    return SignInWithId(StorageBackend::UserField::CUSTOM_ID, *verified, signIn);
}

AuthManager::Session AuthManager::AuthenticateFacebook(const std::string& accessToken, const SignIn& signIn) {
    if (accessToken.empty()) throw ApiError(ApiError::INVALID_ARGUMENT, "Facebook access token is required.");
    if (!verifier) throw ApiError(ApiError::UNAUTHENTICATED, "Facebook sign-in is not configured on this server.");
    const auto facebookId = verifier->VerifyFacebookToken(accessToken);
    if (!facebookId) throw ApiError(ApiError::UNAUTHENTICATED, "Could not authenticate Facebook profile.");
    return SignInWithId(StorageBackend::UserField::FACEBOOK_ID, *facebookId, signIn);
}

AuthManager::Session AuthManager::Refresh(const std::string& refreshToken, const nlohmann::json& vars) {
    if (refreshToken.empty()) throw ApiError(ApiError::INVALID_ARGUMENT, "Refresh token is required.");
    const int64_t now = Encoding::NowSeconds();
    const auto claims = tokens.VerifyRefresh(refreshToken, now);
    if (!claims || (storage.SharedWithOtherPods() && storage.IsTokenRevoked(claims->tokenId, now)))
        throw ApiError(ApiError::UNAUTHENTICATED, "Refresh token invalid or expired.");
    // Read afresh, so a username changed since sign-in appears in the new session token, and a
    // user no longer stored is refused.
    const auto user = storage.FindUser(StorageBackend::UserField::ID, claims->userId);
    if (!user) throw ApiError(ApiError::UNAUTHENTICATED, "Refresh token invalid or expired.");
    // A non-empty object replaces the old vars as a whole: {"b":2} over {"a":1} leaves only b.
    // Null or {} keeps the vars of the refresh token.
    const nlohmann::json newVars = vars.is_object() && !vars.empty() ? vars : claims->vars;
    TokenManager::Claims sessionClaims{user->id, user->username, newVars, now + sessionSeconds};
    // The refresh token is handed back unchanged, as clients expect.
    return Session{tokens.IssueSession(sessionClaims), refreshToken, false};
}

// Each token is handled by itself: an empty or expired one fails verification and is skipped
// without an error, so either may be given alone.
void AuthManager::Logout(const std::string& token, const std::string& refreshToken) {
    const int64_t now = Encoding::NowSeconds();
    // Stored first: a logout answered is one that holds after a restart.
    for (const auto& claims : {tokens.VerifySession(token, now), tokens.VerifyRefresh(refreshToken, now)}) {
        if (!claims) continue;
        storage.RevokeToken(claims->tokenId, claims->expiry, now);
        tokens.Revoke(claims->tokenId, claims->expiry, now);
    }
}

// Works on a copy of the record and saves it only at the end, so a refused field leaves the stored
// account as it was.
void AuthManager::UpdateAccount(const std::string& userId, const nlohmann::json& fields) {
    auto user = storage.FindUser(StorageBackend::UserField::ID, userId);
    if (!user) throw ApiError(ApiError::NOT_FOUND, "User account not found.");
    bool changed = false;
    // A missing or null field is left alone, any other non-string throws, and a string counts as a
    // change even when it equals the old value.
    const auto text = [&](const char* name, std::string& target) {
        if (!fields.contains(name) || fields[name].is_null()) return;
        if (!fields[name].is_string()) throw ApiError(ApiError::INVALID_ARGUMENT, std::string("Invalid ") + name);
        target = fields[name].get<std::string>();
        changed = true;
    };
    // Read into a separate variable, so the old name is still there to compare with. Sending the
    // current name again then skips the uniqueness lookup, which would find the caller's own
    // record.
    std::string username = user->username;
    text("username", username);
    text("display_name", user->displayName);
    text("lang_tag", user->langTag);
    // Avatar, location and time zone are accepted but not kept: the game shows none of them.
    for (const char* ignored : {"avatar_url", "location", "timezone"})
        if (fields.contains(ignored) && !fields[ignored].is_null()) changed = true;
    if (!changed) throw ApiError(ApiError::INVALID_ARGUMENT, "No fields to update.");
    if (user->displayName.size() > 255) throw ApiError(ApiError::INVALID_ARGUMENT, "Display name too long.");
    if (username != user->username) {
        CheckUsername(username);
        if (storage.FindUser(StorageBackend::UserField::USERNAME, username))
            throw ApiError(ApiError::INVALID_ARGUMENT, "Username is already in use.");
        user->username = username;
    }
    user->updateTime = Encoding::NowSeconds();
    if (!storage.UpdateUser(*user)) throw ApiError(ApiError::INVALID_ARGUMENT, "Username is already in use.");
}

}  // namespace arvolt
