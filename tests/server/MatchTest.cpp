// Online matches end to end: pairing, joining, the opening messages, placements checked and relayed, the
// result written, and the ways a match ends early (turn clock, leaving).
#include <thread>

#include "MatchFlow.h"
#include "server/Encoding.h"
#include "server/ServerLog.h"
#include "server/match/MatchManager.h"
#include "server/storage/StorageBackend.h"

namespace arvolt::test {
namespace {

class Match : public ServerFixture {
protected:
    MatchClient Client(const std::string& name, int minRarity, int maxRarity) {
        MatchClient client;
        client.player = SignUp(name);
        GiveDeck(client.player, minRarity, maxRarity);
        client.deck = DeckWithin(minRarity, maxRarity);
        client.socket = TestSocket::Open(Port(), client.player.token);
        EXPECT_TRUE(client.socket);
        return client;
    }

    // Pairs two players in `gameType` and reads each one's opening messages; returns the seat that moves first.
    int Open(MatchClient& a, MatchClient& b, const std::string& gameType) {
        const nlohmann::json payload = gameType == "random"
                                           ? nlohmann::json{{"gameType", "random"}, {"deck", 100}, {"mmr", 1}}
                                           : nlohmann::json{{"gameType", gameType}, {"rank", 0}};
        EXPECT_NE(PairAndJoin(a, b, payload, payload), "");
        std::string starter;
        for (MatchClient* c : {&a, &b}) {
            const MatchClient& other = c == &a ? b : a;
            const auto self = c->socket->WaitForMatchMessage("self");
            const auto enemy = c->socket->WaitForMatchMessage("enemy");
            const auto enemyDeck = c->socket->WaitForMatchMessage("enemyDeck");
            const auto start = c->socket->WaitForMatchMessage("playerStart");
            EXPECT_TRUE(self && enemy && enemyDeck && start);
            if (!self || !enemy || !enemyDeck || !start) return -1;
            EXPECT_EQ((*self)["self"], c->player.username);
            EXPECT_EQ((*enemy)["enemy"], other.player.username);
            EXPECT_EQ((*enemyDeck)["enemyDeck"], nlohmann::json(other.deck));
            starter = (*start)["playerStart"];
        }
        EXPECT_TRUE(a.socket->WaitForMatchMessage("remainingTime"));
        return starter == a.player.userId ? 0 : 1;
    }

