// Broken and hostile server answers: each gives the caller a clear error, never a crash, and never an answer
// the profile could mistake for an empty save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "HostilePeer.h"
#include "NetTestSupport.h"
#include "online/MemorySecureStore.h"
#include "online/NakamaManager.h"
#include "online/net/Base64.h"
#include "online/net/NakamaSocket.h"
#include "shell/Prefs.h"

namespace arvolt::test {
namespace {

// The limits are small so that each broken case ends quickly and the oversized ones really exceed
// them. The 200 KiB body used below is over the 64 KiB HTTP limit, the 64 KiB socket message is
// over the 16 KiB one, and a silent server costs 300 ms. Raising a limit here means raising those
// sizes too.
NetOptions ShortOptions() {
    NetOptions options;
    options.connectTimeout = std::chrono::milliseconds(2'000);
    options.answerTimeout = std::chrono::milliseconds(300);
    options.maxHttpBody = 64 * 1024;
    options.maxSocketMessage = 16 * 1024;
    return options;
}

// The false asks for an existing account and not a new one, so whatever comes back is judged
// purely as a sign-in answer.
NetResult<NakamaSession> SignIn(NakamaClient& client) {
    return Await<NakamaSession>(client, [&](auto done) {
        client.AuthenticateEmail("x@example.com", "password123", false, std::nullopt, done);
    });
}

TEST(HostileAnswers, HttpAnswersThatCannotBeUsedGiveClearErrors) {
    struct Case {
        const char* name;
        HostilePeer::Answer answer;
        const char* expected;  // part of the error text
    };
    // Answer's fields are filled in order: status, body, closeWithoutAnswer, neverAnswer. So {200,
    // "", true} drops the connection, while {200, "", false, true} holds it open in silence until
    // the client's 300 ms answer timeout passes.
    const std::vector<Case> cases = {
        {"malformed JSON", {200, "{\"token\": "}, "not a JSON object"},
         {"a JSON array", {200, "[1,2,3]"}, "not a JSON object"},
         {"no token", {200, R"({"refresh_token":"x"})"}, "no readable session"},
         {"a token that is no session", {200, R"({"token":"abc.def.ghi"})"}, "no readable session"},
         {"an error without a body", {502, ""}, "the server answered 502"},
         {"an error in a foreign shape", {500, "<html>oops</html>"}, "the server answered 500"},
         {"an oversized body", {200, std::string(200 * 1024, ' ')}, "waiting for the answer"},
         {"a connection closed without an answer", {200, "", true}, "waiting for the answer"},
         {"no answer at all", {200, "", false, true}, "timed out"},
    };
    for (const Case& c : cases) {
        HostilePeer peer;
        // The handler ignores the request, so it accepts whatever arguments the peer passes. It
        // runs on the peer's thread and refers to c, which outlives the peer because both end with
        // the same loop round, the peer first.
        peer.http = [&](auto&&...) { return c.answer; };
        NakamaClient client(peer.Address(), ShortOptions());
        const auto result = SignIn(client);
        // This has to be an ASSERT, since the next line reads the error, which means nothing for a
        // sign-in that succeeded.
        ASSERT_FALSE(result.Ok()) << c.name;
        EXPECT_NE(result.error.ToString().find(c.expected), std::string::npos) << c.name << ": " << result.error.ToString();
    }
}

// Signs in properly through the manager first, so that the storage reads that follow fail because
// of their answers and not for want of a session.
TEST(HostileAnswers, MalformedStorageAnswersNeverReadAsAnEmptyProfile) {
    HostilePeer peer;
    const std::string token = TokenFor("u-1");
    // The handler below captures this by reference and reads it on the peer's thread. The test
    // changes it just before it issues a read and waits for that read to finish before changing it
    // again.
    std::string storageAnswer;
    peer.http = [&](const std::string&, const std::string& target, const std::string&) -> HostilePeer::Answer {
        // The comparison is by prefix, because the authenticate path goes on with the kind of
        // sign-in and may carry a query. The two paths below must match exactly.
        if (target.rfind("/v2/account/authenticate", 0) == 0) return {200, nlohmann::json{{"token", token}}.dump()};
        if (target == "/v2/account") return {200, R"({"user":{"id":"u-1","username":"peer"}})"};
        if (target == "/v2/storage") return {200, storageAnswer};
        return {404, R"({"code":5,"message":"Not Found"})"};
    };
    Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
    NakamaManager::ResetInstanceForTest();
    NakamaManager online;
    online.secureStore = std::make_shared<MemorySecureStore>();
    const ServerAddress address = peer.Address();
    online.serverConfig = NakamaServerConfig{"http", address.host, address.port, "ZGVmYXVsdGtleQ=="};
    online.netOptions = ShortOptions();
    online.Load();
    online.LoginWithEmail("x@example.com", "password123", false);
    // Stands in for the game's frame loop: Tick moves the manager on, then the wait lets network
    // work arrive. With 100 rounds of up to 100 ms, a condition that does not come true gives up
    // after about ten seconds. The client pointer is checked on each round because the manager may
    // not hold one.
    const auto frames = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i) {
            online.Tick();
            if (online.client) online.client->WaitForWork(std::chrono::milliseconds(100));
        }
        return done();
    };
    ASSERT_TRUE(frames([&] { return online.IsUserLoggedIn() && online.IsReady(); }));

