// Online matches end to end: pairing, joining, the opening messages, placements checked and relayed, the
// result written, and the ways a match ends early (turn clock, leaving).
#include <thread>

#include "FailingStorage.h"
#include "MatchFlow.h"
#include "server/core/Encoding.h"
#include "server/core/ServerLog.h"
#include "server/match/MatchManager.h"
#include "server/storage/StorageBackend.h"

namespace arvolt::test {
namespace {

class Match : public ServerFixture {
protected:
    // The deck is stored on the server before the socket opens. The same rarity range is used for
    // the client's own list, so the cards it plays are those the server deals from the record.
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
        // A random search carries a deck rarity and an mmr, the other game types a rank. Both
        // players send the same payload, so they fit each other from the start.
        const nlohmann::json payload = gameType == "random"
                                           ? nlohmann::json{{"gameType", "random"}, {"deck", 100}, {"mmr", 1}}
                                           : nlohmann::json{{"gameType", gameType}, {"rank", 0}};
        EXPECT_NE(PairAndJoin(a, b, payload, payload), "");
        std::string starter;
        // Each player must see their own name, the other's name and the other's deck in its stored
        // order. A missing message gives -1 before anything is read from it, and callers stop on a
        // negative seat.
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
        // Seat 0 is the first client passed in and seat 1 the second, whichever of them starts.
        return starter == a.player.userId ? 0 : 1;
    }

    // The next placement relayed to `client` is `field` with `card`: nothing refused was relayed before it.
    static void ExpectNextPlacement(MatchClient& client, int field, const std::string& card) {
        const auto relayed = client.socket->WaitForMatchMessage("gameField");
        ASSERT_TRUE(relayed) << "placement " << field << " not relayed";
        EXPECT_EQ((*relayed)["gameField"], field);
        EXPECT_EQ((*relayed)["card"], card);
    }

    // Reads the storage directly, without going through the API. No value means that no result was
    // ever written for this player in this game type, which is different from a record of zeros.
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
    // The players' reports are compared with the board: one right, one wrong. b's unreadable third report is
    // the sign that both before it were handled.
    const int rightForA = newA > newB ? 0 : newA == newB ? 1 : 2;
    a.SendMatchData({{"endGame", rightForA}});
    a.Sync();
    b.SendMatchData({{"endGame", rightForA}});  // b reports a's result, which is wrong unless it was a draw
    b.SendMatchData({{"endGame", 9}});
    const auto board = Call("GET", "/v2/leaderboard/rookie?limit=25", a.player).Json();
    ASSERT_EQ(board["records"].size(), 2u);
    EXPECT_EQ(board["records"][0]["score"], std::to_string(std::max(newA, newB)));
    EXPECT_EQ(board["records"][0]["rank"], "1");
    const auto around = Call("GET", "/v2/leaderboard/rookie/owner/" + b.player.userId + "?limit=1", a.player).Json();
    ASSERT_EQ(around["records"].size(), 1u);
    EXPECT_EQ(around["records"][0]["owner_id"], b.player.userId);
    ASSERT_TRUE(log.WaitFor("unreadable endGame report from " + b.player.userId));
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
        {"field with a leading space", &mover, {{"gameField", " 1"}, {"card", wall}}, "no such field"},
        {"field with a plus sign", &mover, {{"gameField", "+1"}, {"card", wall}}, "no such field"},
        {"field with a tab", &mover, {{"gameField", "\t3"}, {"card", wall}}, "no such field"},
        {"card not in the hand", &mover, {{"gameField", 5}, {"card", "999_1"}}, "not in their hand"},
        {"another player's name",
         &mover,
         {{"gameField", 5}, {"card", wall}, {"userId", waiter.player.userId}},
         "names another player"},
    };
    // Each refusal is awaited in the log; the other player's next relayed placement is then the valid one.
    for (const auto& c : before) {
        const size_t times = log.Count(c.reason) + 1;
        c.sender->SendMatchData(c.message);
        EXPECT_TRUE(log.WaitFor(c.reason, times)) << c.name;
    }
    mover.Place(0, wall);
    ExpectNextPlacement(waiter, 0, wall);
    const std::vector<Case> after = {
        {"field taken", &waiter, {{"gameField", 0}, {"card", waiter.deck[0]}}, "the field is taken"},
    };
    for (const auto& c : after) {
        const size_t times = log.Count(c.reason) + 1;
        c.sender->SendMatchData(c.message);
        EXPECT_TRUE(log.WaitFor(c.reason, times)) << c.name;
    }
    waiter.Place(1, waiter.deck[0]);
    ExpectNextPlacement(mover, 1, waiter.deck[0]);  // nothing of the refused ones came before it
    mover.Place(2, wall);                           // the second wall is the other wall slot
    ExpectNextPlacement(waiter, 2, wall);
    waiter.Place(3, waiter.deck[1]);
    ExpectNextPlacement(mover, 3, waiter.deck[1]);
    mover.Place(4, wall);  // both walls are played now
    EXPECT_TRUE(log.WaitFor("not in their hand or was played"));

