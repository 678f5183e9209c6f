#pragma once
// The network side of the server: one port for the HTTP API and the realtime WebSocket ("/ws?token=..."),
// request and message size limits, idle timeouts, and the pod path prefix a routing proxy leaves in front of
// every path. The only translation unit that includes Boost.Beast.
#include <cstdint>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace arvolt {

struct ServerConfig;
class HttpApi;
class RealtimeHandler;
class AuthManager;
class MatchClock;

class NetworkServer {
public:
    // `clock` times the pause after a failed accept (out of file descriptors), so a test can move it.
    NetworkServer(boost::asio::io_context& io, const ServerConfig& config, HttpApi& api, RealtimeHandler& realtime,
                  AuthManager& auth, MatchClock& clock);
    ~NetworkServer();

    bool Listen(std::string& error);  // binds and starts accepting
    uint16_t Port() const;
    void StopAccepting();
    // The last step of a stop, once the I/O threads have ended: every connection still open is cut, so a client
    // whose close did not finish in time sees the end instead of a server that no longer answers.
    void CutRemaining();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace arvolt
