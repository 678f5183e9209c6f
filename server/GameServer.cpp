/*
 * Builds the server in Start, keeps its pieces in one Parts object and takes them down in Stop.
 * Start finds the token secret, opens the database, reads the card set, creates the managers so
 * that later ones are handed references to earlier ones, then listens and last starts the threads
 * that run the shared io_context. A failed step fills the error text and returns null, and the
 * destructor clears up whatever was built so far. A strand timer drives the regular pairing
 * passes, and realtime traffic can ask for extra ones.
 */
#include "server/GameServer.h"

#include <sodium.h>
#include <sys/stat.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rules/cards/CardCatalogue.h"
#include "server/api/HttpApi.h"
#include "server/api/NetworkServer.h"
#include "server/api/RealtimeHandler.h"
#include "server/auth/AuthManager.h"
#include "server/core/Encoding.h"
#include "server/core/ServerLog.h"
#include "server/leaderboard/LeaderboardManager.h"
#include "server/match/MatchClock.h"
#include "server/match/MatchManager.h"
#include "server/matchmaking/MatchmakerQueue.h"
#include "server/matchmaking/MatchmakingManager.h"
#include "server/realtime/SessionRegistry.h"
#include "server/social/FriendsManager.h"
#include "server/storage/PostgresStorage.h"
#include "server/storage/SqliteStorage.h"
#include "server/storage/StorageManager.h"

namespace arvolt {

namespace fs = std::filesystem;

namespace {

constexpr const char* SECRET_FILE = "token-secret";
constexpr const char* DATABASE_FILE = "arvolt.db";

// None means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The configured secret, else the one kept in the data folder, else a new one written there (owner-only).
std::optional<std::string> TokenSecret(const ServerConfig& config, std::string& error) {
    if (!config.tokenSecret.empty()) return config.tokenSecret;
    const fs::path path = fs::path(config.dataFolder) / SECRET_FILE;
    if (auto stored = ReadFile(path)) {
        while (!stored->empty() && (stored->back() == '\n' || stored->back() == '\r')) stored->pop_back();
        // Only the trailing line breaks are trimmed, so a file edited by hand still works. A
        // secret made below passes this check on the next start, as 32 random bytes encode to at
        // least 43 characters. A shorter one stops the start instead of being replaced.
        if (stored->size() >= 32) return stored;
        error = path.string() + " holds no usable secret (at least 32 characters)";
        return std::nullopt;
    }
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    const std::string secret = Encoding::Base64UrlEncode(std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner scope closes, and so flushes, the stream before the mode is changed and the
        // file is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot write " + temporary.string();
            return std::nullopt;
        }
        file << secret << '\n';
    }
    ::chmod(temporary.c_str(), 0600);
    std::error_code ec;
    // Both names lie in the same folder, so the rename swaps the file in as one step and nobody
    // reading the final path meets it halfway through the writing above.
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    ServerLog::Info("A new token secret was made and kept in the data folder");
    return secret;
}

// A configured path is returned unchecked; if it cannot be read, Start reports that. Otherwise the
// first existing candidate wins, the working directory before the places around the executable.
std::optional<std::string> FindCards(const ServerConfig& config) {
    if (!config.cardsFile.empty()) return config.cardsFile;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> candidates = {"content/cards.json"};
    if (!ec) {
        candidates.push_back(exe.parent_path() / "content/cards.json");
        candidates.push_back(exe.parent_path() / "../content/cards.json");
        candidates.push_back(exe.parent_path() / "../../../content/cards.json");
        // With the executable in /usr/local/bin this is
        // /usr/local/share/arvolt/content/cards.json, and the entry two above is
        // /usr/local/content/cards.json.
        candidates.push_back(exe.parent_path() / "../share/arvolt/content/cards.json");
    }
    for (const auto& candidate : candidates)
        if (fs::exists(candidate, ec)) return candidate.string();
    return std::nullopt;
}

}  // namespace

