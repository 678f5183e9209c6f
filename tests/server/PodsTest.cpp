// Two pods on one PostgreSQL database (skipped without the test PostgreSQL): an account made on one signs in on
// the other, storage written through one is read through the other, a logout on one holds on the other at once,
// and failed sign-ins count on both; players searching on different pods meet in one match on one of their pods,
// the less busy one, and a pod that falls silent gives back the pairs it was to host.
#include "FailingStorage.h"
#include "MatchFlow.h"
#include "server/core/ServerLog.h"
#include "server/match/MatchManager.h"
#include "server/matchmaking/MatchmakingManager.h"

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
        other.podPath = "/pod-b";
        std::string error;
        podB = GameServer::Start(other, std::make_shared<FixedVerifier>(), error, clock, nullptr, WrapPodB());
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
        settings.podPath = "/pod-a";
    }

    virtual GameServer::StorageWrapper WrapPodB() { return nullptr; }

    std::unique_ptr<GameServer> podB;

    GameServer& PodAt(const std::string& path) { return path == "/pod-b" ? *podB : *server; }

    // A player with a rookie deck whose socket is on the pod at `path`.
    MatchClient Searcher(const std::string& name, const std::string& path) {
        MatchClient client;
        client.player = SignUp(name);
        GiveDeck(client.player, 90, 110);
        client.deck = DeckWithin(90, 110);
        client.socket = TestSocket::Open(PodAt(path).Port(), client.player.token, true, path);
        EXPECT_TRUE(client.socket);
        return client;
    }

    // Takes the pairing's stream message and follows it as the game client does: onto the pod it names (a new
    // socket there when that is not the current one), into the standard matchmaker and into the match.
    // Returns the pod's path, "" when a step failed.
    static std::string Follow(MatchClient& client, const std::string& currentPath,
                              const std::function<GameServer&(const std::string&)>& podAt) {
        const auto stream = client.socket->WaitFor([](const nlohmann::json& f) { return f.contains("stream_data"); });
        EXPECT_TRUE(stream) << client.player.username << " got no stream message";
        if (!stream) return "";
        EXPECT_EQ((*stream)["stream_data"]["stream"]["subject"], client.player.userId);
        const auto message = nlohmann::json::parse((*stream)["stream_data"]["data"].get<std::string>());
        const std::string path = message["connection"];
        client.matchId = message["matchID"];
        EXPECT_TRUE(path == "/pod-a" || path == "/pod-b") << path;
        if (path != currentPath) {
            client.socket->Close();
            client.socket = TestSocket::Open(podAt(path).Port(), client.player.token, true, path);
            EXPECT_TRUE(client.socket);
            if (!client.socket) return "";
        }
        const std::string c = client.NextCid();
        client.socket->Send({{"cid", c},
                             {"matchmaker_add",
                              {{"min_count", 2},
                               {"max_count", 2},
                               {"query", "+properties.openMatchID:" + client.matchId},
                               {"string_properties", {{"openMatchID", client.matchId}, {"gameType", "rookie"}}}}}});
        const auto ticket = client.socket->WaitForCid(c);
        EXPECT_TRUE(ticket && ticket->contains("matchmaker_ticket")) << (ticket ? ticket->dump() : "no reply");
        return ticket && ticket->contains("matchmaker_ticket") ? path : "";
    }

    static bool Join(MatchClient& client) {
        const auto matched =
            client.socket->WaitFor([](const nlohmann::json& f) { return f.contains("matchmaker_matched"); });
        EXPECT_TRUE(matched) << client.player.username << " was not matched";
        if (!matched) return false;
        const std::string c = client.NextCid();
        client.socket->Send({{"cid", c}, {"match_join", {{"token", (*matched)["matchmaker_matched"]["token"]}}}});
        const auto joined = client.socket->WaitForCid(c);
        EXPECT_TRUE(joined && joined->contains("match")) << (joined ? joined->dump() : "no reply");
        return joined && joined->contains("match") && (*joined)["match"]["match_id"] == client.matchId;
    }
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

