#include "server/api/NetworkServer.h"

#include <algorithm>
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <mutex>
#include <vector>

#include "server/api/HttpApi.h"
#include "server/api/RealtimeHandler.h"
#include "server/auth/AuthManager.h"
#include "server/core/Encoding.h"
#include "server/core/ServerConfig.h"
#include "server/core/ServerLog.h"
#include "server/match/MatchClock.h"
#include "server/realtime/RealtimeConnection.h"

namespace arvolt {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr auto HTTP_IDLE = std::chrono::seconds(30);
constexpr auto ACCEPT_PAUSE_FIRST = std::chrono::milliseconds(50);
constexpr auto ACCEPT_PAUSE_MAX = std::chrono::milliseconds(1'000);
constexpr size_t MAX_DRAIN_BYTES = 8 << 20;
constexpr std::string_view SIGN_IN_PATH = "/v2/account/authenticate/";

// The target without the pod's path prefix, so "/pod-a/v2/account" and "/v2/account" reach the same route.
std::string StripPod(std::string_view target, const std::string& podPath) {
    if (!podPath.empty() && target.substr(0, podPath.size()) == podPath &&
        (target.size() == podPath.size() || target[podPath.size()] == '/' || target[podPath.size()] == '?'))
        target.remove_prefix(podPath.size());
    return target.empty() ? std::string("/") : std::string(target);
}

// An open connection as the stop sees it once the I/O threads have ended: it can only be cut.
class Cuttable {
public:
    virtual ~Cuttable() = default;
    virtual void Cut() = 0;  // closes the socket at once; only while no I/O thread runs
};

// Every connection still alive, so a stop can cut those whose close did not finish in time.
class OpenConnections {
public:
    void Add(const std::shared_ptr<Cuttable>& connection) {
        std::lock_guard lock(mutex);
        std::erase_if(connections, [](const std::weak_ptr<Cuttable>& c) { return c.expired(); });
        connections.push_back(connection);
    }
    void CutAll() {
        std::vector<std::shared_ptr<Cuttable>> alive;
        {
            std::lock_guard lock(mutex);
            for (const auto& c : connections)
                if (auto connection = c.lock()) alive.push_back(std::move(connection));
            connections.clear();
        }
        for (const auto& connection : alive) connection->Cut();
    }

private:
    std::mutex mutex;
    std::vector<std::weak_ptr<Cuttable>> connections;
};

void CutSocket(tcp::socket& socket) {
    beast::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

// Cuts with a reset: the kernel drops what it still holds for the connection at once (a plain close would keep
// the unsent frames and retry them to a peer that reads nothing).
void ResetSocket(tcp::socket& socket) {
    beast::error_code ignored;
    socket.set_option(asio::socket_base::linger(true, 0), ignored);
    CutSocket(socket);
}

// One realtime socket: a read loop handing each frame to the protocol, and a write queue on the socket's strand.
class WsSession : public RealtimeConnection, public Cuttable, public std::enable_shared_from_this<WsSession> {
public:
    WsSession(tcp::socket&& socket, const TokenManager::Claims& claims, RealtimeHandler& handler,
              const ServerConfig& config, MatchClock& clock)
        : RealtimeConnection(claims.userId, claims.username, Encoding::NewUuid()),
          ws(std::move(socket)),
          handler(handler),
          clock(clock),
          maxQueuedFrames(config.maxQueuedFrames),
          closeTimeout(std::max<int64_t>(0, config.socketCloseTimeoutMs)) {
        ws.read_message_max(config.maxSocketMessageBytes);
        if (config.socketSendBufferBytes > 0) {
            beast::error_code ignored;  // the kernel's own size is the fallback
            beast::get_lowest_layer(ws).socket().set_option(
                asio::socket_base::send_buffer_size(config.socketSendBufferBytes), ignored);
        }
    }

    void Accept(http::request<http::string_body> request, bool appearOnline) {
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.async_accept(request, [self = shared_from_this(), appearOnline](beast::error_code error) {
            if (error) return;
            self->open = true;
            self->handler.Opened(self, appearOnline);
            self->Read();
        });
    }

    void Send(std::string text) override {
        asio::post(ws.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
            if (!self->open || self->closing) return;
            if (self->queue.size() >= self->maxQueuedFrames) {
                // The close's time-out is armed before the word is out, so whoever acts on the word (a test
                // moving its clock) finds it waiting.
                self->DoClose();
                ServerLog::Warning("Socket of " + self->userId + " closed: it does not read its messages");
                return;
            }
            self->queue.push_back(std::move(text));
            if (self->queue.size() == 1) self->Write();
        });
    }

    void Close() override {
        asio::post(ws.get_executor(), [self = shared_from_this()] { self->DoClose(); });
    }

    void Cut() override { CutSocket(beast::get_lowest_layer(ws).socket()); }

private:
    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code error, size_t) {
            if (error) return self->Finished();
            const std::string text = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            if (self->closing) return;
            bool wellFormed = false;
            try {
                // Envelopes are JSON text; a binary frame is malformed whatever it holds.
                wellFormed = self->ws.got_text() && self->handler.Received(self, text);
            } catch (...) {
                // The protocol answers its own faults; whatever still reaches here ends this socket only.
                ServerLog::Error("Realtime socket of " + self->userId + " closed after an unexpected fault");
            }
            if (!wellFormed) {
                // No read after this: the close reads on by itself until the client's close frame, and a read
                // started beside it would share the frame state it is consuming. Its time-out is armed before
                // the word is out.
                self->DoClose();
                ServerLog::Debug("Received malformed payload");
                return;
            }
            if (!self->closing) self->Read();
        });
    }

    // The frame in flight stays at the queue's front until its write completes: the stream reads from it.
    void Write() {
        ws.text(true);
        ws.async_write(asio::buffer(queue.front()), [self = shared_from_this()](beast::error_code error, size_t) {
            self->queue.pop_front();
            if (error) return self->Finished();
            if (!self->queue.empty() && !self->closing) self->Write();
        });
    }

    // Drops the frames not yet started; the stream holds the close frame back until a write in flight is done.
    void DoClose() {
        if (closing || !open) return;
        closing = true;
        queue.erase(queue.empty() ? queue.end() : queue.begin() + 1, queue.end());
        BoundClose();
        // No status code, as the wire format closes on malformed input.
        ws.async_close(websocket::close_reason(), [self = shared_from_this()](beast::error_code) { self->Finished(); });
    }

    // A close needs the peer: the close frame waits behind the frame being written, then for the peer's answer.
    // A peer that reads nothing would keep the connection, its kernel buffers and its session until the idle
    // time-out, so the close has a time limit, after which the connection is reset.
    void BoundClose() {
        if (closeTimer) return;
        closeTimer = clock.NewTimer(ws.get_executor());
        closeTimer->Start(closeTimeout, [weak = weak_from_this()] {
            if (const auto self = weak.lock()) self->CloseTimedOut();
        });
    }

    void CloseTimedOut() {
        auto& socket = beast::get_lowest_layer(ws).socket();
        if (!socket.is_open()) return;
        ServerLog::Warning("Socket of " + userId + " reset: its close did not finish in " +
                           std::to_string(closeTimeout.count()) + " ms");
        // The operations still waiting end with an error, and the first of them ends the session.
        ResetSocket(socket);
    }

    void Finished() {
        if (finished) return;
        finished = true;
        closing = true;
        handler.Closed(shared_from_this());
        // Ended by a failed read or write, a write may still wait on a peer that reads nothing.
        if (beast::get_lowest_layer(ws).socket().is_open()) BoundClose();
    }

    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    RealtimeHandler& handler;
    MatchClock& clock;
    const size_t maxQueuedFrames;
    const std::chrono::milliseconds closeTimeout;
    std::unique_ptr<MatchClock::Timer> closeTimer;  // made when the close starts: an open socket has none
    std::deque<std::string> queue;  // the front is being written while the queue is not empty
    bool open = false;
    bool closing = false;
    bool finished = false;
};