// The order of the members matters: they are destroyed from the last to the first, so a manager
// goes before the storage, registry or io_context it refers to. Callbacks capture the address of
// this object, which stays fixed because GameServer holds it on the heap.
struct GameServer::Parts {
    std::shared_ptr<MatchClock> clock;  // first, so it outlives every match timer
    // A copy, because the network side keeps a reference to it that must not depend on the
    // caller's object.
    ServerConfig config;
    boost::asio::io_context io;
    // Keeps io.run() from returning while no handler is pending; Stop releases it.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work = boost::asio::make_work_guard(io);
    std::unique_ptr<StorageBackend> storage;
    CardCatalogue catalogue;
    std::unique_ptr<AuthManager> auth;
    std::unique_ptr<StorageManager> storageManager;
    std::unique_ptr<LeaderboardManager> leaderboards;
    SessionRegistry sessions;
    std::unique_ptr<FriendsManager> friends;
    std::unique_ptr<MatchServices> services;
    std::unique_ptr<MatchManager> matches;
    std::unique_ptr<MatchmakingManager> pairing;
    std::unique_ptr<MatchmakerQueue> matchmaker;
    std::unique_ptr<RealtimeHandler> realtime;
    std::unique_ptr<HttpApi> api;
    std::unique_ptr<NetworkServer> network;
    // The timer is touched only on its strand: the pass that re-arms it and the stop that cancels it would
    // otherwise meet on two threads, and a pass still running at the stop would arm it again.
    boost::asio::strand<boost::asio::io_context::executor_type> pairingStrand = boost::asio::make_strand(io);
    std::unique_ptr<boost::asio::steady_timer> pairingTimer;
    bool pairingStopped = false;  // on the pairing strand

    // Posted to the io_context and not to the pairing strand, so the pass does not run inside the
    // caller and may run beside one started by the timer.
    void SchedulePairing() {
        boost::asio::post(io, [this] { pairing->Process(MatchmakingManager::Clock::now()); });
    }
    // The timer is armed again only after the pass, so timed passes do not overlap and the
    // interval counts from the end of one: with 1000 ms and a pass of 200 ms, passes begin about
    // 1200 ms apart.
    void PairingTick() {
        pairingTimer->expires_after(std::chrono::milliseconds(config.matchmakerIntervalMs));
        pairingTimer->async_wait([this](const boost::system::error_code& error) {
            // Cancelling does not reach a wait that has already expired and is queued without an
            // error; the flag catches that case.
            if (error || pairingStopped) return;
            pairing->Process(MatchmakingManager::Clock::now());
            if (!pairingStopped) PairingTick();
        });
    }
};

GameServer::GameServer() : parts(std::make_unique<Parts>()) {}

std::unique_ptr<GameServer> GameServer::Start(const ServerConfig& config, std::shared_ptr<SignInVerifier> verifier,
                                              std::string& error, std::shared_ptr<MatchClock> clock,
                                              std::shared_ptr<PasswordHasher> hasher, StorageWrapper wrapStorage) {
    // Must come before the random bytes for a new secret are drawn. A repeated call returns 1, not
    // a negative value, so several servers can start in one process.
    if (sodium_init() < 0) {
        error = "libsodium could not start";
        return nullptr;
    }
    ServerLog::SetLevel(config.logLevel);
    std::unique_ptr<GameServer> server(new GameServer());
    Parts& p = *server->parts;
    p.config = config;
    p.clock = clock ? std::move(clock) : std::make_shared<SteadyMatchClock>();
    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(config.dataFolder, ec);
    if (ec) {
        error = "cannot create the data folder " + config.dataFolder + ": " + ec.message();
        return nullptr;
    }
    const auto secret = TokenSecret(config, error);
    if (!secret) return nullptr;
    // Without a database setting the data lives in a SQLite file in the data folder; any other
    // value is handed to PostgreSQL.
    if (config.database.empty())
        p.storage = SqliteStorage::Open((fs::path(config.dataFolder) / DATABASE_FILE).string(), error);
    else
        p.storage = PostgresStorage::Open(config.database, config.databaseConnections, error);
    if (!p.storage) return nullptr;
    // Wrapped before the first manager takes a reference, so they all work on the wrapper.
    if (wrapStorage) p.storage = wrapStorage(std::move(p.storage));
    const auto cardsPath = FindCards(config);
    const auto cardsText = cardsPath ? ReadFile(*cardsPath) : std::nullopt;
    if (!cardsText) {
        error = "cannot read the card set (set --cards FILE)";
        return nullptr;
    }
    auto loaded = CardCatalogue::FromJson(*cardsText, fs::path(*cardsPath).filename().string());
    if (!loaded) {
        error = loaded.error;
        return nullptr;
    }
    p.catalogue = std::move(*loaded.catalogue);

    p.auth = std::make_unique<AuthManager>(*p.storage, config.serverKey, *secret, config.sessionTokenSeconds,
                                           config.refreshTokenSeconds, std::move(verifier), std::move(hasher),
                                           AuthManager::Limits{config.signInFailuresPerAccount,
                                                               config.signInFailuresPerAddress,
                                                               config.signInFailureWindowSeconds});
    p.storageManager = std::make_unique<StorageManager>(*p.storage, config.maxListBytes);
    p.leaderboards = std::make_unique<LeaderboardManager>(*p.storage);
    p.friends = std::make_unique<FriendsManager>(
        *p.storage, [&p](const std::string& userId) { return p.sessions.IsOnline(userId); });
    p.services.reset(new MatchServices{p.io.get_executor(), p.sessions, *p.storage, *p.storageManager, *p.leaderboards,
                                       p.catalogue, p.config, *p.clock});
    p.matches = std::make_unique<MatchManager>(*p.services);
    // The services and the match manager need each other, so this pointer is filled in once the
    // manager exists. No pool thread runs yet that could use it earlier.
    p.services->matches = p.matches.get();
    p.pairing = std::make_unique<MatchmakingManager>(*p.storage, p.catalogue, *p.leaderboards, *p.matches, p.sessions,
                                                     config.podPath, config.podTimeoutMs);
    p.matchmaker = std::make_unique<MatchmakerQueue>(*p.matches, p.auth->Tokens());
    p.realtime = std::make_unique<RealtimeHandler>(p.sessions, *p.pairing, *p.matchmaker, *p.matches, p.auth->Tokens(),
                                                   [&p] { p.SchedulePairing(); });
    p.api = std::make_unique<HttpApi>(
        *p.auth, *p.storageManager, *p.friends, *p.leaderboards, *p.storage, p.sessions,
        [&p](const std::string& id, const std::string& payload, const std::string& userId) {
            return p.realtime->CallRpc(id, payload, userId, "");
        },
        &RealtimeHandler::HasRpc);
    p.network = std::make_unique<NetworkServer>(p.io, p.config, *p.api, *p.realtime, *p.auth, *p.clock);
    // Binding happens here, so a port in use fails the start. Connections are handled only once
    // the threads below run the io_context.
    if (!p.network->Listen(error)) return nullptr;
    p.pairingTimer = std::make_unique<boost::asio::steady_timer>(p.pairingStrand);
    p.PairingTick();
    // A setting of zero or less still gives one thread, without which no handler would run.
    const int threadCount = std::max(1, config.threads);
    for (int i = 0; i < threadCount; ++i) server->threads.emplace_back([&p] { p.io.run(); });
    // Logs the bound port, which differs from the setting when that is 0 and the system picks one.
    ServerLog::Info("arvolt-server " + config.podName + " listening on " + config.bindAddress + ":" +
                    std::to_string(p.network->Port()) + (config.podPath.empty() ? "" : " under " + config.podPath));
    return server;
}

