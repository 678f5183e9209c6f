// The realtime socket: connecting, the strict envelope parsing, and the answers and error codes of the
// operations a client uses.
#include <thread>

#include "MatchFlow.h"
#include "server/core/Encoding.h"
#include "server/core/ServerLog.h"
#include "server/realtime/SessionRegistry.h"

namespace arvolt::test {
namespace {

class Socket : public ServerFixture {};

TEST_F(Socket, UpgradeNeedsAValidToken) {
    // A complete set of upgrade headers leaves the token as the only reason to refuse. Going
    // through HttpCall makes the status and body of the refusal readable.
    const std::vector<std::pair<std::string, std::string>> upgrade = {
        {"Connection", "Upgrade"},
        {"Upgrade", "websocket"},
        {"Sec-WebSocket-Version", "13"},
        {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="}};
    // The first target has no token and the second a malformed one; both get the same answer.
    for (const char* target : {"/ws?lang=en&status=true", "/ws?status=true&token=not.a.jwt"}) {
        const auto refused = HttpCall(Port(), "GET", target, "", "", upgrade);
        EXPECT_EQ(refused.status, 401) << target;
        EXPECT_EQ(refused.body, "Missing or invalid token") << target;
    }
    EXPECT_FALSE(TestSocket::Open(Port(), "not.a.jwt"));
    const Player alice = SignUp("alice");
    // The same call with a real token succeeds, so the failure above was not caused by the way the
    // socket is opened.
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    EXPECT_FALSE(socket->sessionId.empty());  // the own join was announced
}

TEST_F(Socket, MalformedEnvelopesCloseOnlyTheirOwnSocket) {
    const Player alice = SignUp("alice");
    auto bystander = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(bystander);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"unknown message", R"({"cid":"u1","no_such_message":{}})"},
        {"extra field beside the message", R"({"cid":"u2","ping":{},"extra":1})"},
        {"no message", R"({"cid":"u3"})"},
        {"not JSON", R"({"cid":"y", this is not json)"},
        {"unknown field inside", R"({"cid":"u4","rpc":{"id":"x","nope":1}})"},
        {"wrong type", R"({"cid":"u5","matchmaker_add":{"min_count":"two"}})"},
        {"bad base64", R"({"cid":"6","match_data_send":{"match_id":"x","op_code":"2","data":"not base64!!"}})"},
        {"too large", std::string(R"({"cid":"7","ping":{},"pad":")") + std::string(70 * 1024, 'x') + "\"}"},
    };
    for (const auto& [name, frame] : cases) {
        auto socket = TestSocket::Open(Port(), alice.token, false);
        ASSERT_TRUE(socket) << name;
        socket->SendText(frame);
        EXPECT_TRUE(socket->WaitClosed(std::chrono::seconds(5))) << name;
        EXPECT_TRUE(socket->TakeAll().empty()) << name;  // closed without an answer
    }
    bystander->Send({{"cid", "still"}, {"ping", nlohmann::json::object()}});
    const auto pong = bystander->WaitForCid("still");
    ASSERT_TRUE(pong);
    EXPECT_TRUE(pong->contains("pong"));
}

TEST_F(Socket, OperationsAnswerWithTheRealtimeErrorNumbers) {
    const Player alice = SignUp("alice");
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    struct Case {
        const char* name;
        nlohmann::json message;
        std::string reply;
    };
    const std::vector<Case> cases = {
        {"ping", {{"ping", nlohmann::json::object()}}, R"({"cid":"c","pong":{}})"},
        {"unknown rpc",
         {{"rpc", {{"id", "nosuchrpc"}, {"payload", "{}"}}}},
         R"({"cid":"c","error":{"code":6,"message":"RPC function not found"}})"},
        {"one player",
         {{"matchmaker_add", {{"min_count", 1}, {"max_count", 2}, {"query", ""}}}},
         R"({"cid":"c","error":{"code":3,"message":"Invalid minimum count, must be >= 2"}})"},
        {"unknown ticket",
         {{"matchmaker_remove", {{"ticket", "c0c6e510-2309-4da5-bbc0-44c7b246d3bc"}}}},
         R"({"cid":"c","error":{"code":3,"message":"Matchmaker ticket not found"}})"},
        {"malformed match id",
         {{"match_join", {{"match_id", "not-a-match-id"}}}},
         R"({"cid":"c","error":{"code":3,"message":"Invalid match ID"}})"},
        {"unknown match",
         {{"match_join", {{"match_id", "00000000-0000-4000-8000-000000000000."}}}},
         R"({"cid":"c","error":{"code":4,"message":"Match not found"}})"},
        {"forged match token",
         {{"match_join", {{"token", "eyJ.eyJ.sig"}}}},
         R"({"cid":"c","error":{"code":3,"message":"Invalid match token"}})"},
        {"leave a match one is not in",
         {{"match_leave", {{"match_id", "00000000-0000-4000-8000-000000000000."}}}},
         R"({"cid":"c"})"},
        {"status update", {{"status_update", {{"status", "in a game"}}}}, R"({"cid":"c"})"},
        {"matchmaker-add without a deck",
         {{"rpc", {{"id", "matchmaker-add"}, {"payload", R"({"gameType":"random"})"}}}},
         R"({"cid":"c","error":{"code":7,"message":"Your current deck cannot be played: no stored deck"}})"},
    };
    for (const auto& c : cases) {
        nlohmann::json envelope = c.message;
        envelope["cid"] = "c";
        socket->Send(envelope);
        const auto reply = socket->WaitForCid("c");
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->dump(), c.reply) << c.name;
    }
    // match_data_send never gets an answer, not even for a match one is not in: none came before the next pong.
    socket->Send({{"cid", "d"},
                  {"match_data_send",
                   {{"match_id", "00000000-0000-4000-8000-000000000000."}, {"op_code", 2}, {"data", "eA=="}}}});
    ASSERT_TRUE(socket->Sync());
    EXPECT_FALSE(socket->Has([](const nlohmann::json& f) { return f.value("cid", "") == "d"; }));
}

TEST_F(Socket, NullFieldsCountAsAbsentAndNeverEndTheServer) {
    ServerLogCapture log;
    const Player alice = SignUp("alice");
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"cid":"n1","matchmaker_add":{"min_count":null,"max_count":2}})",
         R"({"cid":"n1","error":{"code":3,"message":"Invalid minimum count, must be >= 2"}})"},
        {R"({"cid":"n2","matchmaker_add":{"min_count":2,"max_count":null}})",
         R"({"cid":"n2","error":{"code":3,"message":"Invalid maximum count, must be >= minimum count"}})"},
        {R"({"cid":"n3","rpc":{"id":"nosuchrpc","payload":null,"http_key":null}})",
         R"({"cid":"n3","error":{"code":6,"message":"RPC function not found"}})"},
        {R"({"cid":"n4","match_join":{"match_id":null,"token":null,"metadata":null}})",
         R"({"cid":"n4","error":{"code":3,"message":"No match ID or token found"}})"},
        {R"({"cid":"n5","status_update":{"status":null}})", R"({"cid":"n5"})"},
        {R"({"cid":"n6","matchmaker_remove":{"ticket":null}})",
         R"({"cid":"n6","error":{"code":3,"message":"Matchmaker ticket not found"}})"},
    };
    for (const auto& [frame, reply] : cases) {
        ASSERT_TRUE(socket->SendText(frame)) << frame;
        const auto answer = socket->WaitForCid(nlohmann::json::parse(frame)["cid"]);
        ASSERT_TRUE(answer) << frame;
        EXPECT_EQ(answer->dump(), reply) << frame;
    }
    ASSERT_TRUE(socket->SendText(
        R"({"cid":"n7","matchmaker_add":{"min_count":2,"max_count":2,"query":null,"string_properties":null,)"
        R"("numeric_properties":null,"count_multiple":null}})"));
    const auto ticket = socket->WaitForCid("n7");
    ASSERT_TRUE(ticket);
    EXPECT_TRUE(ticket->contains("matchmaker_ticket")) << ticket->dump();
    ASSERT_TRUE(socket->SendText(R"({"cid":"n8","match_data_send":{"match_id":null,"op_code":null,"data":null,)"
                                 R"("presences":null,"reliable":null}})"));
    ASSERT_TRUE(socket->Sync());
    EXPECT_FALSE(socket->Has([](const nlohmann::json& f) { return f.value("cid", "") == "n8"; }));
    EXPECT_FALSE(log.Contains("failed"));  // each was an answer, none a fault caught at the boundary
}

