// The realtime socket against a real server on loopback: connecting, RPCs, the matchmaker, and a custom match
// from the pairing RPC through the stream message and the standard matchmaker to the match's first messages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "online/net/NakamaSocket.h"

namespace arvolt::test {
namespace {

// Runs players against the fixture's server and checks what their sockets report. Each Player owns
// a client, a socket built on that client, and lists into which the socket's callbacks put what
// arrives. Answers and events come in while that player's own client is polled, so the tests start
// calls through Await or wait with PollUntil, and look at the lists afterwards. Connect signs up,
// sets the callbacks and opens the socket; only the refused-token test builds a Player without it.
struct Player {
    explicit Player(const ServerAddress& address) : client(address), socket(client) {}
    // The client must stay declared before the socket: members are built in this order and
    // destroyed in reverse, so the socket gets a finished client and is gone before the client is.
    NakamaClient client;
    NakamaSocket socket;
    NakamaSession session;
    std::vector<StreamState> streams;
    std::vector<MatchmakerMatched> matched;
    std::vector<nlohmann::json> gameMessages;
    std::vector<std::string> disconnects;
};

class NakamaSocketTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs into a server that did
    // not start.
    void SetUp() override { ASSERT_TRUE(server.Running()) << server.StartError(); }

    // The order matters: the sign-up gives the session that the socket connects with, and the
    // callbacks are set before connecting so that no early message is missed. The function returns
    // a value, so it can only use EXPECT; after a failure the caller still gets a player, though
    // perhaps not a connected one.
    std::unique_ptr<Player> Connect(const std::string& name) {
        auto player = std::make_unique<Player>(server.Address());
        auto signUp = Await<NakamaSession>(player->client, [&](auto done) {
            player->client.AuthenticateEmail(name + "@example.com", "password123", true, name, done);
        });
        EXPECT_TRUE(signUp.Ok()) << signUp.error.ToString();
        // A failed sign-up leaves an empty session here instead of reading a value that is not
        // there.
        player->session = signUp.value.value_or(NakamaSession{});
        // The callbacks outlive this function, so they must not refer to the local unique_ptr. The
        // Player itself stays at the same heap address when the pointer is returned.
        Player* raw = player.get();
        player->socket.onStreamState = [raw](StreamState state) { raw->streams.push_back(state); };
        player->socket.onMatchmakerMatched = [raw](MatchmakerMatched m) { raw->matched.push_back(m); };
        player->socket.onMatchState = [raw](MatchState state) {
            // GameMessageFrom gives nothing for other op codes or for data that is not a JSON
            // object, so the list holds only objects and can be searched by key.
            if (auto message = GameMessageFrom(state)) raw->gameMessages.push_back(*message);
        };
        player->socket.onDisconnect = [raw](std::string reason) { raw->disconnects.push_back(reason); };
        auto connected = Await<NetNothing>(player->client, [&](auto done) {
            player->socket.Connect(player->session, true, done);
        });
        EXPECT_TRUE(connected.Ok()) << connected.error.ToString();
        return player;
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The deck goes in
    // before the search starts, and the match test ends by waiting for a message that has
    // "enemyDeck".
    void GiveDeck(Player& player) {
        const nlohmann::json record = {{"currentDeck", 0}, {"cardDeckOne", SomeDeck()}, {"deckRarityOne", 0}};
        auto written = Await<NetNothing>(player.client, [&](auto done) {
            player.client.WriteStorageObjects(player.session,
                                              {{"users.decks", player.session.userId, record.dump()}}, done);
        });
        ASSERT_TRUE(written.Ok()) << written.error.ToString();
    }

    LoopbackServer server;
};

TEST_F(NakamaSocketTest, ConnectsAndAnswersRpcsWithPayloadsOrErrors) {
    auto alice = Connect("alice");
    ASSERT_TRUE(alice->socket.IsConnected());
    auto unknown = Await<std::string>(alice->client, [&](auto done) { alice->socket.Rpc("no-such-rpc", "{}", done); });
    ASSERT_FALSE(unknown.Ok());
    EXPECT_EQ(unknown.error.code, 6);
    // The match test below calls this same RPC with success, so here it is the payload that is
    // refused, not the name.
    auto badRequest = Await<std::string>(alice->client, [&](auto done) {
        alice->socket.Rpc("matchmaker-add", "not json", done);
    });
    ASSERT_FALSE(badRequest.Ok());
    EXPECT_FALSE(badRequest.error.message.empty());
    EXPECT_TRUE(alice->socket.IsConnected()) << "an error answer keeps the socket open";
}

TEST_F(NakamaSocketTest, MatchmakerTicketIsGivenAndWithdrawn) {
    auto alice = Connect("alice");
    auto ticket = Await<std::string>(alice->client, [&](auto done) {
        // Minimum and maximum are both 2, so a lone player cannot be matched and the ticket is
        // still waiting when it is withdrawn.
        alice->socket.AddMatchmaker("+properties.openMatchID:abc", 2, 2, {{"openMatchID", "abc"}, {"gameType", "custom"}},
                                    {}, done);
    });
    ASSERT_TRUE(ticket.Ok()) << ticket.error.ToString();
    EXPECT_FALSE(ticket.value->empty());
    auto removed = Await<NetNothing>(alice->client, [&](auto done) { alice->socket.RemoveMatchmaker(*ticket.value, done); });
    EXPECT_TRUE(removed.Ok()) << removed.error.ToString();
    auto again = Await<NetNothing>(alice->client, [&](auto done) { alice->socket.RemoveMatchmaker(*ticket.value, done); });
    EXPECT_FALSE(again.Ok()) << "an unknown ticket is an error";
}

TEST_F(NakamaSocketTest, CustomSearchLeadsThroughTheStreamMessageIntoOneMatch) {
    auto alice = Connect("alice");
    auto bob = Connect("bob");
    GiveDeck(*alice);
    GiveDeck(*bob);
    const std::string request = R"({"gameType":"custom","customID":"room-7"})";
    // Both requests carry the same customID and both must be answered before the next loop waits,
    // since a pairing needs the second player.
    for (Player* player : {alice.get(), bob.get()}) {
        auto ticket = Await<std::string>(player->client, [&](auto done) {
            player->socket.Rpc("matchmaker-add", request, done);
        });
        ASSERT_TRUE(ticket.Ok()) << ticket.error.ToString();
    }
    for (Player* player : {alice.get(), bob.get()}) {
        ASSERT_TRUE(PollUntil(player->client, [&] { return !player->streams.empty(); }));
        // Each player is told under their own user id, so the subject differs between the two
        // while the match id in the data is the same.
        EXPECT_EQ(player->streams[0].subject, player->session.userId);
    }
    const auto announced = nlohmann::json::parse(alice->streams[0].data);
    // A missing matchID turns into an empty string, which the next check catches.
    const std::string matchId = announced.value("matchID", "");
    ASSERT_FALSE(matchId.empty());
    EXPECT_EQ(nlohmann::json::parse(bob->streams[0].data).value("matchID", ""), matchId);

    for (Player* player : {alice.get(), bob.get()}) {
        auto ticket = Await<std::string>(player->client, [&](auto done) {
            // The announced id is both a property of the ticket and a required term of its query.
            // With a count of exactly 2, these two players can only be matched with each other,
            // not with someone else's ticket.
            player->socket.AddMatchmaker("+properties.openMatchID:" + matchId, 2, 2,
                                         {{"openMatchID", matchId}, {"gameType", "custom"}}, {}, done);
        });
        ASSERT_TRUE(ticket.Ok()) << ticket.error.ToString();
    }
    for (Player* player : {alice.get(), bob.get()}) {
        ASSERT_TRUE(PollUntil(player->client, [&] { return !player->matched.empty(); }));
        // The joins run one after the other: the first player's join has to be answered before the
        // second player's has been sent.
        auto joined = Await<NakamaMatch>(player->client, [&](auto done) {
            player->socket.JoinMatch(player->matched[0], done);
        });
        ASSERT_TRUE(joined.Ok()) << joined.error.ToString();
        EXPECT_EQ(joined.value->self.userId, player->session.userId);
    }
    for (Player* player : {alice.get(), bob.get()}) {
        // Looks through everything received so far, since the two keys may come in separate
        // messages, in either order and with others between them.
        const auto hasKey = [&](const char* key) {
            for (const auto& message : player->gameMessages)
                if (message.contains(key)) return true;
            return false;
        };
        ASSERT_TRUE(PollUntil(player->client, [&] { return hasKey("playerStart") && hasKey("enemyDeck"); }))
            << player->gameMessages.size() << " messages";
    }
}

TEST_F(NakamaSocketTest, AServerStopClosesTheSocketAndFailsWhatWaits) {
    auto alice = Connect("alice");
    server.Stop();
    // The client learns of the stop only while it is polled, so the socket's state is checked
    // after the callback has run.
    ASSERT_TRUE(PollUntil(alice->client, [&] { return !alice->disconnects.empty(); }));
    EXPECT_FALSE(alice->socket.IsConnected());
    EXPECT_FALSE(alice->disconnects[0].empty());
    // The call must still be answered although nothing can be sent. Without an answer Await would
    // give its own "no answer came" failure, and the message check below tells the two apart.
    auto after = Await<std::string>(alice->client, [&](auto done) { alice->socket.Rpc("x", "", done); });
    ASSERT_FALSE(after.Ok());
    EXPECT_EQ(after.error.message, "no realtime connection");
    // SendMatchState returns its result directly, so no polling is needed to see the failure.
    EXPECT_FALSE(alice->socket.SendMatchState("m.", 2, "{}").Ok());
}

TEST_F(NakamaSocketTest, AnInvalidTokenIsRefusedAtTheUpgrade) {
    Player player(server.Address());
    NakamaSession session;
    // The client does not check a token itself, so this one goes out with the connection request
    // and it is the server that turns it down.
    session.authToken = "not.a.token";
    auto connected = Await<NetNothing>(player.client, [&](auto done) { player.socket.Connect(session, true, done); });
    ASSERT_FALSE(connected.Ok());
    EXPECT_NE(connected.error.message.find("refused"), std::string::npos) << connected.error.message;
    EXPECT_FALSE(player.socket.IsConnected());
}

}  // namespace
}  // namespace arvolt::test
