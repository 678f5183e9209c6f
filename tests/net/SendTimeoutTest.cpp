// The send time-out: a peer that accepts the connection and then reads nothing lets the client's writes fill the
// kernel's buffers until one cannot complete. The client then gives up after its send time-out (10 s in the game,
// a short one here), and says so once to whoever waits, while every frame on the main thread returns at once.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HostilePeer.h"
#include "NetTestSupport.h"
#include "base/Log.h"
#include "online/MemorySecureStore.h"
#include "online/NakamaManager.h"
#include "online/net/Base64.h"
#include "online/net/NakamaSocket.h"
#include "shell/Prefs.h"

namespace arvolt::test {
namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// Long enough that a frame which does not wait stays well under it even in a sanitizer build sharing one core with
// other tests (such frames took up to 0.8 s there); short enough for a test to wait it out.
constexpr milliseconds SEND_TIMEOUT{2'000};
// A frame that waited on the stalled connection would last the whole time-out; the bound leaves a loaded machine
// the rest of it.
constexpr milliseconds FRAME_BOUND = SEND_TIMEOUT;
// Each frame sends this much, so the kernel's buffers (a few MB on loopback) are full within a few dozen frames.
constexpr size_t MESSAGE_BYTES = 256 * 1024;
constexpr int MAX_FRAMES = 2000;  // with at most 10 ms of waiting each: the test ends by itself

NetOptions StalledOptions() {
    NetOptions options;
    options.connectTimeout = milliseconds(2'000);
    options.sendTimeout = SEND_TIMEOUT;
    return options;
}

// Times the main thread's part of each frame; the waiting for network work between frames is not part of it.
struct FrameTimes {
    milliseconds longest{0};
    int count = 0;
    template <class F>
    void Run(F frame) {
        const auto start = SteadyClock::now();
        frame();
        longest = std::max(longest, std::chrono::duration_cast<milliseconds>(SteadyClock::now() - start));
        ++count;
    }
};

TEST(SendTimeout, TheGameGivesASendTenSeconds) {
    EXPECT_EQ(NetOptions{}.sendTimeout, std::chrono::seconds(10));
    Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
    NakamaManager::ResetInstanceForTest();
    NakamaManager online;
    EXPECT_EQ(online.netOptions.sendTimeout, std::chrono::seconds(10)) << "the module uses the transport's setting";
    NakamaManager::ResetInstanceForTest();
}

TEST(SendTimeout, ASocketMessageThePeerNeverTakesEndsTheConnectionOnceWithTheReason) {
    HostilePeer peer;
    peer.webSocket = [](HostilePeer::Socket& side) { side.Stall(); };
    NakamaClient client(peer.Address(), StalledOptions());
    NakamaSocket socket(client);
    std::vector<std::string> disconnects;
    socket.onDisconnect = [&](std::string reason) { disconnects.push_back(reason); };
    NakamaSession session;
    session.authToken = TokenFor("u-5");
    ASSERT_TRUE(Await<NetNothing>(client, [&](auto done) { socket.Connect(session, true, done); }).Ok());

    // A request sent before the stall is waiting for its answer when the connection goes.
    std::vector<NetResult<std::string>> answers;
    socket.Rpc("x", "", [&](NetResult<std::string> answer) { answers.push_back(answer); });
    const std::string payload(MESSAGE_BYTES, 'x');
    int sent = 0;
    FrameTimes frames;
    while (disconnects.empty() && frames.count < MAX_FRAMES) {
        frames.Run([&] {
            if (socket.IsConnected() && socket.SendMatchState("m.", 2, payload).Ok()) ++sent;
            client.Poll();
            socket.CheckTimeouts();
        });
        client.WaitForWork(milliseconds(10));
    }
    ASSERT_EQ(disconnects, (std::vector<std::string>{"realtime socket: sending timed out"}));
    EXPECT_GT(sent * MESSAGE_BYTES, 1u << 20) << "the writes went on until the buffers were full";
    EXPECT_LT(frames.longest, FRAME_BOUND) << "a frame waited on the stalled connection";
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].Ok());
    EXPECT_EQ(answers[0].error.message, "realtime socket: sending timed out");

    // Afterwards a send fails at once, and nothing is reported a second time.
    EXPECT_FALSE(socket.IsConnected());
    const auto late = socket.SendMatchState("m.", 2, "{}");
    EXPECT_FALSE(late.Ok());
    EXPECT_EQ(late.error.message, "no realtime connection");
    for (int frame = 0; frame < 10; ++frame) {
        client.Poll();
        client.WaitForWork(milliseconds(5));
    }
    EXPECT_EQ(disconnects.size(), 1u);
    EXPECT_EQ(answers.size(), 1u);
}

TEST(SendTimeout, ARequestBodyThePeerNeverReadsFailsTheCallOnce) {
    HostilePeer peer;
    peer.readNothing = true;
    NakamaClient client(peer.Address(), StalledOptions());
    NakamaSession session;
    session.authToken = TokenFor("u-6");
    // Far more than the kernel's buffers take in. Making so big a body takes its caller a while, so the frames are
    // timed from the one after the call.
    const std::string value = nlohmann::json{{"blob", std::string(16u << 20, 'x')}}.dump();
    std::vector<NetResult<NetNothing>> answers;
    client.WriteStorageObjects(session, {StorageWrite{"users.test", "big", value}},
                               [&](NetResult<NetNothing> answer) { answers.push_back(answer); });
    FrameTimes frames;
    while (answers.empty() && frames.count < MAX_FRAMES) {
        frames.Run([&] { client.Poll(); });
        client.WaitForWork(milliseconds(10));
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].Ok());
    EXPECT_EQ(answers[0].error.ToString(), "sending the request: timed out");
    EXPECT_GT(frames.count, 2) << "the answer came on a later frame, not in the call";
    EXPECT_LT(frames.longest, FRAME_BOUND);
    for (int frame = 0; frame < 10; ++frame) {
        client.Poll();
        client.WaitForWork(milliseconds(5));
    }
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(client.Io().Outstanding(), 0);
}