TEST_F(TwoPods, PlayersOnDifferentPodsMeetInOneMatchOnOnePodWhichOutlivesTheOther) {
    ServerLogCapture log;
    MatchClient anna = Searcher("anna", "/pod-a");
    MatchClient ben = Searcher("ben", "/pod-b");
    const std::string search = R"({"gameType":"rookie","rank":0})";
    ASSERT_TRUE(anna.Rpc("matchmaker-add", search).contains("rpc"));
    ASSERT_TRUE(ben.Rpc("matchmaker-add", search).contains("rpc"));
    const auto podAt = [this](const std::string& path) -> GameServer& { return PodAt(path); };
    const std::string hostA = Follow(anna, "/pod-a", podAt);
    const std::string hostB = Follow(ben, "/pod-b", podAt);
    ASSERT_NE(hostA, "");
    ASSERT_EQ(hostA, hostB);  // both were sent to the one pod that hosts their match
    ASSERT_EQ(anna.matchId, ben.matchId);
    ASSERT_TRUE(Join(anna));
    ASSERT_TRUE(Join(ben));
    GameServer& host = PodAt(hostA);
    const std::string otherPath = hostA == "/pod-a" ? "/pod-b" : "/pod-a";
    EXPECT_EQ(host.Matches().Count(), 1u);
    EXPECT_EQ(PodAt(otherPath).Matches().Count(), 0u);
    EXPECT_EQ(host.Pairing().Waiting() + PodAt(otherPath).Pairing().Waiting(), 0u);

    int first = -1;
    for (MatchClient* c : {&anna, &ben}) {
        const auto start = c->socket->WaitForMatchMessage("playerStart");
        ASSERT_TRUE(start);
        first = (*start)["playerStart"] == anna.player.userId ? 0 : 1;
    }
    // The pod that does not host the match goes away; the match plays on where it runs.
    if (otherPath == "/pod-b") {
        podB->Stop();
    } else {
        server->Stop();
    }
    MatchClient* seats[2] = {&anna, &ben};
    for (int field = 0; field < 16; ++field) {
        MatchClient& mover = *seats[(first + field) % 2];
        MatchClient& waiter = *seats[(first + field + 1) % 2];
        mover.PlaceNext(field);
        const auto relayed = waiter.socket->WaitForMatchMessage("gameField");
        ASSERT_TRUE(relayed) << "placement " << field << " not relayed";
        EXPECT_EQ((*relayed)["gameField"], field);
    }
    const auto scoreA = anna.socket->WaitForMatchMessage("leaderboardScore");
    const auto scoreB = ben.socket->WaitForMatchMessage("leaderboardScore");
    ASSERT_TRUE(scoreA && scoreB);
    EXPECT_EQ((*scoreA)["leaderboardScore"].get<int64_t>() + (*scoreB)["leaderboardScore"].get<int64_t>(), 2000);
    // One result: one record each on the shared leaderboard, one finished match in each player's record.
    const auto board = HttpCall(host.Port(), "GET", "/v2/leaderboard/rookie?limit=25", Bearer(anna.player.token)).Json();
    ASSERT_EQ(board["records"].size(), 2u) << board.dump();
    for (const auto& record : board["records"]) EXPECT_EQ(record["num_score"], 1) << record.dump();
    for (const MatchClient* c : {&anna, &ben}) {
        const auto object = host.Storage().ReadObject("users.online.rookie", c->player.userId, c->player.userId);
        ASSERT_TRUE(object);
        const auto record = nlohmann::json::parse(object->value);
        EXPECT_EQ(record["wins"].get<int>() + record["draws"].get<int>() + record["defeats"].get<int>(), 1);
    }
    EXPECT_EQ(log.Count("Paired "), 1u);
    EXPECT_EQ(log.Count(" through pod "), 1u);  // the player on the other pod heard of the match through it
}