    // Other op codes and unreadable data change nothing; a third player is not in the match.
    MatchClient c = Client("carl", 0, 1000);
    c.matchId = mover.matchId;
    c.Place(4, c.deck[0]);
    c.Sync();
    mover.SendMatchData({{"gameField", 4}, {"card", card}}, "1");
    mover.socket->Send(
        {{"match_data_send",
          {{"match_id", mover.matchId}, {"op_code", "2"}, {"data", Encoding::Base64Encode("not json")}}}});
    mover.Place(4, card);
    ExpectNextPlacement(waiter, 4, card);
}

TEST_F(Match, NullFieldsInMatchDataCountAsAbsent) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    const int first = Open(a, b, "random");
    ASSERT_GE(first, 0);
    MatchClient& mover = first == 0 ? a : b;
    MatchClient& waiter = first == 0 ? b : a;
    const std::string card = mover.deck[0];
    const nlohmann::json placement = {{"gameField", 4}, {"card", card}, {"userId", mover.player.userId}};
    ASSERT_TRUE(mover.socket->SendText(nlohmann::json{{"match_data_send",
                                                       {{"match_id", mover.matchId},
                                                        {"op_code", "2"},
                                                        {"data", Encoding::Base64Encode(placement.dump())},
                                                        {"presences", nullptr},
                                                        {"reliable", nullptr}}}}
                                           .dump()));
    ExpectNextPlacement(waiter, 4, card);
    mover.Sync();
}

class MatchWithShortClocks : public Match {
protected:
    void Configure(ServerConfig& config) override {
        config.turnClockMs = 300;
        config.clockTickMs = 100;
        config.disconnectGraceMs = 200;
        // On PostgreSQL a quarter of the connections carry the writers. A test that holds a transaction takes one
        // writer, the match's write then waits on a second for the records, and the pod's heartbeat needs a third:
        // with fewer, the heartbeat blocks the second I/O thread as well and no socket is served.
        if (!config.database.empty()) config.databaseConnections = 12;
    }
};

TEST_F(MatchWithShortClocks, APlayerWhoRunsOutOfTimeLosesAndTheRecordsExistWhenTheyHearOfIt) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    const int first = Open(a, b, "random");
    ASSERT_GE(first, 0);
    const MatchClient& mover = first == 0 ? a : b;
    const MatchClient& other = first == 0 ? b : a;
    // Each tick answers with the time left, until the mover has none.
    std::optional<nlohmann::json> lose;
    for (int tick = 1; tick <= 3 && !lose; ++tick) {
        clock->Advance(std::chrono::milliseconds(100));
        const auto next = a.socket->NextMatchMessage();
        ASSERT_TRUE(next) << "tick " << tick;
        if (next->contains("playerLose"))
            lose = next;
        else
            EXPECT_EQ((*next)["remainingTime"], 1) << "tick " << tick;
    }
    ASSERT_TRUE(lose);
    // Read at once: the results are written before the loss is announced.
    EXPECT_EQ(OnlineRecord("random", mover.player.userId), (nlohmann::json{{"wins", 0}, {"draws", 0}, {"defeats", 1}}));
    EXPECT_EQ(OnlineRecord("random", other.player.userId), (nlohmann::json{{"wins", 1}, {"draws", 0}, {"defeats", 0}}));
    EXPECT_EQ((*lose)["playerLose"], mover.player.userId);
    const auto loseB = b.socket->WaitForMatchMessage("playerLose");
    ASSERT_TRUE(loseB);
    EXPECT_EQ((*loseB)["playerLose"], mover.player.userId);
    EXPECT_FALSE(a.socket->HasMatchMessage("leaderboardScore"));  // random matches have no score
}