TEST_F(Socket, HttpRpcWrapsThePayloadAsAJsonString) {
    const Player alice = SignUp("alice");
    // The request body is a JSON string whose text is the payload, so even an empty object has to
    // be sent in quotes.
    EXPECT_EQ(Call("POST", "/v2/rpc/nosuchrpc", alice, R"("{}")").body,
              R"({"error":"RPC function not found","message":"RPC function not found","code":5})");
    // A bare object is refused with 400, although it is valid JSON, because it is not a string.
    EXPECT_EQ(Call("POST", "/v2/rpc/matchmaker-remove", alice, R"({"a":1})").status, 400);
    // No such ticket exists, yet the reply is an ordinary empty payload, unlike matchmaker_remove
    // on the socket, which reports an error.
    EXPECT_EQ(Call("POST", "/v2/rpc/matchmaker-remove", alice, R"("ticket")").body, R"({"payload":""})");
    // Without a token the call is turned away before the RPC runs, and code 16 marks it as an
    // authentication error.
    EXPECT_EQ(HttpCall(Port(), "POST", "/v2/rpc/matchmaker-remove", "", R"("x")").body,
              R"({"error":"Auth token or HTTP key required","message":"Auth token or HTTP key required","code":16})");
}

// A ping whose cid is large, so its pong fills the socket buffers quickly; and a check that what a socket
// received is exactly pongs 0, 1, 2 ... of its own pings, nothing torn and nothing of another socket.
std::string BigPing(int i) {
    return nlohmann::json{{"cid", std::to_string(i) + ":" + std::string(32 * 1024, 'p')},
                          {"ping", nlohmann::json::object()}}
        .dump();
}

