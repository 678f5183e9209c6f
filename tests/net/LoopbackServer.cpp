#include "LoopbackServer.h"

#include <fstream>
#include <random>
#include <sstream>

#include "rules/cards/CardCatalogue.h"
#include "server/auth/SignInVerifier.h"
#include "server/core/ServerLog.h"
#include "support/TestPaths.h"

namespace arvolt::test {

namespace {

// Decides by prefix alone, without any outside service. A custom id is returned whole, while a
// Facebook token loses its nine-character prefix: "fb-token-12345" becomes the id "12345".
class TestVerifier : public SignInVerifier {
public:
    std::optional<std::string> VerifyCustomId(const std::string& customId) override {
        if (customId.rfind("verified-", 0) == 0) return customId;
        return std::nullopt;
    }
    std::optional<std::string> VerifyFacebookToken(const std::string& accessToken) override {
        if (accessToken.rfind("fb-token-", 0) == 0) return accessToken.substr(9);
        return std::nullopt;
    }
};

}  // namespace

LoopbackServer::LoopbackServer(std::function<void(ServerConfig&)> configure) {
    std::random_device random;
    dataFolder = std::filesystem::temp_directory_path() /
                 ("arvolt-client-test-" + std::to_string(random()) + std::to_string(random()));
    config.dataFolder = dataFolder.string();
    config.port = 0;
    config.cardsFile = (SourceDir() / "content" / "cards.json").string();
    config.threads = 2;
    config.logLevel = ServerLog::Level::WARNING;
    config.matchmakerIntervalMs = 50;
    // Runs after the defaults and before the start, so a test can override any of them. If the
    // start fails, server stays null and StartError() has the reason.
    if (configure) configure(config);
    server = GameServer::Start(config, std::make_shared<TestVerifier>(), error);
}

LoopbackServer::~LoopbackServer() {
    // The server must be gone before its folder is deleted. The removal takes an error code so
    // that a failure cannot throw out of the destructor.
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

uint16_t LoopbackServer::Port() const { return server ? server->Port() : 0; }

ServerAddress LoopbackServer::Address() const {
    ServerAddress address;
    address.scheme = "http";
    address.host = "127.0.0.1";
    address.port = Port();
    address.serverKey = config.serverKey;
    return address;
}

// Can be called repeatedly. Afterwards Running() is false and Port() gives 0.
void LoopbackServer::Stop() {
    if (server) server->Stop();
    server.reset();
}

void LoopbackServer::Restart() {
    // The same port, so clients that knew the server find it again.
    config.port = Port();
    Stop();
    server = GameServer::Start(config, std::make_shared<TestVerifier>(), error);
}

// Two walls and six of the first basic card: a valid deck for any custom match.
std::vector<std::string> SomeDeck() {
    std::ifstream file(SourceDir() / "content" / "cards.json");
    std::stringstream text;
    text << file.rdbuf();
    auto loaded = CardCatalogue::FromJson(text.str());
    std::vector<std::string> deck = {std::string(Card::WALL), std::string(Card::WALL)};
    // If the catalogue cannot be read, the deck has just its two walls.
    if (!loaded) return deck;
    for (const auto& card : loaded.catalogue->allCards) {
        if (card.isWall) continue;
        // Takes the first card that is no wall and has an instance, then repeats it until the deck
        // has eight cards: two walls and six copies.
        const auto instance = loaded.catalogue->GetInstanceOfCard(card.GetCardBasicNames()[0]);
        if (!instance) continue;
        while (deck.size() < 8) deck.push_back(instance->id);
        break;
    }
    return deck;
}

bool PollUntil(NakamaClient& client, const std::function<bool()>& done, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        client.Poll();
        if (done()) return true;
        client.WaitForWork(std::chrono::milliseconds(100));
    }
    // Work may have arrived during the last wait, so the queue is drained once more before the
    // final verdict. With the default of 400 rounds the waits add up to at most about 40 seconds.
    client.Poll();
    return done();
}

}  // namespace arvolt::test