TEST_F(MatchWithShortClocks, ALossIsAnnouncedOnlyOnceItsRecordsAreWritten) {
    ServerLogCapture log;
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    ASSERT_GE(Open(a, b, "random"), 0);
    for (int tick = 1; tick <= 2; ++tick) {
        clock->Advance(std::chrono::milliseconds(100));
        ASSERT_TRUE(a.socket->WaitForMatchMessage("remainingTime")) << "tick " << tick;
    }
    // The test holds the database while the last tick runs out the clock, so the match stops at its write. Once
    // it says it is writing, whatever it announced before has been handed to a's socket ahead of the pong. SQLite
    // holds the whole database for the transaction; PostgreSQL only the items it touched, so it reads the two
    // records the match is about to write.
    server->Storage().RunInTransaction([&] {
        OnlineRecord("random", a.player.userId);
        OnlineRecord("random", b.player.userId);
        clock->Advance(std::chrono::milliseconds(100));
        ASSERT_TRUE(log.WaitFor("writing the results"));
        a.Sync();
        EXPECT_FALSE(a.socket->HasMatchMessage("playerLose")) << "playerLose came before the records were written";
    });
    const auto lose = a.socket->WaitForMatchMessage("playerLose");
    ASSERT_TRUE(lose);
    EXPECT_TRUE(OnlineRecord("random", (*lose)["playerLose"]));
}

TEST_F(MatchWithShortClocks, APlayerWhoLeavesLosesAfterTheGrace) {
    MatchClient a = Client("anna", 90, 110);
    MatchClient b = Client("ben", 90, 110);
    ASSERT_GE(Open(a, b, "rookie"), 0);
    b.socket->Close();
    const auto left = a.socket->WaitFor([](const nlohmann::json& f) {
        return f.contains("match_presence_event") && f["match_presence_event"].contains("leaves");
    });
    ASSERT_TRUE(left);
    clock->Advance(std::chrono::milliseconds(200));
    const auto lose = a.socket->WaitForMatchMessage("playerLose");
    ASSERT_TRUE(lose);
    EXPECT_EQ(OnlineRecord("rookie", b.player.userId), (nlohmann::json{{"wins", 0}, {"draws", 0}, {"defeats", 1}}));
    EXPECT_EQ((*lose)["playerLose"], b.player.userId);
    // A ranked loss moves the scores, announced after the loss.
    const auto score = a.socket->WaitForMatchMessage("leaderboardScore");
    ASSERT_TRUE(score);
    EXPECT_GT((*score)["leaderboardScore"].get<int64_t>(), 1000);
}

// The disk fills up under a running match: the test decides when, through a backend that refuses writes.
class MatchOnAFullDisk : public MatchWithShortClocks {
protected:
    void Configure(ServerConfig& config) override {
        MatchWithShortClocks::Configure(config);
        config.resultRetryMs = 100;
        config.resultRetryMaxMs = 200;
    }
    GameServer::StorageWrapper WrapStorage() override {
        return [this](std::unique_ptr<StorageBackend> inner) {
            auto failing = std::make_unique<FailingStorage>(std::move(inner));
            disk = failing.get();
            return failing;
        };
    }
    // Runs the mover's clock out with the disk full; returns the seat that lost.
    int RunOutTheClockOnAFullDisk(MatchClient& a, MatchClient& b, const std::string& gameType) {
        const int first = Open(a, b, gameType);
        EXPECT_GE(first, 0);
        for (int tick = 1; tick <= 2; ++tick) {
            clock->Advance(std::chrono::milliseconds(100));
            EXPECT_TRUE(a.socket->WaitForMatchMessage("remainingTime")) << "tick " << tick;
        }
        disk->full = true;
        clock->Advance(std::chrono::milliseconds(100));
        return first;
    }
    FailingStorage* disk = nullptr;
};