void ExpectOwnPongsInOrder(const std::vector<nlohmann::json>& frames, int sent) {
    int next = 0;
    for (const auto& frame : frames) {
        if (frame.contains("status_presence_event")) continue;
        ASSERT_TRUE(frame.is_object() && frame.contains("pong")) << frame.dump().substr(0, 200);
        const std::string cid = frame.value("cid", "");
        ASSERT_EQ(cid, std::to_string(next) + ":" + std::string(32 * 1024, 'p')) << "pong " << next;
        ++next;
    }
    EXPECT_LE(next, sent);
}

// A short queue behind a small kernel send buffer: a peer that stops reading is cut off after a few dozen frames,
// and that is all it has to read before its close completes.
class SocketWithShortQueue : public ServerFixture {
    void Configure(ServerConfig& config) override {
        config.maxQueuedFrames = 16;
        config.socketSendBufferBytes = 64 * 1024;
        config.socketCloseTimeoutMs = CLOSE_TIMEOUT.count();  // on the test's match clock
    }

protected:
    static constexpr std::chrono::milliseconds CLOSE_TIMEOUT{500};

    // Pings from `socket` without reading a pong, until the server gives up on it (or the bound is reached); the
    // number of pings written.
    int FloodUntilCutOff(ServerLogCapture& log, TestSocket& socket, const std::string& userId) {
        // The client's own send buffer runs ahead of what the server has read, and once the server has cut the
        // socket off it reads no more, so the ping being written then never completes: the cut-off's log line
        // ends that wait.
        const std::string cutOff = "Socket of " + userId + " closed: it does not read its messages";
        const auto isCutOff = [&] { return log.Contains(cutOff); };
        log.NotifyEach([&socket] { socket.Wake(); });
        struct StopNotifying {
            ServerLogCapture& log;
            ~StopNotifying() { log.NotifyEach(nullptr); }  // before the socket it wakes goes away
        } stopNotifying{log};
        int sent = 0;
        while (sent < 2000 && !isCutOff() && socket.SendTextUnless(BigPing(sent), isCutOff)) ++sent;
        EXPECT_TRUE(isCutOff()) << sent;
        EXPECT_LT(sent, 2000);
        return sent;
    }
};

TEST_F(SocketWithShortQueue, APeerThatStopsReadingIsCutOffAndGetsOnlyItsOwnFrames) {
    ServerLogCapture log;
    const Player alice = SignUp("alice");
    const Player bob = SignUp("bob");
    auto bystander = TestSocket::Open(Port(), bob.token);
    ASSERT_TRUE(bystander);
    auto slow = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(slow);
    const int sent = FloodUntilCutOff(log, *slow, alice.userId);
    if (HasFailure()) return;
    EXPECT_TRUE(slow->WaitClosed());
    ExpectOwnPongsInOrder(slow->TakeAll(), sent);
    bystander->Send({{"cid", "still"}, {"ping", nlohmann::json::object()}});
    EXPECT_TRUE(bystander->WaitForCid("still"));
}