TEST_F(TwoPods, APodThatStopsTakesOnlyItsOwnMatchAndTheOtherPodPairsOn) {
    MatchClient anna = Searcher("anna", "/pod-a");
    MatchClient ben = Searcher("ben", "/pod-b");
    const std::string search = R"({"gameType":"rookie","rank":0})";
    ASSERT_TRUE(anna.Rpc("matchmaker-add", search).contains("rpc"));
    ASSERT_TRUE(ben.Rpc("matchmaker-add", search).contains("rpc"));
    const auto podAt = [this](const std::string& path) -> GameServer& { return PodAt(path); };
    const std::string host = Follow(anna, "/pod-a", podAt);
    ASSERT_EQ(Follow(ben, "/pod-b", podAt), host);
    ASSERT_TRUE(Join(anna));
    ASSERT_TRUE(Join(ben));
    const std::string otherPath = host == "/pod-a" ? "/pod-b" : "/pod-a";
    GameServer& other = PodAt(otherPath);
    // Two more players, signed up now; they connect to the pod that is left once the host is gone.
    MatchClient carl;
    MatchClient dora;
    for (auto [c, name] : {std::pair{&carl, "carl"}, std::pair{&dora, "dora"}}) {
        c->player = SignUp(name);
        GiveDeck(c->player, 90, 110);
        c->deck = DeckWithin(90, 110);
    }

    // The host goes: its players' sockets go with it, and their match ends without a result.
    if (host == "/pod-b") {
        podB->Stop();
    } else {
        server->Stop();
    }
    EXPECT_TRUE(anna.socket->WaitClosed());
    EXPECT_TRUE(ben.socket->WaitClosed());
    EXPECT_FALSE(other.Storage().ReadObject("users.online.rookie", anna.player.userId, anna.player.userId));

    // The pairing turn moves to the pod that is left: two new searches there meet in a match it hosts.
    for (MatchClient* c : {&carl, &dora}) {
        c->socket = TestSocket::Open(other.Port(), c->player.token, true, otherPath);
        ASSERT_TRUE(c->socket);
        ASSERT_TRUE(c->Rpc("matchmaker-add", search).contains("rpc"));
    }
    EXPECT_EQ(Follow(carl, otherPath, podAt), otherPath);
    EXPECT_EQ(Follow(dora, otherPath, podAt), otherPath);
    EXPECT_EQ(carl.matchId, dora.matchId);
    EXPECT_NE(carl.matchId, anna.matchId);
    EXPECT_TRUE(Join(carl));
    EXPECT_TRUE(Join(dora));
    EXPECT_EQ(other.Matches().Count(), 1u);
}

TEST_F(TwoPods, MatchesAreHostedOnBothPods) {
    ServerLogCapture log;
    const std::string search = R"({"gameType":"rookie","rank":0})";
    const auto podAt = [this](const std::string& path) -> GameServer& { return PodAt(path); };
    // Each pair has a player on each pod; the first pair's tie goes to the older search's pod, A.
    MatchClient anna = Searcher("anna", "/pod-a");
    MatchClient ben = Searcher("ben", "/pod-b");
    ASSERT_TRUE(anna.Rpc("matchmaker-add", search).contains("rpc"));
    ASSERT_TRUE(ben.Rpc("matchmaker-add", search).contains("rpc"));
    ASSERT_EQ(Follow(anna, "/pod-a", podAt), "/pod-a");
    ASSERT_EQ(Follow(ben, "/pod-b", podAt), "/pod-a");
    ASSERT_TRUE(Join(anna));
    ASSERT_TRUE(Join(ben));
    // The second pair searches in the same order, but A runs a match now and B none: B hosts it.
    MatchClient carl = Searcher("carl", "/pod-a");
    MatchClient dora = Searcher("dora", "/pod-b");
    ASSERT_TRUE(carl.Rpc("matchmaker-add", search).contains("rpc"));
    ASSERT_TRUE(dora.Rpc("matchmaker-add", search).contains("rpc"));
    EXPECT_EQ(Follow(carl, "/pod-a", podAt), "/pod-b");
    EXPECT_EQ(Follow(dora, "/pod-b", podAt), "/pod-b");
    EXPECT_EQ(carl.matchId, dora.matchId);
    EXPECT_NE(carl.matchId, anna.matchId);
    EXPECT_TRUE(Join(carl));
    EXPECT_TRUE(Join(dora));
    EXPECT_EQ(server->Matches().Count(), 1u);
    EXPECT_EQ(podB->Matches().Count(), 1u);
    EXPECT_TRUE(log.Contains("Gave the match of " + anna.player.userId + " and " + ben.player.userId + " to pod " +
                             server->Pairing().PodId()));
    EXPECT_TRUE(log.Contains("Gave the match of " + carl.player.userId + " and " + dora.player.userId + " to pod " +
                             podB->Pairing().PodId()));
}

class TwoPodsWithSignInLimits : public TwoPods {
protected:
    void Configure(ServerConfig& settings) override {
        TwoPods::Configure(settings);
        settings.signInFailuresPerAccount = 3;
        settings.signInFailuresPerAddress = 5;
    }
};