// One HTTP connection: requests in a keep-alive loop, or the upgrade to a realtime socket.
class HttpSession : public Cuttable, public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket&& socket, const ServerConfig& config, HttpApi& api, RealtimeHandler& realtime,
                AuthManager& auth, MatchClock& clock, asio::thread_pool& workers, asio::thread_pool& signIns,
                OpenConnections& open)
        : stream(std::move(socket)),
          config(config),
          api(api),
          realtime(realtime),
          auth(auth),
          clock(clock),
          workers(workers),
          signIns(signIns),
          open(open) {}

    void Run() {
        asio::dispatch(stream.get_executor(), [self = shared_from_this()] { self->Read(); });
    }

    void Cut() override { CutSocket(stream.socket()); }  // a no-op once the socket went to a realtime session

private:
    void Read() {
        parser.emplace();
        parser->body_limit(config.maxHttpBodyBytes);
        parser->header_limit(16 * 1024);
        stream.expires_after(HTTP_IDLE);
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
    }

    void OnRead(beast::error_code error) {
        if (error == http::error::end_of_stream || error == beast::error::timeout || error == asio::error::eof ||
            error == asio::error::connection_reset || error == asio::error::operation_aborted) {
            beast::error_code ignored;
            stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
            return;
        }
        if (error) {
            // Too large or not HTTP: one clear answer, then the connection ends once the client has sent the rest.
            HttpApi::Response response{400, "", "application/json", {}};
            response.body = error == http::error::body_limit ? R"({"code":3,"message":"http: request body too large"})"
                                                             : R"({"code":3,"message":"Malformed HTTP request."})";
            draining = true;
            return Respond(response, 11, false);
        }
        auto request = parser->release();
        const std::string target =
            StripPod(std::string_view(request.target().data(), request.target().size()), config.podPath);
        if (websocket::is_upgrade(request)) return Upgrade(std::move(request), target);
        // Requests may block (password hashing, the database), so they run beside the I/O threads, which
        // stay free for the sockets and the matches.
        HttpApi::Request call{std::string(request.method_string()), target,
                              std::string(request[http::field::authorization]), std::move(request.body()), ""};
        beast::error_code ignored;
        const auto peer = stream.socket().remote_endpoint(ignored);
        if (!ignored) call.remoteAddress = peer.address().to_string();
        // Sign-ins hash passwords, slow by design: they have threads of their own, so a flood of them delays
        // only other sign-ins.
        const bool signIn = target.rfind(SIGN_IN_PATH, 0) == 0;
        asio::post(signIn ? signIns : workers, [self = shared_from_this(), call = std::move(call), version = request.version(),
                             keepAlive = request.keep_alive()] {
            HttpApi::Response response;
            try {
                response = self->api.Handle(call);
            } catch (...) {
                // The API answers its own faults; whatever still reaches here is answered like them.
                ServerLog::Error("HTTP " + call.method + " " + call.target + " failed unexpectedly");
                response = {500, R"({"code":13,"message":"Internal server error."})", "application/json", {}};
            }
            asio::post(self->stream.get_executor(), [self, response = std::move(response), version, keepAlive] {
                self->Respond(response, version, keepAlive);
            });
        });
    }

    void Upgrade(http::request<http::string_body> request, const std::string& target) {
        const size_t mark = target.find('?');
        const auto query = Encoding::ParseQuery(mark == std::string::npos ? "" : target.substr(mark + 1));
        const auto token = Encoding::First(query, "token");
        const auto claims = target.substr(0, mark) == "/ws" && token ? auth.CheckToken(*token) : std::nullopt;
        if (!claims) {
            return Respond({401, "Missing or invalid token", "text/plain; charset=utf-8", {}}, request.version(),
                           false);
        }
        const auto status = Encoding::First(query, "status");
        const bool appearOnline = status && (*status == "true" || *status == "1");
        stream.expires_never();
        auto session = std::make_shared<WsSession>(stream.release_socket(), *claims, realtime, config, clock);
        open.Add(session);
        session->Accept(std::move(request), appearOnline);
    }

    void Respond(const HttpApi::Response& result, unsigned version, bool keepAlive) {
        auto response =
            std::make_shared<http::response<http::string_body>>(static_cast<http::status>(result.status), version);
        response->set(http::field::content_type, result.contentType);
        response->set(http::field::cache_control, "no-store, no-cache, must-revalidate");
        for (const auto& [name, value] : result.headers) response->set(name, value);
        response->body() = result.body;
        response->keep_alive(keepAlive);
        response->prepare_payload();
        // A client that does not read its answer holds it only this long.
        stream.expires_after(HTTP_IDLE);
        http::async_write(stream, *response,
                          [self = shared_from_this(), response, keepAlive](beast::error_code error, size_t) {
                              if (error) return;
                              if (!keepAlive) {
                                  beast::error_code ignored;
                                  self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                                  if (self->draining) self->Drain(0);
                                  return;
                              }
                              self->Read();
                          });
    }

    // Reads and drops what a refused request still sends: closing with unread data would reset the connection,
    // and a client still writing its body would then lose the answer. Bounded in bytes and by the idle timeout.
    void Drain(size_t drained) {
        if (drained > MAX_DRAIN_BYTES) return;
        stream.expires_after(HTTP_IDLE);
        auto chunk = std::make_shared<std::array<char, 16 * 1024>>();
        stream.async_read_some(asio::buffer(*chunk),
                               [self = shared_from_this(), chunk, drained](beast::error_code error, size_t size) {
                                   if (!error) self->Drain(drained + size);
                               });
    }

    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    const ServerConfig& config;
    HttpApi& api;
    RealtimeHandler& realtime;
    AuthManager& auth;
    MatchClock& clock;  // times the close of the realtime socket this connection may become
    asio::thread_pool& workers;
    asio::thread_pool& signIns;
    OpenConnections& open;
    bool draining = false;  // the request was refused unread: drop the rest of it
};

}  // namespace