    std::optional<nlohmann::json> OnlineRecord(const std::string& gameType, const std::string& userId) {
        const auto object = server->Storage().ReadObject("users.online." + gameType, userId, userId);
        if (!object) return std::nullopt;
        return nlohmann::json::parse(object->value);
    }
};

TEST_F(Match, RankedMatchFromMatchmakerAddToLeaderboardScore) {
    ServerLogCapture log;
    MatchClient a = Client("anna", 90, 110);
    MatchClient b = Client("ben", 90, 110);
    const int first = Open(a, b, "rookie");
    ASSERT_GE(first, 0);
    MatchClient* seats[2] = {&a, &b};
    for (int field = 0; field < 16; ++field) {
        MatchClient& mover = *seats[(first + field) % 2];
        MatchClient& waiter = *seats[(first + field + 1) % 2];
        mover.PlaceNext(field);
        const auto relayed = waiter.socket->WaitForMatchMessage("gameField");
        ASSERT_TRUE(relayed) << "placement " << field << " not relayed";
        EXPECT_EQ((*relayed)["gameField"], field);
        EXPECT_EQ((*relayed)["card"], mover.deck[mover.nextSlot - 1]);
        EXPECT_EQ((*relayed)["userId"], mover.player.userId);
    }
    const auto scoreA = a.socket->WaitForMatchMessage("leaderboardScore");
    const auto scoreB = b.socket->WaitForMatchMessage("leaderboardScore");
    ASSERT_TRUE(scoreA && scoreB);
    const int64_t newA = (*scoreA)["leaderboardScore"];
    const int64_t newB = (*scoreB)["leaderboardScore"];
    EXPECT_EQ(newA + newB, 2000);  // equal starting scores move by the same amount in opposite directions
    const auto recordA = OnlineRecord("rookie", a.player.userId);
    const auto recordB = OnlineRecord("rookie", b.player.userId);
    ASSERT_TRUE(recordA && recordB);
    if (newA == newB) {
        EXPECT_EQ((*recordA)["draws"], 1);
        EXPECT_EQ((*recordB)["draws"], 1);
    } else {
        const auto& winner = newA > newB ? *recordA : *recordB;
        const auto& loser = newA > newB ? *recordB : *recordA;
        EXPECT_EQ(winner, (nlohmann::json{{"wins", 1}, {"draws", 0}, {"defeats", 0}}));
        EXPECT_EQ(loser, (nlohmann::json{{"wins", 0}, {"draws", 0}, {"defeats", 1}}));
    }
    // The players' reports are compared with the board: one right, one wrong.
    const int rightForA = newA > newB ? 0 : newA == newB ? 1 : 2;
    a.SendMatchData({{"endGame", rightForA}});
    b.SendMatchData({{"endGame", rightForA}});  // b reports a's result, which is wrong unless it was a draw
    const auto board = Call("GET", "/v2/leaderboard/rookie?limit=25", a.player).Json();
    ASSERT_EQ(board["records"].size(), 2u);
    EXPECT_EQ(board["records"][0]["score"], std::to_string(std::max(newA, newB)));
    EXPECT_EQ(board["records"][0]["rank"], "1");
    const auto around = Call("GET", "/v2/leaderboard/rookie/owner/" + b.player.userId + "?limit=1", a.player).Json();
    ASSERT_EQ(around["records"].size(), 1u);
    EXPECT_EQ(around["records"][0]["owner_id"], b.player.userId);
    for (int wait = 0; wait < 100 && !log.Contains("endGame report of " + b.player.userId) && newA != newB; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(log.Contains("endGame report of " + a.player.userId));
    EXPECT_EQ(log.Contains("endGame report of " + b.player.userId), newA != newB);
}

TEST_F(Match, InvalidPlacementsAreRefusedLoggedAndNotRelayed) {
    ServerLogCapture log;
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    const int first = Open(a, b, "random");
    ASSERT_GE(first, 0);
    MatchClient& mover = first == 0 ? a : b;
    MatchClient& waiter = first == 0 ? b : a;
    const std::string wall = mover.deck[0];
    const std::string card = mover.deck[2];

    struct Case {
        const char* name;
        MatchClient* sender;
        nlohmann::json message;
        const char* reason;
    };
    // The mover's first wall goes to field 0 after the first two refusals.
    const std::vector<Case> before = {
        {"not their turn", &waiter, {{"gameField", 5}, {"card", waiter.deck[0]}}, "not their turn"},
        {"card before the walls", &mover, {{"gameField", 5}, {"card", card}}, "the walls come first"},
        {"field out of range", &mover, {{"gameField", 16}, {"card", wall}}, "no such field"},
        {"field not a number", &mover, {{"gameField", "x"}, {"card", wall}}, "no such field"},
        {"card not in the hand", &mover, {{"gameField", 5}, {"card", "999_1"}}, "not in their hand"},
        {"another player's name",
         &mover,
         {{"gameField", 5}, {"card", wall}, {"userId", waiter.player.userId}},
         "names another player"},
    };
    for (const auto& c : before) {
        c.sender->SendMatchData(c.message);
        MatchClient& other = c.sender == &a ? b : a;
        EXPECT_FALSE(other.socket->WaitForMatchMessage("gameField", std::chrono::milliseconds(150))) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
    }
    mover.Place(0, wall);
    ASSERT_TRUE(waiter.socket->WaitForMatchMessage("gameField"));
    const std::vector<Case> after = {
        {"field taken", &waiter, {{"gameField", 0}, {"card", waiter.deck[0]}}, "the field is taken"},
    };
    for (const auto& c : after) {
        c.sender->SendMatchData(c.message);
        EXPECT_FALSE(mover.socket->WaitForMatchMessage("gameField", std::chrono::milliseconds(150))) << c.name;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
    }
    waiter.Place(1, waiter.deck[0]);
    ASSERT_TRUE(mover.socket->WaitForMatchMessage("gameField"));
    mover.Place(2, wall);  // the second wall is the other wall slot
    ASSERT_TRUE(waiter.socket->WaitForMatchMessage("gameField"));
    waiter.Place(3, waiter.deck[1]);
    ASSERT_TRUE(mover.socket->WaitForMatchMessage("gameField"));
    mover.Place(4, wall);  // both walls are played now
    EXPECT_FALSE(waiter.socket->WaitForMatchMessage("gameField", std::chrono::milliseconds(150)));
    EXPECT_TRUE(log.Contains("not in their hand or was played"));

    // Other op codes and unreadable data change nothing; a third player is not in the match.
    MatchClient c = Client("carl", 0, 1000);
    c.matchId = mover.matchId;
    c.Place(4, c.deck[0]);
    mover.SendMatchData({{"gameField", 4}, {"card", card}}, "1");
    mover.socket->Send(
        {{"match_data_send",
          {{"match_id", mover.matchId}, {"op_code", "2"}, {"data", Encoding::Base64Encode("not json")}}}});
    EXPECT_FALSE(waiter.socket->WaitForMatchMessage("gameField", std::chrono::milliseconds(150)));
    mover.Place(4, card);
    EXPECT_TRUE(waiter.socket->WaitForMatchMessage("gameField"));
}

class MatchWithShortClocks : public Match {
    void Configure(ServerConfig& config) override {
        config.turnClockMs = 300;
        config.clockTickMs = 50;
        config.disconnectGraceMs = 200;
    }
};

TEST_F(MatchWithShortClocks, APlayerWhoRunsOutOfTimeLoses) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    const int first = Open(a, b, "random");
    ASSERT_GE(first, 0);
    const MatchClient& mover = first == 0 ? a : b;
    const MatchClient& other = first == 0 ? b : a;
    for (MatchClient* c : {&a, &b}) {
        const auto lose = c->socket->WaitForMatchMessage("playerLose");
        ASSERT_TRUE(lose);
        EXPECT_EQ((*lose)["playerLose"], mover.player.userId);
    }
    EXPECT_EQ(OnlineRecord("random", mover.player.userId), (nlohmann::json{{"wins", 0}, {"draws", 0}, {"defeats", 1}}));
    EXPECT_EQ(OnlineRecord("random", other.player.userId), (nlohmann::json{{"wins", 1}, {"draws", 0}, {"defeats", 0}}));
    EXPECT_FALSE(a.socket->HasMatchMessage("leaderboardScore"));  // random matches have no score
}

TEST_F(MatchWithShortClocks, APlayerWhoLeavesLosesAfterTheGrace) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    ASSERT_GE(Open(a, b, "random"), 0);
    b.socket->Close();
    const auto left = a.socket->WaitFor([](const nlohmann::json& f) {
        return f.contains("match_presence_event") && f["match_presence_event"].contains("leaves");
    });
    ASSERT_TRUE(left);
    const auto lose = a.socket->WaitForMatchMessage("playerLose");
    ASSERT_TRUE(lose);
    EXPECT_EQ((*lose)["playerLose"], b.player.userId);
    EXPECT_EQ(OnlineRecord("random", b.player.userId), (nlohmann::json{{"wins", 0}, {"draws", 0}, {"defeats", 1}}));
}

class MatchWithLongGrace : public Match {
    void Configure(ServerConfig& config) override {
        config.turnClockMs = 5'000;
        config.disconnectGraceMs = 400;
    }
};

TEST_F(MatchWithLongGrace, APlayerWhoComesBackInTimePlaysOn) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    const int first = Open(a, b, "random");
    ASSERT_GE(first, 0);
    b.socket->Close();
    b.socket = TestSocket::Open(Port(), b.player.token);
    ASSERT_TRUE(b.socket);
    const std::string c = b.NextCid();
    b.socket->Send({{"cid", c}, {"match_join", {{"match_id", b.matchId}}}});
    const auto joined = b.socket->WaitForCid(c);
    ASSERT_TRUE(joined && joined->contains("match")) << (joined ? joined->dump() : "");
    EXPECT_EQ((*joined)["match"]["size"], 1);
    EXPECT_FALSE(a.socket->WaitForMatchMessage("playerLose", std::chrono::milliseconds(700)));
    MatchClient& mover = first == 0 ? a : b;
    MatchClient& waiter = first == 0 ? b : a;
    mover.PlaceNext(0);
    EXPECT_TRUE(waiter.socket->WaitForMatchMessage("gameField"));
}

TEST_F(Match, AStrangerCannotJoinAndStoppingTheServerEndsMatchesWithoutResults) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    ASSERT_GE(Open(a, b, "random"), 0);
    MatchClient stranger = Client("carl", 0, 1000);
    const std::string c = stranger.NextCid();
    stranger.socket->Send({{"cid", c}, {"match_join", {{"match_id", a.matchId}}}});
    const auto refused = stranger.socket->WaitForCid(c);
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["error"]["code"], 5);

    // The server stops on its own thread, as the players answer its close frames on this one.
    std::thread stopper([this] { server->Stop(); });
    EXPECT_TRUE(a.socket->WaitClosed());
    EXPECT_TRUE(b.socket->WaitClosed());
    stopper.join();
    EXPECT_EQ(server->Matches().Count(), 0u);
    EXPECT_FALSE(OnlineRecord("random", a.player.userId));
    EXPECT_FALSE(OnlineRecord("random", b.player.userId));
}

}  // namespace
}  // namespace arvolt::test
