// The online client's costs on the main thread: reading one match-data envelope into the game's message, and
// one frame of the client module while signed in with an open socket and no traffic.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/app/Engine.h"
#include "engine/platform/Paths.h"
#include "online/MemorySecureStore.h"
#include "online/NakamaManager.h"
#include "online/net/Base64.h"
#include "online/net/SocketEnvelope.h"
#include "server/GameServer.h"
#include "server/core/ServerLog.h"

namespace arvolt {
namespace {

// A placement as the opponent's client sends it, relayed by the server.
std::string PlacementEnvelope() {
    const std::string data = R"({"gameField":5,"card":"12_3","userId":"b14fb950-5263-4550-b8f1-2ae12cee6d67"})";
    return R"({"match_data":{"match_id":"5e16f007-c640-44fd-bec1-b25c69d734a5.","presence":{"user_id":")"
           R"(b14fb950-5263-4550-b8f1-2ae12cee6d67","session_id":"60ff47ee-fe4d-11f1-80ef-bfad57b076e4",)"
           R"("username":"bob"},"op_code":"2","data":")" +
           base64::Encode(data) + R"(","reliable":true}})";
}

void BM_ClientEnvelopeDecode(benchmark::State& state) {
    const std::string text = PlacementEnvelope();
    for (auto _ : state) {
        SocketEnvelope envelope = SocketEnvelope::Decode(text);
        auto message = GameMessageFrom(*envelope.matchState);
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_ClientEnvelopeDecode)->Unit(benchmark::kMicrosecond);

// Signed in against a real server on loopback, the socket open and quiet: what the module's frame step costs,
// called directly (0) and as the engine runs it, re-posted through its main-thread queue every frame (1).
void BM_OnlineClientFrameIdle(benchmark::State& state) {
    const bool throughEngine = state.range(0) == 1;
    Engine engine;
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("arvolt-bench-online-" + std::to_string(random()));
    ServerConfig config;
    config.dataFolder = folder.string();
    config.port = 0;
    config.cardsFile = Paths::ContentFile("cards.json").string();
    config.logLevel = ServerLog::Level::WARNING;
    std::string error;
    auto server = GameServer::Start(config, nullptr, error);
    if (!server) return state.SkipWithError(("the server did not start: " + error).c_str());
    {
        NakamaManager::ResetInstanceForTest();
        NakamaManager online;
        online.secureStore = std::make_shared<MemorySecureStore>();
        online.serverConfig = NakamaServerConfig{"http", "127.0.0.1", server->Port(), NakamaServer::DEFAULT_KEY_BASE64};
        online.Load();
        online.LoginWithEmail("bench-" + std::to_string(random()) + "@example.com", "password123", true);
        for (int i = 0; i < 300 && !(online.IsReady() && online.IsSocketConnected()); ++i) {
            online.Tick();
            if (online.client) online.client->WaitForWork(std::chrono::milliseconds(100));
        }
        if (!online.IsSocketConnected()) {
            state.SkipWithError("the client did not connect");
        } else {
            if (throughEngine) {
                for (auto _ : state) engine.mainThread.RunPending();
            } else {
                for (auto _ : state) online.Tick();
            }
        }
        NakamaManager::ResetInstanceForTest();
    }
    server->Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_OnlineClientFrameIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arvolt
