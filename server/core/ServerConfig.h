#pragma once
// The server's settings: from a JSON config file (--config FILE) and/or command-line flags, flags winning.
// Defaults are those an operator gets without writing anything; times are configurable so tests run fast.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/core/ServerLog.h"

namespace arvolt {

struct ServerConfig {
    std::string dataFolder = "./arvolt-server-data";
    std::string bindAddress = "127.0.0.1";
    uint16_t port = 7350;  // 0 picks a free port (tests)
    std::string serverKey = "defaultkey";
    std::string tokenSecret;  // empty: generated and kept in the data folder on first start
    std::string podName = "arvolt-1";
    std::string podPath;  // "" or "/pod-a": the path prefix a routing proxy sends to this instance
    ServerLog::Level logLevel = ServerLog::Level::INFO;
    std::string cardsFile;  // the card set; empty: content/cards.json beside the source tree or the program
    // Empty: SQLite in the data folder; postgres://...: that PostgreSQL database, with a pool of connections.
    std::string database;
    int databaseConnections = 16;
    int threads = 2;
    // Password hashing runs on these alone, so it never holds up other requests; 0: one per core this process
    // may run on (its CPU affinity, so `taskset` and container limits count).
    int signInThreads = 0;

    // Failed e-mail sign-ins within the window, per account and per client address, before further ones are
    // refused without checking the password (0: no limit).
    int signInFailuresPerAccount = 10;
    int signInFailuresPerAddress = 100;
    int64_t signInFailureWindowSeconds = 900;

    int64_t sessionTokenSeconds = 3600;  // clients refresh early, so short tokens cost a call each
    int64_t refreshTokenSeconds = 7 * 86400;
    size_t maxHttpBodyBytes = 1 << 20;
    size_t maxSocketMessageBytes = 64 * 1024;
    size_t maxListBytes = 1 << 20;  // a storage listing's values per page; the rest comes with the cursor
    size_t maxQueuedFrames = 4096;  // a socket whose peer stops reading is cut off instead of growing memory
    // The kernel's send buffer of each realtime socket, in front of the queue above: what a peer that stops
    // reading holds besides its queued frames (and has to read before its close completes). 0: the kernel's own.
    int socketSendBufferBytes = 0;
    // A socket's close (after a cut-off, a malformed frame or a stop) may take this long; then its connection is
    // reset and its session goes as any disconnect does. Without it a peer that never reads keeps it all until the
    // idle time-out, as the close frame waits behind a frame the peer does not read.
    int64_t socketCloseTimeoutMs = 5'000;

    int64_t turnClockMs = 60'000;        // a player's time to move
    int64_t clockTickMs = 1'000;         // how often "remainingTime" is sent
    int64_t disconnectGraceMs = 30'000;  // a player who left loses after this unless they come back
    int64_t matchmakerIntervalMs = 1'000;
    // Pods on one database: one whose heartbeat (one per pairing pass) is older than this counts as dead, its
    // searches are dropped and the pairs given to it to host go back into the queue.
    int64_t podTimeoutMs = 10'000;
    int64_t matchLingerMs = 10'000;  // a finished match waits this long for the players' result reports
    int64_t resultRetryMs = 1'000;      // a result the database refused is written again after this, then
    int64_t resultRetryMaxMs = 60'000;  // after twice as long each time, up to this
    int64_t stopGraceMs = 2'000;     // a stop waits this long for the sockets' close handshakes, then cuts them

    // argv without the program name; reads --config FILE first, then applies the other flags over it.
    static struct ServerConfigResult FromArgs(const std::vector<std::string>& args);
    static struct ServerConfigResult FromJsonText(const std::string& text, ServerConfig base);
    static std::string Usage();
    static int AvailableCores();
    int SignInThreadCount() const { return signInThreads > 0 ? signInThreads : AvailableCores(); }
};

struct ServerConfigResult {
    std::optional<ServerConfig> config;
    std::string error;
    bool helpShown = false;
};

}  // namespace arvolt