struct NetworkServer::Impl {
    Impl(asio::io_context& io, const ServerConfig& config, HttpApi& api, RealtimeHandler& realtime, AuthManager& auth,
         MatchClock& clock)
        : io(io),
          config(config),
          api(api),
          realtime(realtime),
          auth(auth),
          clock(clock),
          acceptor(asio::make_strand(io)),
          // On PostgreSQL a request mostly waits for the database (round trips, the commit's flush to disk), so
          // many more may wait at once than there are cores; with too few the commits stay small.
          workers(static_cast<size_t>(
              std::max({2, config.threads, config.database.empty() ? 0 : 4 * config.databaseConnections}))),
          signIns(static_cast<size_t>(config.SignInThreadCount())),
          acceptPause(clock.NewTimer(acceptor.get_executor())) {}

    // Out of descriptors or memory, the waiting connection stays queued and the next accept fails at once: accepting
    // again straight away only spins. Pausing lets the open connections finish (idle ones time out) and free some.
    static bool IsExhaustion(const beast::error_code& error) {
        return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
               error == asio::error::no_memory || error == beast::error_code(ENFILE, beast::system_category());
    }

    void PauseAccepting(const beast::error_code& error) {
        pause = pause.count() == 0 ? ACCEPT_PAUSE_FIRST : std::min(pause * 2, ACCEPT_PAUSE_MAX);
        const bool warn = pause == ACCEPT_PAUSE_FIRST || pause == ACCEPT_PAUSE_MAX;
        const std::string warning = "Cannot accept connections (" + error.message() + "): accepting again in " +
                                    std::to_string(pause.count()) + " ms";
        // The timer is armed before the warning is out, so whoever acts on the warning (a test moving its clock)
        // finds the pause already waiting; the warning is composed first, as the accept may run again at once.
        acceptPause->Start(pause, [this] { Accept(); });
        if (warn) ServerLog::Warning(warning);
    }