// A peer cut off in a match that then reads nothing at all: its close cannot finish, so the close's time-out
// resets the connection and the match partner hears of the leave as of any disconnect.
TEST_F(SocketWithShortQueue, APeerThatNeverReadsAfterItsCutOffIsGoneAtTheCloseTimeOut) {
    ServerLogCapture log;
    MatchClient slow;
    MatchClient partner;
    for (auto [client, name] : {std::pair{&slow, "alice"}, std::pair{&partner, "bob"}}) {
        client->player = SignUp(name);
        GiveDeck(client->player, 90, 110);
        client->socket = TestSocket::Open(Port(), client->player.token);
        ASSERT_TRUE(client->socket);
    }
    const nlohmann::json payload = {{"gameType", "random"}, {"deck", 100}, {"mmr", 1}};
    const std::string matchId = PairAndJoin(slow, partner, payload, payload);
    ASSERT_NE(matchId, "");
    const std::string sessionId = slow.socket->sessionId;
    ASSERT_TRUE(server->Sessions().Find(sessionId));
    FloodUntilCutOff(log, *slow.socket, slow.player.userId);
    if (HasFailure()) return;
    const auto isLeave = [](const nlohmann::json& f) {
        return f.contains("match_presence_event") && f["match_presence_event"].contains("leaves");
    };
    // Before the time-out the close waits behind a frame the peer does not read: the session is still there.
    partner.Sync();
    EXPECT_TRUE(server->Sessions().Find(sessionId));
    EXPECT_FALSE(partner.socket->Has(isLeave));
    EXPECT_FALSE(log.Contains("left, grace period started"));

    clock->Advance(CLOSE_TIMEOUT);
    const auto leave = partner.socket->WaitFor(isLeave);
    ASSERT_TRUE(leave);
    EXPECT_EQ((*leave)["match_presence_event"]["leaves"][0]["session_id"], sessionId);
    EXPECT_TRUE(log.WaitFor(slow.player.userId + " left, grace period started"));
    EXPECT_TRUE(log.Contains("Socket of " + slow.player.userId + " reset: its close did not finish in 500 ms"));
    EXPECT_FALSE(server->Sessions().Find(sessionId));
    EXPECT_EQ(server->Sessions().Count(), 1u);
    // The peer sees its connection end without reading anything more than what it already holds.
    EXPECT_TRUE(slow.socket->WaitClosed());
}

TEST_F(Socket, StoppingTheServerWhileFramesAreBeingWrittenClosesEverySocketCleanly) {
    const Player alice = SignUp("alice");
    std::vector<std::unique_ptr<TestSocket>> sockets;
    constexpr int PINGS = 64;
    for (int i = 0; i < 3; ++i) {
        sockets.push_back(TestSocket::Open(Port(), alice.token));
        ASSERT_TRUE(sockets.back());
        for (int ping = 0; ping < PINGS; ++ping) ASSERT_TRUE(sockets.back()->SendText(BigPing(ping)));
    }
    // The server stops on its own thread while this one reads the frames still being written.
    std::thread stopper([this] { server->Stop(); });
    for (auto& socket : sockets) {
        EXPECT_TRUE(socket->WaitClosed());
        ExpectOwnPongsInOrder(socket->TakeAll(), PINGS);
    }
    stopper.join();
}

class SocketWithoutStopGrace : public ServerFixture {
    void Configure(ServerConfig& config) override { config.stopGraceMs = 0; }
};

TEST_F(SocketWithoutStopGrace, AStopCutsTheSocketsWhoseCloseDidNotFinish) {
    const Player alice = SignUp("alice");
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    constexpr int PINGS = 64;
    for (int ping = 0; ping < PINGS; ++ping) ASSERT_TRUE(socket->SendText(BigPing(ping)));
    // The client reads nothing until the stop is over, so its close cannot finish within a grace of nothing.
    server->Stop();
    EXPECT_TRUE(socket->WaitClosed());
    ExpectOwnPongsInOrder(socket->TakeAll(), PINGS);
}

// A peer that sends a malformed frame and then reads nothing never answers the close frame: the close's time-out
// ends the connection and the session all the same.
TEST_F(Socket, APeerThatNeverAnswersTheCloseIsGoneAtTheCloseTimeOut) {
    ServerLogCapture log;
    const Player alice = SignUp("alice");
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    const std::string sessionId = socket->sessionId;
    ASSERT_TRUE(socket->SendText("not json"));
    ASSERT_TRUE(log.WaitFor("Received malformed payload"));
    const std::string closed = "Realtime socket " + sessionId + " of " + alice.userId + " closed";
    EXPECT_FALSE(log.Contains(closed));
    EXPECT_TRUE(server->Sessions().Find(sessionId));

    clock->Advance(std::chrono::milliseconds(config.socketCloseTimeoutMs));
    EXPECT_TRUE(log.WaitFor(closed));
    EXPECT_FALSE(server->Sessions().Find(sessionId));
    EXPECT_TRUE(log.Contains("Socket of " + alice.userId + " reset: its close did not finish"));
    EXPECT_TRUE(socket->WaitClosed());
}

TEST_F(Socket, AMalformedFrameRightAfterOpeningClosesOnlyThatSocket) {
    const Player alice = SignUp("alice");
    auto bystander = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(bystander);
    // The own join is being written when the malformed frame arrives; repeated to meet the write in flight.
    for (int i = 0; i < 40; ++i) {
        auto socket = TestSocket::Connect(Port(), alice.token, true);
        ASSERT_TRUE(socket);
        socket->SendText("not json");
        EXPECT_TRUE(socket->WaitClosed()) << i;
        for (const auto& frame : socket->TakeAll()) EXPECT_TRUE(frame.contains("status_presence_event")) << frame;
    }
    bystander->Send({{"cid", "still"}, {"ping", nlohmann::json::object()}});
    EXPECT_TRUE(bystander->WaitForCid("still"));
}

}  // namespace
}  // namespace arvolt::test
