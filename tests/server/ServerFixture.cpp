/*
 * Gives each test a server of its own: SetUp fills a config with short intervals and a new data
 * folder, lets the subclass change it through the virtual hooks, and starts the server, which
 * TearDown stops before its data is removed. The config, clock and database live in the fixture,
 * so Restart can bring up a second server on the same state. The player helpers go through the
 * HTTP API and therefore need a running server; DeckWithin reads only the card file.
 */
#include "ServerFixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "rules/cards/CardCatalogue.h"
#include "server/core/ServerLog.h"
#include "support/TestPaths.h"

namespace arvolt::test {

std::optional<std::string> FixedVerifier::VerifyCustomId(const std::string& customId) {
    if (customId.rfind("verified-", 0) == 0) return customId;
    return std::nullopt;
}

std::optional<std::string> FixedVerifier::VerifyFacebookToken(const std::string& accessToken) {
    // Nine is the length of "fb-token-", so "fb-token-42" yields the id "42".
    if (accessToken.rfind("fb-token-", 0) == 0) return accessToken.substr(9);
    return std::nullopt;
}

std::string ServerFixture::CardsFile() {
    return arvolt::test::SourceDir().string() + "/content/cards.json";
}

void ServerFixture::SetUp() {
    std::random_device random;
    dataFolder = std::filesystem::temp_directory_path() /
                 ("arvolt-server-test-" + std::to_string(random()) + std::to_string(random()));
    config = ServerConfig();
    config.dataFolder = dataFolder.string();
    // The system picks a free port, so tests can run side by side; Port() tells which one.
    config.port = 0;
    config.cardsFile = CardsFile();
    config.threads = 2;
    config.logLevel = ServerLog::Level::WARNING;
    config.turnClockMs = 2'000;
    config.clockTickMs = 100;
    config.disconnectGraceMs = 300;
    config.matchmakerIntervalMs = 50;
    config.matchLingerMs = 1'000;
    std::string error;
    if (TestDatabase::ServerUrl()) {
        database = TestDatabase::Create(error);
        ASSERT_TRUE(database) << error;
        config.database = database->Url();
        config.databaseConnections = 4;
    }
    // Called after the defaults, so that a subclass's values win, and before Start, which is given
    // the result.
    Configure(config);
    server = GameServer::Start(config, WithVerifier() ? std::make_shared<FixedVerifier>() : nullptr, error, clock,
                               Hasher(), WrapStorage());
    ASSERT_TRUE(server) << error;
}

void ServerFixture::Restart() {
    server->Stop();
    // The old server must be gone before the new one opens the same data.
    server.reset();
    std::string error;
    // The hooks run again, so a subclass that keeps a pointer to its storage wrapper gets the new
    // one.
    server = GameServer::Start(config, WithVerifier() ? std::make_shared<FixedVerifier>() : nullptr, error, clock,
                               Hasher(), WrapStorage());
    ASSERT_TRUE(server) << error;
}

void ServerFixture::TearDown() {
    // TearDown also runs when SetUp failed, and then there may be no server.
    if (server) server->Stop();
    server.reset();
    // Dropped only after the server that uses it.
    database.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

Player ServerFixture::SignUp(const std::string& username) {
    const auto reply = HttpCall(
        Port(), "POST", "/v2/account/authenticate/email?create=true&username=" + username, BasicAuth("defaultkey"),
        nlohmann::json{{"email", username + "@example.com"}, {"password", "password123"}}.dump());
    // EXPECT and not ASSERT, which cannot be used in a function returning a value. The test goes
    // on after a refusal.
    EXPECT_EQ(reply.status, 200) << reply.body;
    const auto json = reply.Json();
    Player player;
    player.username = username;
    player.token = json.value("token", "");
    player.refreshToken = json.value("refresh_token", "");
    const auto account = HttpCall(Port(), "GET", "/v2/account", Bearer(player.token)).Json();
    if (account.is_object() && account.contains("user")) player.userId = account["user"].value("id", "");
    return player;
}

std::vector<std::string> ServerFixture::DeckWithin(int minRarity, int maxRarity) {
    std::ifstream file(CardsFile());
    std::stringstream text;
    text << file.rdbuf();
    auto loaded = CardCatalogue::FromJson(text.str());
    if (!loaded) return {};
    const auto& catalogue = *loaded.catalogue;
    const int wall = catalogue.GetInstanceOfCard(std::string(Card::WALL))->GetCardRarity();
    std::vector<std::pair<std::string, int>> ids;
    for (const auto& card : catalogue.allCards) {
        if (card.isWall) continue;
        for (const auto& name : card.GetCardBasicNames())
            if (const auto instance = catalogue.GetInstanceOfCard(name))
                ids.emplace_back(instance->id, instance->GetCardRarity());
    }
    // k cards of one id and 6 - k of another give every sum between their extremes in steps.
    for (const auto& [a, ra] : ids)
        for (const auto& [b, rb] : ids)
            for (int k = 0; k <= 6; ++k) {
                // With walls of 10, ra = 20, rb = 50 and k = 2 the sum is 20 + 40 + 200 = 260;
                // each further k moves it by ra - rb, here to 230, 200 and so on. The first sum
                // within the range wins.
                const int sum = 2 * wall + k * ra + (6 - k) * rb;
                if (sum < minRarity || sum > maxRarity) continue;
                std::vector<std::string> deck = {std::string(Card::WALL), std::string(Card::WALL)};
                for (int i = 0; i < 6; ++i) deck.push_back(i < k ? a : b);
                return deck;
            }
    return {};
}

void ServerFixture::GiveDeck(const Player& player, int minRarity, int maxRarity) {
    const auto deck = DeckWithin(minRarity, maxRarity);
    // On failure this leaves only GiveDeck; the calling test carries on.
    ASSERT_EQ(deck.size(), 8u) << "no deck in " << minRarity << ".." << maxRarity;
    const nlohmann::json record = {{"currentDeck", 0}, {"cardDeckOne", deck}, {"deckRarityOne", 0}};
    // The extra braces make "objects" an array with one entry. The deck record goes in as a string
    // of JSON, under the player's own id as key.
    const nlohmann::json write = {{"objects",
                                   {{{"collection", "users.decks"},
                                     {"key", player.userId},
                                     {"value", record.dump()},
                                     {"permission_read", 1},
                                     {"permission_write", 1}}}}};
    const auto reply = Call("PUT", "/v2/storage", player, write.dump());
    ASSERT_EQ(reply.status, 200) << reply.body;
}

}  // namespace arvolt::test