TEST_F(MatchOnAFullDisk, AResultTheDiskRefusesIsKeptSaidToBePendingAndWrittenOnceThereIsRoom) {
    ServerLogCapture log;
    MatchClient a = Client("anna", 90, 110);
    MatchClient b = Client("ben", 90, 110);
    const int loser = RunOutTheClockOnAFullDisk(a, b, "rookie");
    ASSERT_GE(loser, 0);
    const MatchClient& mover = loser == 0 ? a : b;
    for (MatchClient* c : {&a, &b}) {
        const auto pending = c->socket->WaitForMatchMessage("resultPending");
        ASSERT_TRUE(pending);
        EXPECT_EQ((*pending)["resultPending"], true);
        c->Sync();
        // Nothing that was not stored is told: no loss, no new score.
        EXPECT_FALSE(c->socket->HasMatchMessage("playerLose"));
        EXPECT_FALSE(c->socket->HasMatchMessage("leaderboardScore"));
    }
    EXPECT_TRUE(log.Contains("results could not be written: " + std::string(FailingStorage::FULL_MESSAGE)));
    EXPECT_FALSE(OnlineRecord("rookie", mover.player.userId));

    // Still full: the next try fails as well and the one after waits twice as long, up to the cap.
    const int refused = disk->refusedWrites;
    clock->Advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(log.WaitFor("written again in 200 ms"));
    EXPECT_GT(disk->refusedWrites.load(), refused);
    clock->Advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(log.WaitFor("written again in 200 ms", 2));

    // Room again: the kept result lands, then the players hear it.
    disk->full = false;
    clock->Advance(std::chrono::milliseconds(200));
    for (MatchClient* c : {&a, &b}) {
        const auto stored = c->socket->WaitForMatchMessage("resultPending");
        ASSERT_TRUE(stored);
        EXPECT_EQ((*stored)["resultPending"], false);
        const auto lose = c->socket->WaitForMatchMessage("playerLose");
        ASSERT_TRUE(lose);
        EXPECT_EQ((*lose)["playerLose"], mover.player.userId);
        EXPECT_TRUE(c->socket->WaitForMatchMessage("leaderboardScore"));
    }
    EXPECT_EQ(OnlineRecord("rookie", mover.player.userId), (nlohmann::json{{"wins", 0}, {"draws", 0}, {"defeats", 1}}));
    const auto board = Call("GET", "/v2/leaderboard/rookie?limit=25", a.player).Json();
    EXPECT_EQ(board["records"].size(), 2u);
}

TEST_F(MatchOnAFullDisk, AKeptResultOutlivesBothPlayersLeavingAndAStopLogsItInFull) {
    ServerLogCapture log;
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    const int loser = RunOutTheClockOnAFullDisk(a, b, "random");
    ASSERT_GE(loser, 0);
    ASSERT_TRUE(a.socket->WaitForMatchMessage("resultPending"));
    const std::string matchId = a.matchId;
    a.socket->Close();
    b.socket->Close();
    ASSERT_TRUE(log.WaitFor(": " + a.player.userId + " left"));
    ASSERT_TRUE(log.WaitFor(": " + b.player.userId + " left"));
    // The match keeps the result although nobody is left in it, and tries again.
    clock->Advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(log.WaitFor("results could not be written", 2));
    EXPECT_TRUE(server->Matches().Find(matchId));
    server->Stop();
    bool said = false;
    for (const auto& message : log.Messages())
        said = said || (message.find("lost result:") != std::string::npos &&
                        message.find(a.player.userId + "=") != std::string::npos &&
                        message.find(b.player.userId + "=") != std::string::npos);
    EXPECT_TRUE(said) << "the stop did not log the kept result in full";
}

// a joins and leaves again before b arrives.
bool LeaveBeforeTheStart(MatchClient& a) {
    const std::string cid = a.NextCid();
    a.socket->Send({{"cid", cid}, {"match_leave", {{"match_id", a.matchId}}}});
    return a.socket->WaitForCid(cid).has_value();
}

TEST_F(MatchWithShortClocks, APlayerWhoJoinsAndLeavesBeforeTheStartIsTheOneWhoLoses) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    const nlohmann::json payload = {{"gameType", "random"}, {"deck", 100}, {"mmr", 1}};
    ASSERT_NE(PairAndJoin(a, b, payload, payload, [&] { return LeaveBeforeTheStart(a); }), "");
    b.Sync();
    clock->Advance(std::chrono::milliseconds(200));  // the join deadline
    const auto lose = b.socket->WaitForMatchMessage("playerLose");
    ASSERT_TRUE(lose);
    EXPECT_EQ((*lose)["playerLose"], a.player.userId);
    EXPECT_FALSE(OnlineRecord("random", b.player.userId));  // ended before the start: counted for nobody
}