TEST_F(TwoPodsWithSignInLimits, FailedSignInsAddUpOverThePods) {
    ServerLogCapture log;
    SignUp("alice");
    SignUp("bob");
    SignUp("carol");
    const std::string refused = R"({"code":16,"message":"Invalid credentials."})";
    const auto signIn = [](uint16_t port, const std::string& name, const std::string& password) {
        return HttpCall(port, "POST", "/v2/account/authenticate/email?create=false", BasicAuth("defaultkey"),
                        nlohmann::json{{"email", name + "@example.com"}, {"password", password}}.dump());
    };
    const uint16_t a = Port();
    const uint16_t b = podB->Port();
    // Three wrong passwords spread over the two pods reach the account's limit on both.
    EXPECT_EQ(signIn(a, "alice", "wrong-password").body, refused);
    EXPECT_EQ(signIn(b, "alice", "wrong-password").body, refused);
    EXPECT_EQ(signIn(a, "alice", "wrong-password").body, refused);
    for (const uint16_t port : {b, a}) {
        const auto locked = signIn(port, "alice", "password123");
        EXPECT_EQ(locked.status, 401) << port;
        EXPECT_EQ(locked.body, refused) << port;
    }
    EXPECT_EQ(log.Count("Sign-in for email:alice@example.com from 127.0.0.1 refused: too many failed sign-ins"), 2u);
    // The address's five, spread the same way, hold on both pods too.
    EXPECT_EQ(signIn(b, "bob", "password123").status, 200);
    EXPECT_EQ(signIn(b, "bob", "wrong-password").status, 401);
    EXPECT_EQ(signIn(a, "nobody", "wrong-password").status, 404);  // probing counts too
    EXPECT_EQ(signIn(b, "carol", "password123").body, refused);
    EXPECT_EQ(signIn(a, "carol", "password123").body, refused);
}

// Pod B's database refuses its writes once the test says so: B no longer beats, takes no turn and takes no pairs,
// as a pod that hung or lost its database; A counts it dead after a short time-out.
class TwoPodsOneFallingSilent : public TwoPods {
protected:
    // Well above the 50 ms between passes, and above what a turn can take on one core shared with seven other tests
    // and the database: B must still count as alive when the pair is given, only then fall silent.
    static constexpr int64_t POD_TIMEOUT_MS = 5'000;
    void Configure(ServerConfig& settings) override {
        TwoPods::Configure(settings);
        settings.podTimeoutMs = POD_TIMEOUT_MS;
    }
    GameServer::StorageWrapper WrapPodB() override {
        return [this](std::unique_ptr<StorageBackend> inner) -> std::unique_ptr<StorageBackend> {
            auto failing = std::make_unique<FailingStorage>(std::move(inner));
            diskB = failing.get();
            return failing;
        };
    }
    FailingStorage* diskB = nullptr;
};

TEST_F(TwoPodsOneFallingSilent, APairGivenToAPodThatFallsSilentComesBackAndPairsOnTheLivePod) {
    ServerLogCapture log;
    const std::string search = R"({"gameType":"rookie","rank":0})";
    // Everyone signs up first, so little time passes between B's last heartbeat and the pairing.
    MatchClient ben = Searcher("ben", "/pod-b");
    MatchClient anna = Searcher("anna", "/pod-a");
    MatchClient carl = Searcher("carl", "/pod-a");
    ASSERT_TRUE(ben.Rpc("matchmaker-add", search).contains("rpc"));
    ASSERT_TRUE(diskB);
    diskB->full = true;
    // Ben's search is the older one and both pods are idle: the pair goes to B, which never takes it.
    ASSERT_TRUE(anna.Rpc("matchmaker-add", search).contains("rpc"));
    ASSERT_TRUE(log.WaitFor("Gave the match of " + ben.player.userId + " and " + anna.player.userId + " to pod " +
                            podB->Pairing().PodId()));
    EXPECT_TRUE(log.WaitFor("Pairing pass failed: " + std::string(FailingStorage::FULL_MESSAGE)));
    // Once B counts as dead, Anna's search is free again and meets Carl's in a match on A.
    ASSERT_TRUE(carl.Rpc("matchmaker-add", search).contains("rpc"));
    const auto podAt = [this](const std::string& path) -> GameServer& { return PodAt(path); };
    EXPECT_EQ(Follow(anna, "/pod-a", podAt), "/pod-a");
    EXPECT_EQ(Follow(carl, "/pod-a", podAt), "/pod-a");
    EXPECT_EQ(anna.matchId, carl.matchId);
    EXPECT_TRUE(Join(anna));
    EXPECT_TRUE(Join(carl));
    EXPECT_EQ(server->Matches().Count(), 1u);
    EXPECT_EQ(podB->Matches().Count(), 0u);
    EXPECT_TRUE(log.Contains("Gave the match of " + anna.player.userId + " and " + carl.player.userId + " to pod " +
                             server->Pairing().PodId()));
    EXPECT_TRUE(ben.socket->Sync());
    EXPECT_FALSE(ben.socket->Has([](const nlohmann::json& f) { return f.contains("stream_data"); }));
    EXPECT_GT(diskB->refusedWrites.load(), 0);
}

}  // namespace
}  // namespace arvolt::test
