#pragma once
// The network thread and the transport on it: HTTP requests and WebSocket connections over TCP, with TLS for
// https and wss (certificate chain and host name checked). Every answer and every socket event is posted to the
// queue, so callers see them only when the main thread drains it. Boost.Beast stays inside the transport's own
// sources; this header shows none of it.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/net/NetQueue.h"
#include "online/net/ServerAddress.h"

namespace arvolt {

struct NetOptions {
    std::chrono::milliseconds connectTimeout{30'000};  // name lookup, TCP, TLS and the WebSocket upgrade
    std::chrono::milliseconds sendTimeout{10'000};     // one request or socket message written
    std::chrono::milliseconds answerTimeout{30'000};   // an HTTP answer read after the request went out
    std::chrono::milliseconds keepAlive{5'000};        // a quiet socket is pinged this often, dropped after two
    size_t maxHttpBody = 4u << 20;
    size_t maxSocketMessage = 1u << 20;
    // Plain http and ws to a host that is not this machine; only a development build sets it.
    bool allowInsecureRemote = false;
    // PEM certificates trusted besides the system's roots (an operator's own authority, a test's server).
    std::string extraCertificates;
};

struct HttpRequest {
    std::string method = "GET";
    std::string target;  // path and query, without the address's path prefix
    std::string authorization;
    std::string body;
};

struct HttpResponse {
    int status = 0;           // 0: no answer; transportError says why
    std::string body;
    std::string transportError;
};

// One open (or opening) WebSocket. Send and Close may be called from the main thread at any time; after the
// closed event neither does anything.
class WebSocketConnection {
public:
    virtual ~WebSocketConnection() = default;
    virtual void Send(std::string text) = 0;
    virtual void Close() = 0;
};

struct WebSocketEvents {
    std::function<void()> opened;
    std::function<void(std::string text)> message;
    // Exactly once, also when the connection never opened: why it closed ("" after our own Close).
    std::function<void(std::string reason)> closed;
};

class NetIo {
public:
    explicit NetIo(NetOptions options = {});
    ~NetIo();  // stops the thread; nothing posted afterwards
    NetIo(const NetIo&) = delete;
    NetIo& operator=(const NetIo&) = delete;

    // done runs on the thread that drains the queue, exactly once.
    void Http(const ServerAddress& address, HttpRequest request, std::function<void(HttpResponse)> done);
    // target is the path and query without the address's prefix ("/ws?token=...").
    std::shared_ptr<WebSocketConnection> OpenWebSocket(const ServerAddress& address, std::string target,
                                                       WebSocketEvents events);

    NetQueue& Queue() { return queue; }
    // HTTP requests whose answer has not run yet.
    int Outstanding() const { return outstanding.load(); }
    const NetOptions& Options() const { return options; }
    // Why this address may not be reached ("" when it may): plain text to a remote host outside development.
    std::string CheckAddress(const ServerAddress& address) const;

    struct Impl;

private:
    NetOptions options;
    NetQueue queue;
    std::atomic<int> outstanding{0};
    std::unique_ptr<Impl> impl;
};

}  // namespace arvolt
