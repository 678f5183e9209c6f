// Two pods on one PostgreSQL database (skipped without the test PostgreSQL): an account made on one signs in on
// the other, storage written through one is read through the other, and a logout on one holds on the other at once.
#include "ServerFixture.h"

namespace arvolt::test {
namespace {

class TwoPods : public ServerFixture {
protected:
    void SetUp() override {
        if (!TestDatabase::ServerUrl())
            GTEST_SKIP() << "no test PostgreSQL (run under tests/server/postgres/with-postgres)";
        ServerFixture::SetUp();
        if (HasFatalFailure()) return;
        // The second pod: its own data folder and port, the same database and token secret.
        ServerConfig other = config;
        other.dataFolder = dataFolder.string() + "-pod-b";
        other.podName = "pod-b";
        std::string error;
        podB = GameServer::Start(other, std::make_shared<FixedVerifier>(), error, clock);
        ASSERT_TRUE(podB) << error;
    }
    void TearDown() override {
        if (podB) podB->Stop();
        podB.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder.string() + "-pod-b", ignored);
        ServerFixture::TearDown();
    }
    void Configure(ServerConfig& settings) override {
        settings.tokenSecret = "a-secret-both-pods-share-0123456789abcdef";
        settings.podName = "pod-a";
    }

    std::unique_ptr<GameServer> podB;
};

TEST_F(TwoPods, AccountsStorageAndLogoutsAreOneService) {
    const Player alice = SignUp("alice");  // on pod A
    const uint16_t b = podB->Port();
    const std::string key = BasicAuth("defaultkey");
    const auto signIn = HttpCall(b, "POST", "/v2/account/authenticate/email?create=false", key,
                                 R"({"email":"alice@example.com","password":"password123"})");
    ASSERT_EQ(signIn.status, 200) << signIn.body;
    const auto account = HttpCall(b, "GET", "/v2/account", Bearer(alice.token)).Json();
    EXPECT_EQ(account["user"]["id"], alice.userId);

    const nlohmann::json write = {
        {"objects", {{{"collection", "saves"}, {"key", "slot"}, {"value", R"({"coins":7})"}}}}};
    ASSERT_EQ(Call("PUT", "/v2/storage", alice, write.dump()).status, 200);
    const nlohmann::json read = {
        {"object_ids", {{{"collection", "saves"}, {"key", "slot"}, {"user_id", alice.userId}}}}};
    const auto objects = HttpCall(b, "POST", "/v2/storage", Bearer(alice.token), read.dump()).Json();
    ASSERT_EQ(objects["objects"].size(), 1u) << objects.dump();
    EXPECT_EQ(objects["objects"][0]["value"], R"({"coins":7})");

    ASSERT_EQ(Call("POST", "/v2/session/logout", alice,
                   nlohmann::json{{"token", alice.token}, {"refresh_token", alice.refreshToken}}.dump())
                  .status,
              200);
    EXPECT_EQ(HttpCall(b, "GET", "/v2/account", Bearer(alice.token)).status, 401);
    EXPECT_EQ(
        HttpCall(b, "POST", "/v2/account/session/refresh", key, nlohmann::json{{"token", alice.refreshToken}}.dump())
            .status,
        401);
    // The session signed in on pod B is not the one logged out, and still works on both.
    const std::string other = signIn.Json()["token"];
    EXPECT_EQ(HttpCall(b, "GET", "/v2/account", Bearer(other)).status, 200);
    EXPECT_EQ(HttpCall(Port(), "GET", "/v2/account", Bearer(other)).status, 200);
}

}  // namespace
}  // namespace arvolt::test