    void Accept() {
        acceptor.async_accept(asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (IsExhaustion(error)) return PauseAccepting(error);
            if (!error && pause.count() != 0) {
                ServerLog::Info("Accepting connections again");
                pause = std::chrono::milliseconds(0);
            }
            if (!error) {
                // Match messages are small and answered at once; waiting to coalesce them only adds latency.
                beast::error_code ignored;
                socket.set_option(tcp::no_delay(true), ignored);
                auto session =
                    std::make_shared<HttpSession>(std::move(socket), config, api, realtime, auth, clock, workers,
                                                  signIns, open);
                open.Add(session);
                session->Run();
            }
            Accept();
        });
    }

    asio::io_context& io;
    const ServerConfig& config;
    HttpApi& api;
    RealtimeHandler& realtime;
    AuthManager& auth;
    MatchClock& clock;
    tcp::acceptor acceptor;
    asio::thread_pool workers;  // runs the HTTP API's requests
    asio::thread_pool signIns;  // runs the sign-ins, which hash passwords
    std::unique_ptr<MatchClock::Timer> acceptPause;
    std::chrono::milliseconds pause{0};  // the current pause after failed accepts; 0 while accepting works
    OpenConnections open;
    uint16_t port = 0;
};

NetworkServer::NetworkServer(asio::io_context& io, const ServerConfig& config, HttpApi& api, RealtimeHandler& realtime,
                             AuthManager& auth, MatchClock& clock)
    : impl(std::make_unique<Impl>(io, config, api, realtime, auth, clock)) {}

NetworkServer::~NetworkServer() = default;

bool NetworkServer::Listen(std::string& error) {
    beast::error_code ec;
    const auto address = asio::ip::make_address(impl->config.bindAddress, ec);
    if (ec) {
        error = "invalid bind address " + impl->config.bindAddress;
        return false;
    }
    const tcp::endpoint endpoint(address, impl->config.port);
    impl->acceptor.open(endpoint.protocol(), ec);
    if (!ec) impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl->acceptor.bind(endpoint, ec);
    if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + impl->config.bindAddress + ":" + std::to_string(impl->config.port) + ": " +
                ec.message();
        return false;
    }
    impl->port = impl->acceptor.local_endpoint().port();
    impl->Accept();
    return true;
}

uint16_t NetworkServer::Port() const {
    return impl->port;
}

void NetworkServer::CutRemaining() {
    impl->open.CutAll();
}

void NetworkServer::StopAccepting() {
    impl->workers.stop();
    impl->signIns.stop();
    asio::post(impl->acceptor.get_executor(), [impl = impl.get()] {
        beast::error_code ignored;
        impl->acceptPause->Cancel();
        impl->acceptor.close(ignored);
    });
}

}  // namespace arvolt
