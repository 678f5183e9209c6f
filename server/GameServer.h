#pragma once
// arvolt-server as one object: settings, storage, the card set, every manager, the network side and the thread
// pool around one io_context. Tests start it inside their process on a free loopback port; main() runs it until
// SIGTERM. Stop() ends running matches without a result and closes every socket before the threads stop.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/core/ServerConfig.h"

namespace arvolt {

class PasswordHasher;
class SignInVerifier;
class MatchClock;
class MatchManager;
class MatchmakingManager;
class SessionRegistry;
class StorageBackend;
class HttpApi;
class RealtimeHandler;

class GameServer {
public:
    // Opens the data folder and the database, loads the card set and listens; none with the reason on failure.
    // The matches run on `clock`, the steady clock when none is given. `wrapStorage`, when given, receives the
    // opened database and returns the backend the managers use (a test puts one in between that can fail).
    using StorageWrapper = std::function<std::unique_ptr<StorageBackend>(std::unique_ptr<StorageBackend>)>;
    static std::unique_ptr<GameServer> Start(const ServerConfig& config, std::shared_ptr<SignInVerifier> verifier,
                                             std::string& error, std::shared_ptr<MatchClock> clock = nullptr,
                                             std::shared_ptr<PasswordHasher> hasher = nullptr,
                                             StorageWrapper wrapStorage = nullptr);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    uint16_t Port() const;
    void Stop();

    const ServerConfig& Config() const;
    MatchManager& Matches();
    MatchmakingManager& Pairing();
    SessionRegistry& Sessions();
    StorageBackend& Storage();
    // The protocol layers behind the network side, for harnesses that feed them input without a socket.
    HttpApi& Api();
    RealtimeHandler& Realtime();

    struct Parts;

private:
    GameServer();
    std::unique_ptr<Parts> parts;
    std::vector<std::thread> threads;
    bool stopped = false;
};

}  // namespace arvolt