TEST_F(MatchWithShortClocks, WhenNeitherPlayerIsThereAtTheStartNobodyIsNamed) {
    ServerLogCapture log;
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    const nlohmann::json payload = {{"gameType", "random"}, {"deck", 100}, {"mmr", 1}};
    std::string matchId;
    ASSERT_NE(PairAndJoin(a, b, payload, payload,
                          [&] {
                              matchId = a.matchId;
                              return LeaveBeforeTheStart(a) && false;  // b never joins
                          }),
              "");
    clock->Advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(log.WaitFor("neither player is there"));
    a.Sync();
    b.Sync();
    EXPECT_FALSE(a.socket->HasMatchMessage("playerLose"));
    EXPECT_FALSE(b.socket->HasMatchMessage("playerLose"));
    EXPECT_FALSE(server->Matches().Find(matchId));
}

TEST_F(MatchWithShortClocks, WhenBothPlayersAreAwayTheFirstToLeaveDoesNotDecideTheWinner) {
    ServerLogCapture log;
    MatchClient a = Client("anna", 90, 110);
    MatchClient b = Client("ben", 90, 110);
    ASSERT_GE(Open(a, b, "rookie"), 0);
    const std::string matchId = a.matchId;
    a.socket->Close();
    ASSERT_TRUE(log.WaitFor(a.player.userId + " left, grace period started"));
    b.socket->Close();
    ASSERT_TRUE(log.WaitFor(b.player.userId + " left, grace period started"));
    clock->Advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(log.WaitFor("both players are away"));
    EXPECT_FALSE(OnlineRecord("rookie", a.player.userId));
    EXPECT_FALSE(OnlineRecord("rookie", b.player.userId));
    EXPECT_FALSE(server->Matches().Find(matchId));
}

class MatchWithShortLinger : public MatchWithShortClocks {
    void Configure(ServerConfig& config) override {
        MatchWithShortClocks::Configure(config);
        config.matchLingerMs = 100;
    }
};

TEST_F(MatchWithShortLinger, AFinishedMatchThatClosesLeavesTheNextMatchOnTheSameSocketBound) {
    MatchClient a = Client("anna", 0, 1000);
    MatchClient b = Client("ben", 0, 1000);
    ASSERT_GE(Open(a, b, "random"), 0);
    for (int tick = 1; tick <= 3 && !a.socket->HasMatchMessage("playerLose"); ++tick) {
        clock->Advance(std::chrono::milliseconds(100));
        a.Sync();
    }
    ASSERT_TRUE(a.socket->WaitForMatchMessage("playerLose"));
    ASSERT_TRUE(b.socket->WaitForMatchMessage("playerLose"));
    const std::string finished = a.matchId;
    a.socket->TakeAll();
    b.socket->TakeAll();
    // The same sockets play again while the finished match still lingers; then it closes.
    ASSERT_GE(Open(a, b, "random"), 0);
    ASSERT_NE(a.matchId, finished);
    clock->Advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(clock->WaitUntilHandedTimersRan());
    ASSERT_FALSE(server->Matches().Find(finished));
    ASSERT_TRUE(server->Matches().Find(a.matchId));
    // ben vanishes: his socket is still bound to the running match, which tells anna.
    b.socket->Close();
    const auto left = a.socket->WaitFor([&](const nlohmann::json& f) {
        return f.contains("match_presence_event") && f["match_presence_event"].value("match_id", "") == a.matchId &&
               f["match_presence_event"].contains("leaves");
    });
    EXPECT_TRUE(left) << "the disconnect was not noticed";
}

class MatchWithLongGrace : public Match {
    void Configure(ServerConfig& config) override {
        config.turnClockMs = 5'000;
        config.clockTickMs = 5'000;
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
    clock->Advance(std::chrono::milliseconds(800));  // twice the grace, still short of a tick
    MatchClient& mover = first == 0 ? a : b;
    MatchClient& waiter = first == 0 ? b : a;
    mover.PlaceNext(0);
    EXPECT_TRUE(waiter.socket->WaitForMatchMessage("gameField"));
    // The next turn's clock reaches both; a loss from the grace would have come before it.
    const auto nextTurn = a.socket->NextMatchMessage();
    ASSERT_TRUE(nextTurn);
    EXPECT_TRUE(nextTurn->contains("remainingTime")) << nextTurn->dump();
    EXPECT_FALSE(a.socket->HasMatchMessage("playerLose"));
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
    EXPECT_TRUE(stranger.socket->WaitClosed());
    stopper.join();
    EXPECT_EQ(server->Matches().Count(), 0u);
    EXPECT_FALSE(OnlineRecord("random", a.player.userId));
    EXPECT_FALSE(OnlineRecord("random", b.player.userId));
}

}  // namespace
}  // namespace arvolt::test
