#pragma once
// A small fake game server on loopback that answers the way a broken or hostile one might: malformed JSON,
// answers without what the client needs, oversized bodies and messages, a connection closed without an answer,
// or no answer at all. Each connection runs on the peer's own threads; the test scripts the answers.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/net/ServerAddress.h"

namespace arvolt::test {

class HostilePeer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool closeWithoutAnswer = false;
        bool neverAnswer = false;  // keeps the connection open and silent until the client gives up
    };
    // One side of an accepted WebSocket, used on the peer's thread.
    class Socket {
    public:
        virtual ~Socket() = default;
        virtual bool Send(const std::string& text) = 0;
        virtual std::optional<std::string> Read() = 0;  // none once the client closed
        virtual void Close() = 0;                      // drops the TCP connection without a close frame
        // Takes in what the client sends without reading it as WebSocket frames, so pings go unanswered, until
        // the client drops the connection.
        virtual void Silence() = 0;
        // Reads nothing more at all, so what the client sends piles up in the kernel's buffers until its writes
        // cannot go on; returns when the peer is destroyed.
        virtual void Stall() = 0;
    };

    std::function<Answer(const std::string& method, const std::string& target, const std::string& body)> http;
    std::function<void(Socket&)> webSocket;
    // Without it an upgrade request is answered by http like any request.
    bool acceptWebSockets = true;
    // Accepts every connection and never reads from it: a request's body cannot be written past the kernel's
    // buffers.
    bool readNothing = false;

    HostilePeer();
    ~HostilePeer();

    ServerAddress Address() const;

private:
    void AcceptLoop();
    void Serve(int connection);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace arvolt::test
