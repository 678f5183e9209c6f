// The online client's platform sign-ins go through the platform module as the module set wires them: a desktop
// without the services answers "not authenticated" through the real path, a service's credential reaches the client.
#include <gtest/gtest.h>

#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

class ServiceThatSignsIn : public GameServicesManager::SignInService {
public:
    void Init(std::function<void(bool)> initDone) override { initDone(true); }
    void Authenticate(std::function<void(bool)> done) override { done(true); }
    std::string Credential() const override { return "player-from-the-platform"; }
};

class PlatformSignInTest : public ModuleFixture {};

TEST_F(PlatformSignInTest, ADesktopSaysNotAuthenticatedThroughThePlatformModule) {
    ASSERT_TRUE(LoadModule(*gameServicesManager));
    ASSERT_TRUE(LoadModule(*modules.nakamaManager));
    std::vector<std::string> failures;
    // The handler is added before the logins, because the failures are expected by the time each
    // login call returns.
    modules.nakamaManager->onAuthFailed += [&](std::string error) { failures.push_back(error); };
    modules.nakamaManager->LoginWithGoogle(true);
    modules.nakamaManager->LoginWithFacebook(true);
    // Comparing the whole list also proves that each login reports exactly one failure.
    EXPECT_EQ(failures, (std::vector<std::string>{"not authenticated", "not authenticated"}));
    EXPECT_EQ(gameServicesManager->lastError, "not authenticated") << "the platform module was asked";
    EXPECT_TRUE(gameServicesManager->isAuthentionDone);
}

TEST_F(PlatformSignInTest, AServicesCredentialReachesTheOnlineClient) {
    ServiceThatSignsIn service;
    // One service plays both roles, so both answers below carry the same credential. It is a local
    // object held by pointer and has to outlive the calls that use it.
    gameServicesManager->google = &service;
    gameServicesManager->facebook = &service;
    ASSERT_TRUE(LoadModule(*gameServicesManager));
    ASSERT_TRUE(LoadModule(*modules.nakamaManager));
    std::vector<std::optional<std::string>> answers;
    // Success means an empty error together with a filled optional; a missing credential would not
    // equal the expected string.
    const auto collect = [&](std::optional<std::string> credential, std::string error) {
        EXPECT_TRUE(error.empty()) << error;
        answers.push_back(credential);
    };
    modules.nakamaManager->googlePlayerId(collect);
    modules.nakamaManager->facebookToken(collect);
    // Both callbacks must have run already, and the size is asserted first because the lines below
    // index into the list.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "player-from-the-platform");
    EXPECT_EQ(answers[1], "player-from-the-platform");
    EXPECT_TRUE(gameServicesManager->isAuthenticated);
}

}  // namespace
}  // namespace arvolt
