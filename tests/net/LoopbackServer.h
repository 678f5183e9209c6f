#pragma once
// A real arvolt-server inside the test on a free loopback port with a fresh data folder, for the client's tests;
// custom ids "verified-..." and Facebook tokens "fb-token-<id>" pass its sign-in check. It stops with the test.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "online/net/NakamaClient.h"
#include "server/GameServer.h"

namespace arvolt::test {

class LoopbackServer {
public:
    explicit LoopbackServer(std::function<void(ServerConfig&)> configure = nullptr);
    ~LoopbackServer();

    bool Running() const { return server != nullptr; }
    const std::string& StartError() const { return error; }
    uint16_t Port() const;
    ServerAddress Address() const;
    // Stops the server (its sockets close) and starts it again on the same data and port.
    void Restart();
    void Stop();

    ServerConfig config;

private:
    std::filesystem::path dataFolder;
    std::unique_ptr<GameServer> server;
    std::string error;
};

// Two walls and six of the first basic card: a valid deck for any custom match.
std::vector<std::string> SomeDeck();

// Drains the client's queue until done() holds, waiting on the network thread's posts (not on a clock) at most
// the given number of times; false when it never held.
bool PollUntil(NakamaClient& client, const std::function<bool()>& done, int rounds = 400);

}  // namespace arvolt::test