    // The three answers break at different depths: an object whose objects field is a number, text
    // that is no JSON, and valid JSON whose top level is an array.
    for (const std::string& answer : {std::string("{\"objects\": 7}"), std::string("not json"), std::string("[]")}) {
        storageAnswer = answer;
        bool answered = false;
        // Starts as a present but empty list, the very result that must not come back. The check
        // below therefore passes only if the callback replaced it with no value; an untouched
        // variable would fail.
        std::optional<std::vector<IProfileCloud::StorageObject>> read = std::vector<IProfileCloud::StorageObject>{};
        std::string error;
        online.ReadUserCollections({"users.money"}, [&](auto objects, std::string why) {
            read = std::move(objects);
            error = why;
            answered = true;
        });
        ASSERT_TRUE(frames([&] { return answered; })) << answer;
        EXPECT_FALSE(read) << answer << ": a broken answer must not look like an empty profile";
        EXPECT_FALSE(error.empty()) << answer;
    }
    EXPECT_TRUE(online.IsUserLoggedIn()) << "broken answers keep the sign-in";
    NakamaManager::ResetInstanceForTest();
}

// The stored token has a readable form, so the restore goes as far as asking the server for the
// account, and it is the server's 401 that ends it.
TEST(HostileAnswers, AnExpiredOrRevokedTokenAtRestoreFallsBackAndForgetsTheToken) {
    HostilePeer peer;
    peer.http = [&](const std::string&, const std::string& target, const std::string&) -> HostilePeer::Answer {
        if (target == "/v2/account") return {401, R"({"code":16,"message":"Auth token invalid"})"};
        return {404, R"({"code":5,"message":"Not Found"})"};
    };
    Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
    NakamaManager::ResetInstanceForTest();
    // The test keeps its own shared pointer, so it can look into the store after the manager has
    // worked on it.
    auto store = std::make_shared<MemorySecureStore>();
    store->Set(NakamaManager::NAKAMA_TOKEN, TokenFor("u-2"));
    NakamaManager online;
    std::vector<std::string> failures;
    // Subscribed before Load, so a failure reported at any point of the restore is recorded.
    online.onAuthFailed += [&](std::string error) { failures.push_back(error); };
    online.secureStore = store;
    const ServerAddress address = peer.Address();
    online.serverConfig = NakamaServerConfig{"http", address.host, address.port, "ZGVmYXVsdGtleQ=="};
    online.netOptions = ShortOptions();
    online.Load();
    // Waits for IsReady and not for a login: a refused token must still leave the manager ready,
    // just signed out.
    for (int i = 0; i < 100 && !online.IsReady(); ++i) {
        online.Tick();
        if (online.client) online.client->WaitForWork(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(online.IsReady());
    EXPECT_FALSE(online.IsUserLoggedIn());
    // Comparing the whole list also proves that the failure is reported once. The text is the
    // server's message followed by the HTTP status in brackets.
    EXPECT_EQ(failures, (std::vector<std::string>{"Auth token invalid (401)"}));
    // An absent entry and an empty one both pass, as value_or turns the first into the second.
    EXPECT_EQ(store->Get(NakamaManager::NAKAMA_TOKEN).value_or(""), "") << "the next start signs in again";
    NakamaManager::ResetInstanceForTest();
}

// Bundles a client, a socket and a record of what the socket reports. The handlers are set in the
// constructor, before Connect can run, so early events are not lost. They capture this, so a
// SocketRun must stay where it was built. The client is declared before the socket because the
// socket is constructed from it, and so it is also destroyed after it.
struct SocketRun {
    explicit SocketRun(const ServerAddress& address) : client(address, ShortOptions()), socket(client) {
        socket.onError = [this](NetError error) { errors.push_back(error.message); };
        socket.onDisconnect = [this](std::string reason) { disconnects.push_back(reason); };
        socket.onMatchState = [this](MatchState state) { states.push_back(state); };
        session.authToken = TokenFor("u-3");
    }
    bool Connect() {
        return Await<NetNothing>(client, [&](auto done) { socket.Connect(session, true, done); }).Ok();
    }
    NakamaClient client;
    NakamaSocket socket;
    NakamaSession session;
    std::vector<std::string> errors;
    std::vector<std::string> disconnects;
    std::vector<MatchState> states;
};

TEST(HostileAnswers, UnreadableAndUnknownEnvelopesAreSkippedAndLaterOnesStillWork) {
    HostilePeer peer;
    // The order of the script matters: four bad envelopes go first and the good one last, so its
    // arrival shows that the client got past the others.
    peer.webSocket = [](HostilePeer::Socket& side) {
        side.Send("{not json");
        side.Send(R"({"no_such_message":{}})");
        side.Send(R"({"match_data":{"match_id":"m.","op_code":"2","data":"%%%"}})");  // data that is no base64
        side.Send(R"({"match_data":"not an object"})");
        side.Send(R"({"match_data":{"match_id":"m.","op_code":"2","data":"eyJhIjoxfQ=="}})");
        // Answers the first request with a reply that lacks its message, the second properly.
        const auto first = side.Read();
        // The reply repeats the request's cid, by which the client finds the waiting call, but has
        // no rpc part. That call must fail alone, leaving the connection open for the second one.
        side.Send(nlohmann::json{{"cid", nlohmann::json::parse(*first)["cid"]}}.dump());
        const auto second = side.Read();
        side.Send(nlohmann::json{{"cid", nlohmann::json::parse(*second)["cid"]}, {"rpc", {{"id", "x"}, {"payload", "ok"}}}}
                      .dump());
    };
    SocketRun run(peer.Address());
    ASSERT_TRUE(run.Connect());
    // Messages arrive in the order they were sent, so once a match state is recorded the four bad
    // envelopes have been handled and the error list can be compared.
    ASSERT_TRUE(PollUntil(run.client, [&] { return !run.states.empty(); }));
    // The text that is no JSON and the message that is no object; the unknown one and the bad data are skipped.
    EXPECT_EQ(run.errors, (std::vector<std::string>(2, "the server sent a message that could not be read")));
    // One state and not two: the envelope with the data "%%%" must not reach the handler, not even
    // with empty data.
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0].data, R"({"a":1})");
    auto broken = Await<std::string>(run.client, [&](auto done) { run.socket.Rpc("x", "", done); });
    ASSERT_FALSE(broken.Ok());
    EXPECT_EQ(broken.error.message, "the server's RPC answer is malformed");
    auto fine = Await<std::string>(run.client, [&](auto done) { run.socket.Rpc("x", "", done); });
    ASSERT_TRUE(fine.Ok()) << fine.error.ToString();
    EXPECT_EQ(*fine.value, "ok");
    EXPECT_TRUE(run.socket.IsConnected());
}

TEST(HostileAnswers, AnOversizedMessageEndsTheConnectionWithAReason) {
    HostilePeer peer;
    // 64 KiB against the 16 KiB limit from ShortOptions. The content does not matter, as the size
    // alone ends the connection.
    peer.webSocket = [](HostilePeer::Socket& side) { side.Send(std::string(64 * 1024, 'x')); };
    SocketRun run(peer.Address());
    ASSERT_TRUE(run.Connect());
    ASSERT_TRUE(PollUntil(run.client, [&] { return !run.disconnects.empty(); }));
    EXPECT_EQ(run.disconnects[0], "realtime socket: message too big");
    EXPECT_FALSE(run.socket.IsConnected());
}

TEST(HostileAnswers, AClosedSocketFailsTheWaitingRequestAndRaisesDisconnect) {
    HostilePeer peer;
    peer.webSocket = [](HostilePeer::Socket& side) {
        // Waiting for the request first makes sure that the connection drops while the call is
        // pending. Closing at once could make the call fail for being made on a closed socket
        // instead.
        side.Read();  // the request, never answered
        side.Close();
    };
    SocketRun run(peer.Address());
    ASSERT_TRUE(run.Connect());
    auto result = Await<std::string>(run.client, [&](auto done) { run.socket.Rpc("x", "", done); });
    ASSERT_FALSE(result.Ok());
    EXPECT_FALSE(result.error.message.empty());
    // The failed call and the disconnect event are separate reports, and the second may still be
    // queued when Await returns, so it is polled for.
    ASSERT_TRUE(PollUntil(run.client, [&] { return !run.disconnects.empty(); }));
    EXPECT_FALSE(run.disconnects[0].empty());
}

TEST(HostileAnswers, AServerThatStopsAnsweringPingsIsDroppedAfterTwoKeepAliveIntervals) {
    HostilePeer peer;
    // The upgrade has already been accepted when this runs, so Connect succeeds and the silence
    // begins afterwards.
    peer.webSocket = [](HostilePeer::Socket& side) { side.Silence(); };
    // Builds its own client and socket because SocketRun uses ShortOptions unchanged, and this
    // test needs a keep-alive of 100 ms. Two intervals then pass in about 200 ms.
    NetOptions options = ShortOptions();
    options.keepAlive = std::chrono::milliseconds(100);
    NakamaClient client(peer.Address(), options);
    NakamaSocket socket(client);
    std::vector<std::string> disconnects;
    socket.onDisconnect = [&](std::string reason) { disconnects.push_back(reason); };
    NakamaSession session;
    session.authToken = TokenFor("u-4");
    ASSERT_TRUE(Await<NetNothing>(client, [&](auto done) { socket.Connect(session, true, done); }).Ok());
    ASSERT_TRUE(PollUntil(client, [&] { return !disconnects.empty(); }));
    EXPECT_EQ(disconnects[0], "realtime socket: the server stopped answering");
}

TEST(HostileAnswers, ARequestTheServerNeverAnswersTimesOutOnTheClientsClock) {
    HostilePeer peer;
    peer.webSocket = [](HostilePeer::Socket& side) { side.Read(); };
    SocketRun run(peer.Address());
    // The socket reads its time through this variable, captured by reference, so the test moves
    // the clock by hand and need not wait out the real timeout.
    auto now = NakamaSocket::Clock::now();
    run.socket.now = [&] { return now; };
    ASSERT_TRUE(run.Connect());
    std::optional<NetResult<std::string>> result;
    run.socket.Rpc("x", "", [&](auto answer) { result = answer; });
    // No time has passed on the test's clock, so the request must survive this check.
    run.socket.CheckTimeouts();
    EXPECT_FALSE(result);
    // Moves the clock by exactly the limit, which pins the boundary: a request as old as
    // REQUEST_TIMEOUT has already timed out. The result is read right after CheckTimeouts with no
    // poll between, so the callback has to run inside that call.
    now += NakamaSocket::REQUEST_TIMEOUT;
    run.socket.CheckTimeouts();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error.message, "the server did not answer in time");
    EXPECT_TRUE(run.socket.IsConnected());
}

TEST(HostileAnswers, AnUpgradeThePeerRefusesIsAConnectError) {
    HostilePeer peer;
    // With upgrades off, the peer hands the upgrade request to the http handler, so the client
    // gets a plain 401 where it expected a switch to WebSocket.
    peer.acceptWebSockets = false;
    peer.http = [](auto&&...) { return HostilePeer::Answer{401, "Missing or invalid token"}; };
    SocketRun run(peer.Address());
    EXPECT_FALSE(run.Connect());
    EXPECT_FALSE(run.socket.IsConnected());
    EXPECT_TRUE(run.disconnects.empty()) << "a socket that never opened does not report a loss";
}

}  // namespace
}  // namespace arvolt::test
