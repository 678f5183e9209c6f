/*
 * Runs a scripted server on loopback with one thread that accepts and one more for each
 * connection. A connection carries a single request: Serve reads it, then either upgrades it and
 * hands the socket to the webSocket script, or sends what the http handler returned. The threads
 * share Impl, whose mutex guards the lists of connection threads and handles. The handlers and
 * flags are read on those threads without a lock, so a test sets them before its client connects.
 * The destructor wakes whatever is blocked on a socket and joins the threads.
 */
#include "HostilePeer.h"

#include <poll.h>
#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace arvolt::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct HostilePeer::Impl {
    asio::io_context io;
    // Port 0 lets the system choose a free port, which Address() reads back, so peers in parallel
    // tests do not collide.
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::thread acceptThread;
    std::mutex mutex;
    std::vector<std::thread> connections;
    std::vector<int> handles;
    std::atomic<bool> stopping{false};
};

HostilePeer::HostilePeer() : impl(std::make_unique<Impl>()) {
    impl->acceptThread = std::thread([this] { AcceptLoop(); });
}

// The order matters. The flag is set before the wake-up so the loop cannot mistake it for a
// client, and the accept thread is joined before the lists are walked, so no connection can be
// added behind the walk.
HostilePeer::~HostilePeer() {
    impl->stopping = true;
    // Wakes the blocked accept; the acceptor itself is touched only by its thread until that has ended.
    ::shutdown(impl->acceptor.native_handle(), SHUT_RDWR);
    if (impl->acceptThread.joinable()) impl->acceptThread.join();
    boost::system::error_code ignored;
    impl->acceptor.close(ignored);
    {
        std::lock_guard lock(impl->mutex);
        // Ends reads and polls that block on these connections; without it the joins below could
        // wait forever.
        for (int handle : impl->handles) ::shutdown(handle, SHUT_RDWR);
    }
    for (auto& thread : impl->connections) thread.join();
}

ServerAddress HostilePeer::Address() const {
    ServerAddress address;
    address.host = "127.0.0.1";
    address.port = impl->acceptor.local_endpoint().port();
    address.serverKey = "defaultkey";
    return address;
}

void HostilePeer::AcceptLoop() {
    for (;;) {
        boost::system::error_code error;
        tcp::socket socket(impl->io);
        impl->acceptor.accept(socket, error);
        if (error || impl->stopping) return;
        // release() gives up the handle without closing it, and Serve wraps it in a socket of its
        // own, which then closes it.
        const int handle = socket.release();
        std::lock_guard lock(impl->mutex);
        impl->handles.push_back(handle);
        impl->connections.emplace_back([this, handle] { Serve(handle); });
    }
}

namespace {

// Waits, reading nothing, until the connection is shut down: by the peer's destructor, or by the client once
// everything it sent was taken in.
void WaitForShutdown(int handle) {
    // Waits without a time limit. POLLRDHUP must be asked for, while hang-up and error are
    // reported regardless. A failing poll ends the wait too.
    pollfd watched{handle, POLLRDHUP, 0};
    while (::poll(&watched, 1, -1) >= 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0) {
    }
}

// Borrows the stream that lives on Serve's stack, so a script must not keep the Socket after it
// returns.
class PeerSocket : public HostilePeer::Socket {
public:
    explicit PeerSocket(websocket::stream<tcp::socket>& ws) : ws(ws) {}
    bool Send(const std::string& text) override {
        boost::system::error_code error;
        ws.text(true);
        ws.write(asio::buffer(text), error);
        return !error;
    }
    std::optional<std::string> Read() override {
        beast::flat_buffer buffer;
        boost::system::error_code error;
        ws.read(buffer, error);
        if (error) return std::nullopt;
        return beast::buffers_to_string(buffer.data());
    }
    void Close() override {
        boost::system::error_code ignored;
        // Shuts down the TCP layer below the WebSocket, so no close frame is sent. Later reads
        // fail, which also ends the loop in Serve.
        ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    }

    void Silence() override {
        char bytes[256];
        boost::system::error_code error;
        while (!error) ws.next_layer().read_some(asio::buffer(bytes), error);
    }

    void Stall() override { WaitForShutdown(ws.next_layer().native_handle()); }

private:
    websocket::stream<tcp::socket>& ws;
};

}  // namespace

void HostilePeer::Serve(int handle) {
    tcp::socket socket(impl->io, tcp::v4(), handle);
    // Must come before the first read, or part of the request would be taken out of the kernel's
    // buffers.
    if (readNothing) return WaitForShutdown(handle);
    boost::system::error_code error;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(socket, buffer, request, error);
    if (error) return;
    const std::string target(request.target());
    if (acceptWebSockets && websocket::is_upgrade(request)) {
        websocket::stream<tcp::socket> ws(std::move(socket));
        // The upgrade request was already consumed by http::read, so it is passed in; a plain
        // accept would wait for a second one.
        ws.accept(request, error);
        if (error) return;
        PeerSocket side(ws);
        if (webSocket) webSocket(side);
        // Stay until the client goes.
        while (side.Read()) {
        }
        return;
    }
    const Answer answer =
        http ? http(std::string(request.method_string()), target, request.body()) : Answer{404, "{}"};
    if (answer.closeWithoutAnswer) {
        socket.shutdown(tcp::socket::shutdown_both, error);
        return;
    }
    if (answer.neverAnswer) {
        // Discards what still arrives and returns once the client closes or the destructor shuts
        // the socket down.
        char byte;
        while (socket.read_some(asio::buffer(&byte, 1), error) > 0 && !error) {
        }
        return;
    }
    http::response<http::string_body> response{static_cast<http::status>(answer.status), 11};
    response.set(http::field::content_type, "application/json");
    response.body() = answer.body;
    // Sets the Content-Length from the body, so it must follow the assignment of the body.
    response.prepare_payload();
    response.keep_alive(false);
    http::write(socket, response, error);
    socket.shutdown(tcp::socket::shutdown_send, error);
}

}  // namespace arvolt::test
