#pragma once
// The platform sign-in module: it gives the online client what a Google Play or Facebook sign-in needs (the Google
// Play player id, used as the game server's custom id, and a Facebook access token) through the platform's sign-in
// services. A build without a service (every desktop build) answers "not authenticated" at once for it, so a
// sign-in that asks for it fails with that reason instead of waiting for an answer that never comes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/Task.h"
#include "shell/Singleton.h"

namespace arvolt {

class GameServicesManager : public Singleton<GameServicesManager> {
public:
    static constexpr std::string_view NOT_AUTHENTICATED = "not authenticated";

    // One platform sign-in service (its library's few operations the game uses). Answers come on the main thread.
    class SignInService {
    public:
        virtual ~SignInService() = default;
        // Start-up: configure and activate the service; initDone tells whether that worked.
        virtual void Init(std::function<void(bool ok)> initDone) = 0;
        // Asks the player to sign in; done tells whether the service now has a signed-in user.
        virtual void Authenticate(std::function<void(bool success)> done) = 0;
        // The Google Play player id or the Facebook access token of the signed-in user.
        virtual std::string Credential() const = 0;
    };

    bool isAuthenticated = false;   // the last sign-in request succeeded
    bool isAuthentionDone = false;  // the last sign-in request has answered
    std::string lastError;          // why the last request gave none; empty after a success
    // The services of this platform, set before the module loads; none on a desktop.
    SignInService* google = nullptr;
    SignInService* facebook = nullptr;

    bool HasGoogle() const { return google != nullptr; }
    bool HasFacebook() const { return facebook != nullptr; }

    // The Google Play player id, or none (lastError says why).
    Task<std::optional<std::string>> GetProviderUserId();
    // A Facebook access token, or none (lastError says why).
    Task<std::optional<std::string>> GetFacebookToken();

    // The services' answers.
    void ProcessAuthentication(bool success);
    void OnFacebookLogin(bool loggedIn);
    // The Facebook screens cover the game (false) or leave it (true): the game's time stands still meanwhile.
    void OnHideGame(bool isGameShown);

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return true; }

private:
    Task<std::optional<std::string>> SignIn(SignInService* service, std::string_view name,
                                            void (GameServicesManager::*answer)(bool));
};

}  // namespace arvolt