// The module as the match uses it: signed in, in a match, sending placements over a socket the server stopped
// reading. The loss is logged and raised once, later sends fail with a message, and no frame step waits.
TEST(SendTimeout, TheOnlineModuleReportsAStalledMatchSocketOnceAndKeepsEveryFrameShort) {
    HostilePeer peer;
    const std::string token = TokenFor("u-7");
    peer.http = [&](const std::string&, const std::string& target, const std::string&) -> HostilePeer::Answer {
        if (target.rfind("/v2/account/authenticate", 0) == 0) return {200, nlohmann::json{{"token", token}}.dump()};
        if (target == "/v2/account") return {200, R"({"user":{"id":"u-7","username":"peer"}})"};
        return {404, R"({"code":5,"message":"Not Found"})"};
    };
    peer.webSocket = [](HostilePeer::Socket& side) { side.Stall(); };
    Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
    NakamaManager::ResetInstanceForTest();
    LogCapture log;
    {
        NakamaManager online;
        online.secureStore = std::make_shared<MemorySecureStore>();
        const ServerAddress address = peer.Address();
        online.serverConfig = NakamaServerConfig{"http", address.host, address.port, "ZGVmYXVsdGtleQ=="};
        online.netOptions = StalledOptions();
        int disconnects = 0;
        online.onDisconnect += [&] { ++disconnects; };
        online.Load();
        online.LoginWithEmail("x@example.com", "password123", false);
        for (int i = 0; i < 200 && !(online.IsUserLoggedIn() && online.IsSocketConnected()); ++i) {
            online.Tick();
            if (online.client) online.client->WaitForWork(milliseconds(10));
        }
        ASSERT_TRUE(online.IsSocketConnected());
        online.currentMatch = NakamaMatch{"m.", {"u-7", "s-7", "peer"}, {}};

        const nlohmann::json placement = {{"gameField", 3}, {"card", std::string(MESSAGE_BYTES, 'c')}};
        FrameTimes frames;
        while (disconnects == 0 && frames.count < MAX_FRAMES) {
            frames.Run([&] {
                online.SendMatchState(placement);
                online.Tick();
            });
            online.client->WaitForWork(milliseconds(10));
        }
        EXPECT_EQ(disconnects, 1);
        EXPECT_EQ(log.Count("Realtime connection lost: realtime socket: sending timed out"), 1);
        EXPECT_EQ(log.Count("SendMatchState Failed"), 0) << "every send before the loss was handed over";
        EXPECT_LT(frames.longest, FRAME_BOUND);

        online.SendMatchState({{"endGame", 0}});
        EXPECT_EQ(log.Count("SendMatchState Failed: no realtime connection"), 1);
        for (int frame = 0; frame < 10; ++frame) {
            online.Tick();
            online.client->WaitForWork(milliseconds(5));
        }
        EXPECT_EQ(disconnects, 1);
        EXPECT_EQ(log.Count("Realtime connection lost"), 1);
    }
    NakamaManager::ResetInstanceForTest();
}

}  // namespace
}  // namespace arvolt::test
