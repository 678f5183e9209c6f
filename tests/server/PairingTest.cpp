// The game's pairing behind "matchmaker-add": who may be paired with whom, and when a ticket goes away.
#include "MatchFlow.h"
#include "server/core/ServerLog.h"
#include "server/matchmaking/MatchmakingManager.h"

namespace arvolt::test {
namespace {

// Each test reads the outcome from two sides: the frames a client's socket received, and the
// number of tickets still waiting on the server. Paired waits for a message to arrive, while
// NotPaired first forces a pass, so that silence means a refusal and not a pass that has yet to
// run.
class Pairing : public ServerFixture {
protected:
    // The same rarity bounds go to the stored deck and to the deck the client holds, so a test
    // sets what a player may search for through these two numbers. Sign-up comes first because the
    // socket is opened with the player's token.
    MatchClient Client(const std::string& name, int minRarity, int maxRarity) {
        MatchClient client;
        client.player = SignUp(name);
        GiveDeck(client.player, minRarity, maxRarity);
        client.deck = DeckWithin(minRarity, maxRarity);
        client.socket = TestSocket::Open(Port(), client.player.token);
        return client;
    }
    static bool PairingMessage(const nlohmann::json& frame) { return frame.contains("stream_data"); }
    // The pairing's message reached `client` (taken from the collected frames).
    static bool Paired(MatchClient& client) { return client.socket->WaitFor(PairingMessage).has_value(); }
    // A pairing pass over every waiting ticket ran and sent `client` nothing: the pass runs here, and a ping
    // answered afterwards collects whatever it sent. The tests' pairs stay apart however long they wait.
    bool NotPaired(MatchClient& client) {
        server->Pairing().Process(MatchmakingManager::Clock::now());
        EXPECT_TRUE(client.socket->Sync());
        return !client.socket->Has(PairingMessage);
    }
};

TEST_F(Pairing, CustomMatchesPairOnlyEqualIds) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    MatchClient c = Client("carl", 0, 1000);
    EXPECT_TRUE(a.Rpc("matchmaker-add", R"({"gameType":"custom","customID":"table-7"})").contains("rpc"));
    EXPECT_TRUE(b.Rpc("matchmaker-add", R"({"gameType":"custom","customID":"table-8"})").contains("rpc"));
    // Only table-7 and table-8 are waiting here, so a message now would mean that unequal IDs had
    // met.
    EXPECT_TRUE(NotPaired(a));
    EXPECT_TRUE(c.Rpc("matchmaker-add", R"({"gameType":"custom","customID":"table-7"})").contains("rpc"));
    EXPECT_TRUE(Paired(a));
    EXPECT_TRUE(Paired(c));
    EXPECT_TRUE(NotPaired(b));
    // Three tickets went in and the table-7 pair took two out, which leaves ben's.
    EXPECT_EQ(server->Pairing().Waiting(), 1u);
}

TEST_F(Pairing, RankedSearchNeedsAStoredDeckInsideTheRank) {
    MatchClient rookie = Client("anna", 90, 110);
    const auto refused = rookie.Rpc("matchmaker-add", R"({"gameType":"master","rank":0})");
    // This has to be an ASSERT: the next lines index into "error", and indexing a const JSON
    // object by a missing key is undefined.
    ASSERT_TRUE(refused.contains("error")) << refused.dump();
    EXPECT_EQ(refused["error"]["code"], 7);
    EXPECT_NE(refused["error"]["message"].get<std::string>().find("outside the rank's range"), std::string::npos);
    // In order: an unknown game type, no game type, text that is not JSON, a custom search without
    // its customID, and an mmr given as a string.
    for (const char* payload : {R"({"gameType":"nonsense"})", R"({"deck":100})", "not json", R"({"gameType":"custom"})",
                                R"({"gameType":"random","mmr":"high"})"})
        EXPECT_TRUE(rookie.Rpc("matchmaker-add", payload).contains("error")) << payload;
    // None of the refused requests may leave a ticket behind; the count of one below then belongs
    // to the rookie search alone.
    EXPECT_EQ(server->Pairing().Waiting(), 0u);
    EXPECT_TRUE(rookie.Rpc("matchmaker-add", R"({"gameType":"rookie","rank":0})").contains("rpc"));
    EXPECT_EQ(server->Pairing().Waiting(), 1u);
}

TEST_F(Pairing, DifferentGameTypesDoNotMeet) {
    MatchClient a = Client("anna", 90, 110);
    MatchClient b = Client("ben", 90, 110);
    a.Rpc("matchmaker-add", R"({"gameType":"rookie","rank":0})");
    b.Rpc("matchmaker-add", R"({"gameType":"random","deck":100,"mmr":1})");
    EXPECT_TRUE(NotPaired(a));
    // The replies above are not checked, so this count also shows that both searches were accepted
    // and that ben is still unpaired.
    EXPECT_EQ(server->Pairing().Waiting(), 2u);
}

TEST_F(Pairing, TicketsGoAwayOnRemoveAndWhenTheSocketCloses) {
    ServerLogCapture log;
    MatchClient a = Client("anna", 0, 1000);
    const auto reply = a.Rpc("matchmaker-add", R"({"gameType":"random","deck":100,"mmr":1})");
    ASSERT_TRUE(reply.contains("rpc"));
    // The reply's payload is handed back unchanged as the payload of the remove call.
    const std::string ticket = reply["rpc"]["payload"];
    EXPECT_EQ(server->Pairing().Waiting(), 1u);
    a.Rpc("matchmaker-remove", ticket);
    EXPECT_EQ(server->Pairing().Waiting(), 0u);
    a.Rpc("matchmaker-add", R"({"gameType":"random","deck":100,"mmr":1})");
    a.Rpc("matchmaker-add", R"({"gameType":"random","deck":100,"mmr":1})");
    EXPECT_EQ(server->Pairing().Waiting(), 1u);  // a new search replaces the old
    const std::string session = a.socket->sessionId;
    a.socket->Close();
    // The server handles the close on its own time, so the count is read only after the log
    // reports it.
    ASSERT_TRUE(log.WaitFor("Realtime socket " + session + " of " + a.player.userId + " closed"));
    EXPECT_EQ(server->Pairing().Waiting(), 0u);
}

TEST(PairingRules, TheAcceptedGapWidensWithWaiting) {
    using Clock = MatchmakingManager::Clock;
    const auto now = Clock::now();
    MatchmakingManager::Ticket a{"t1", "u1", "s1", "random", "", 90, 1, 0, now, ""};
    MatchmakingManager::Ticket b{"t2", "u2", "s2", "random", "", 120, 1, 0, now, ""};
    // 30 apart: too far at first, close enough once one has waited ten seconds.
    EXPECT_FALSE(MatchmakingManager::Compatible(a, b, now));
    EXPECT_TRUE(MatchmakingManager::Compatible(a, b, now + std::chrono::seconds(10)));
    // These two agree on 140 and differ only in the later number, 1000 against 1300: a gap of 300
    // is refused at first and accepted after ten seconds.
    MatchmakingManager::Ticket c{"t3", "u3", "s3", "god", "", 140, 0, 1000, now, ""};
    MatchmakingManager::Ticket d{"t4", "u4", "s4", "god", "", 140, 0, 1300, now, ""};
    EXPECT_FALSE(MatchmakingManager::Compatible(c, d, now));
    EXPECT_TRUE(MatchmakingManager::Compatible(c, d, now + std::chrono::seconds(10)));
    // The copy differs from a in its ticket ID alone and keeps "u1" and "s1", so there is no gap
    // to wait out and even an hour must not pair them.
    MatchmakingManager::Ticket self = a;
    self.ticket = "t5";
    EXPECT_FALSE(MatchmakingManager::Compatible(a, self, now + std::chrono::hours(1)));
}

TEST(PairingRules, AMatchIsHostedOnTheLessBusyLivePodOfItsTwoPlayers) {
    using Clock = MatchmakingManager::Clock;
    const auto now = Clock::now();
    // Both tickets carry the same time, so the first argument, not the clock, marks the older
    // search.
    const MatchmakingManager::Ticket older{"t1", "u1", "s1", "random", "", 90, 1, 0, now, "pod-a"};
    const MatchmakingManager::Ticket younger{"t2", "u2", "s2", "random", "", 90, 1, 0, now, "pod-b"};
    const auto host = [&](const std::vector<PodLoad>& live) {
        return MatchmakingManager::ChooseHost(older, younger, live, "pod-c");
    };
    // pod-c is idle but holds neither player, so the choice is between 2 and 1.
    EXPECT_EQ(host({{"pod-a", 2}, {"pod-b", 1}, {"pod-c", 0}}), "pod-b");
    EXPECT_EQ(host({{"pod-a", 1}, {"pod-b", 2}, {"pod-c", 0}}), "pod-a");
    EXPECT_EQ(host({{"pod-a", 1}, {"pod-b", 1}}), "pod-a");  // a tie: the older search's pod
    // A pod the turn did not see alive is never chosen, however idle it was.
    EXPECT_EQ(host({{"pod-b", 5}, {"pod-c", 0}}), "pod-b");
    EXPECT_EQ(host({{"pod-a", 5}, {"pod-c", 0}}), "pod-a");
    // With neither player's pod alive, the choice falls to the last argument, pod-c, whatever its
    // load.
    EXPECT_EQ(host({{"pod-c", 7}}), "pod-c");
}

}  // namespace
}  // namespace arvolt::test