// The threads must be joined before the members go: destroying a joinable std::thread ends the
// process.
GameServer::~GameServer() {
    Stop();
}

// A second call does nothing, so an explicit stop followed by the destructor is fine. It must not
// run on one of the pool's own threads, since it joins them. The null checks serve a start that
// failed partway.
void GameServer::Stop() {
    if (stopped || !parts) return;
    stopped = true;
    Parts& p = *parts;
    if (p.network) p.network->StopAccepting();
    if (p.pairingTimer) boost::asio::post(p.pairingStrand, [&p] {
        p.pairingStopped = true;
        p.pairingTimer->cancel();
    });
    if (p.matches) p.matches->ShutdownAll();
    p.sessions.CloseAll();
    // Give the close frames and the matches' last steps a moment, then end the threads and cut what is left.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<int64_t>(0, p.config.stopGraceMs));
    // Without threads nothing could progress, so a failed start does not sit out the grace period.
    // The deadline uses real time, not the match clock, which a test may hold still.
    while ((p.sessions.Count() > 0 || (p.matches && p.matches->Count() > 0)) &&
           std::chrono::steady_clock::now() < deadline && !threads.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Releasing the guard alone would let the threads run until no work is left; stop() makes them
    // return with handlers still pending.
    p.work.reset();
    p.io.stop();
    for (auto& thread : threads) thread.join();
    threads.clear();
    if (p.pairing) p.pairing->Stopped();
    if (const size_t left = p.sessions.Count(); left > 0)
        ServerLog::Info(std::to_string(left) + " sockets did not finish their close in time and are cut");
    // Cutting touches the sockets directly, outside their strands, so it has to follow the join.
    if (p.network) p.network->CutRemaining();
    if (p.network) ServerLog::Info("arvolt-server stopped");
}

// The accessors go without null checks because Start hands out only fully built servers, and Stop
// keeps the parts.
uint16_t GameServer::Port() const {
    return parts->network->Port();
}
const ServerConfig& GameServer::Config() const {
    return parts->config;
}
MatchManager& GameServer::Matches() {
    return *parts->matches;
}
MatchmakingManager& GameServer::Pairing() {
    return *parts->pairing;
}
SessionRegistry& GameServer::Sessions() {
    return parts->sessions;
}
// The wrapper, when Start was given one.
StorageBackend& GameServer::Storage() {
    return *parts->storage;
}
HttpApi& GameServer::Api() {
    return *parts->api;
}
RealtimeHandler& GameServer::Realtime() {
    return *parts->realtime;
}

}  // namespace arvolt
