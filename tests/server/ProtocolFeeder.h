#pragma once
// Feeds raw outside input to a running server's protocol layers the way its connections do: bytes off an HTTP
// connection through the request parser (with the server's limits) into the HTTP API, and text frames into the
// realtime protocol on a socket of its own. Checks every answer and says what was wrong with it, so the fuzz
// targets and the tests that keep their findings share one harness. "Bearer @" in a request stands for a valid
// session of a player the feeder signed up, so input can reach the calls behind the bearer check.
#include <memory>
#include <string>
#include <string_view>

namespace arvolt {
class GameServer;
}

namespace arvolt::test {

class ProtocolFeeder {
public:
    // Starts a server in a fresh temporary folder (loopback, a port of its own, quick password hashes).
    ProtocolFeeder();
    ~ProtocolFeeder();

    // "" when every answer was sound, else what was not.
    std::string Http(std::string_view bytes);
    std::string Envelope(std::string_view text);
    int LastStatus() const { return lastStatus; }  // of the last request that reached the API, 0 before any

private:
    std::string folder;
    std::unique_ptr<GameServer> server;
    std::string token;
    std::string userId;
    int lastStatus = 0;
};

}  // namespace arvolt::test
