#include "online/GameServicesManager.h"

#include "base/Log.h"
#include "engine/task/Time.h"
#include "engine/task/WaitUntil.h"

namespace arvolt {

void GameServicesManager::OnLoad() {
    if (google) {
        google->Init([](bool ok) {
            if (!ok) Debug::LogWarning("Google Play sign-in could not be initialised");
        });
    }
    if (facebook) {
        facebook->Init([](bool ok) {
            if (!ok) Debug::LogWarning("Failed to Initialize the Facebook SDK");
        });
    }
    isReady = true;
}

Task<std::optional<std::string>> GameServicesManager::GetProviderUserId() {
    return SignIn(google, "Google Play", &GameServicesManager::ProcessAuthentication);
}

Task<std::optional<std::string>> GameServicesManager::GetFacebookToken() {
    return SignIn(facebook, "Facebook", &GameServicesManager::OnFacebookLogin);
}

Task<std::optional<std::string>> GameServicesManager::SignIn(SignInService* service, std::string_view name,
                                                             void (GameServicesManager::*answer)(bool)) {
    isAuthentionDone = false;
    isAuthenticated = false;
    if (!service) {
        // Nothing would ever answer: say so now.
        lastError = std::string(NOT_AUTHENTICATED);
        isAuthentionDone = true;
        Debug::LogDebug(std::string(name) + " sign-in is not available on this platform");
        co_return std::nullopt;
    }
    service->Authenticate([this, answer](bool success) { (this->*answer)(success); });
    co_await WaitUntil([this] { return isAuthentionDone; });
    if (!isAuthenticated) {
        lastError = std::string(NOT_AUTHENTICATED);
        co_return std::nullopt;
    }
    lastError.clear();
    co_return service->Credential();
}

void GameServicesManager::ProcessAuthentication(bool success) {
    isAuthenticated = success;
    isAuthentionDone = true;
}

void GameServicesManager::OnFacebookLogin(bool loggedIn) {
    // Only whether it worked: the answer holds the token.
    Debug::LogDebug(loggedIn ? "Facebook login succeeded" : "Facebook login failed or was cancelled");
    isAuthenticated = loggedIn;
    isAuthentionDone = true;
}

void GameServicesManager::OnHideGame(bool isGameShown) {
    Time::timeScale = isGameShown ? 1.0f : 0.0f;
}

}  // namespace arvolt
