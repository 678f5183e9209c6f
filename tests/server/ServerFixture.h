#pragma once
// Starts a real arvolt-server inside the test on a free loopback port, with a fresh data folder, a match clock
// the test moves by hand and a sign-in verifier that accepts ids starting with "verified-"; plus helpers to sign players in and
// give them a stored deck.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ManualMatchClock.h"
#include "TestDatabase.h"
#include "TestClient.h"
#include "server/GameServer.h"
#include "server/auth/PasswordHasher.h"
#include "server/auth/SignInVerifier.h"

namespace arvolt::test {

// Accepts custom ids "verified-..." and Facebook tokens "fb-token-<id>", refuses everything else.
class FixedVerifier : public SignInVerifier {
public:
    std::optional<std::string> VerifyCustomId(const std::string& customId) override;
    std::optional<std::string> VerifyFacebookToken(const std::string& accessToken) override;
};

struct Player {
    std::string userId;
    std::string username;
    std::string token;
    std::string refreshToken;
};

class ServerFixture : public ::testing::Test {
public:
    // A valid deck (two walls, six cards) whose rarity sum lies in [minRarity, maxRarity]; empty when none does.
    static std::vector<std::string> DeckWithin(int minRarity, int maxRarity);
    static std::string CardsFile();

protected:
    void SetUp() override;
    void TearDown() override;
    virtual void Configure(ServerConfig&) {}
    virtual bool WithVerifier() const { return true; }
    virtual std::shared_ptr<PasswordHasher> Hasher() { return nullptr; }  // none: the server's own
    virtual GameServer::StorageWrapper WrapStorage() { return nullptr; }  // none: the database itself

    // Stops the server and starts it again on the same data folder and settings (on a new port).
    void Restart();

    uint16_t Port() const { return server->Port(); }
    HttpReply Call(const std::string& method, const std::string& target, const Player& player,
                   const std::string& body = "") {
        return HttpCall(Port(), method, target, Bearer(player.token), body);
    }
    // A new e-mail account; fails the test when the server refuses it.
    Player SignUp(const std::string& username);
    // Stores a current deck whose rarity sum lies in [minRarity, maxRarity].
    void GiveDeck(const Player& player, int minRarity, int maxRarity);

    std::filesystem::path dataFolder;
    // Beside a test PostgreSQL every server test runs on a database of its own there; else on SQLite.
    std::optional<TestDatabase> database;
    ServerConfig config;
    std::shared_ptr<ManualMatchClock> clock = std::make_shared<ManualMatchClock>();
    std::unique_ptr<GameServer> server;
};

}  // namespace arvolt::test
