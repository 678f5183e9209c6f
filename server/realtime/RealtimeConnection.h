#pragma once
// One open realtime socket as the rest of the server sees it: who is on it, and a thread-safe way to send a
// text frame or close it. The network layer implements it; tests may implement it in memory.
#include <optional>
#include <string>

namespace arvolt {

class RealtimeConnection {
public:
    RealtimeConnection(std::string userId, std::string username, std::string sessionId)
        : userId(std::move(userId)), username(std::move(username)), sessionId(std::move(sessionId)) {}
    virtual ~RealtimeConnection() = default;

    // Queues one text frame; safe from any thread, a no-op once the socket is closed.
    virtual void Send(std::string text) = 0;
    // Closes the socket without a status code, the answer to a malformed envelope.
    virtual void Close() = 0;

    const std::string userId;
    const std::string username;
    const std::string sessionId;
    // The status on the socket's status stream, none while it does not appear online. Touched only while the
    // socket's own frames are handled, one at a time.
    std::optional<std::string> status;
};

}  // namespace arvolt
