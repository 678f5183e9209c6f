#pragma once
// Accounts and sessions: e-mail, custom-id and Facebook sign-in, session refresh and logout, the server key and
// bearer-token checks every request goes through, and the account update. Throws ApiError with the wire
// format's codes and messages.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/auth/PasswordHasher.h"
#include "server/auth/SignInLimiter.h"
#include "server/auth/SignInVerifier.h"
#include "server/auth/TokenManager.h"
#include "server/storage/StorageBackend.h"

namespace arvolt {

class AuthManager {
public:
    struct Session {
        std::string token;
        std::string refreshToken;
        bool created = false;
    };
    struct SignIn {
        bool create = true;
        std::optional<std::string> username;  // from the query string only
        nlohmann::json vars;                  // object or null
        std::string address;                  // the client's, for the failed sign-in limit
    };
    // Failed e-mail sign-ins allowed per account and per client address within the window (0: no limit).
    struct Limits {
        int failuresPerAccount = 0;
        int failuresPerAddress = 0;
        int64_t windowSeconds = 0;
    };

    AuthManager(StorageBackend& storage, std::string serverKey, std::string tokenSecret, int64_t sessionSeconds,
                int64_t refreshSeconds, std::shared_ptr<SignInVerifier> verifier,
                std::shared_ptr<PasswordHasher> hasher, const Limits& limits);

    // The "Authorization" header of an authenticate or refresh call: Basic with the server key as user name.
    void CheckServerKey(const std::string& authorization) const;
    // The "Authorization" header of any other call: "Bearer <token>"; returns the claims of a valid token.
    TokenManager::Claims CheckBearer(const std::string& authorization) const;
    std::optional<TokenManager::Claims> CheckToken(const std::string& token) const;

    Session AuthenticateEmail(const std::optional<std::string>& email, const std::string& password,
                              const SignIn& signIn);
    Session AuthenticateCustom(const std::string& customId, const SignIn& signIn);
    Session AuthenticateFacebook(const std::string& accessToken, const SignIn& signIn);
    Session Refresh(const std::string& refreshToken, const nlohmann::json& vars);
    void Logout(const std::string& token, const std::string& refreshToken);

    // Changes the given fields of the caller's account; username must stay unique.
    void UpdateAccount(const std::string& userId, const nlohmann::json& fields);

    TokenManager& Tokens() { return tokens; }

private:
    Session Issue(const UserRecord& user, const nlohmann::json& vars, bool created);
    UserRecord NewUser(const SignIn& signIn);
    void Create(UserRecord& user);
    Session SignInWithId(StorageBackend::UserField field, const std::string& id, const SignIn& signIn);
    // Checks a password under the failed sign-in limit; throws the refused sign-in's answer.
    void CheckPassword(const std::string& account, const std::string& hash, const std::string& password,
                       const SignIn& signIn);

    StorageBackend& storage;
    std::string serverKey;
    TokenManager tokens;
    int64_t sessionSeconds, refreshSeconds;
    std::shared_ptr<SignInVerifier> verifier;
    std::shared_ptr<PasswordHasher> hasher;
    SignInLimiter limiter;
};

}  // namespace arvolt
