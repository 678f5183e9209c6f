// WebSocket connections: connect (TLS for wss) and upgrade within the connect time-out, then a read loop that
// posts each text message, a write queue whose every message must go out within the send time-out, and the
// keep-alive pings of the WebSocket layer. All state lives on the network thread; Send and Close only post there.
#include <utility>  // before Asio: its coroutine headers need std::exchange

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <variant>

#include "online/net/NetIoImpl.h"
#include "online/net/NetIoSupport.h"

namespace arvolt {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

using PlainSocket = websocket::stream<beast::tcp_stream>;
using TlsSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// One connection from lookup to closed event. The coroutines and posted work each hold a shared
// pointer to the session, so it lives on while they run even if the caller drops its own; dropping
// that pointer does not close the connection.
class WebSocketSession : public WebSocketConnection, public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(NetIo::Impl& impl, NetQueue& queue, const NetOptions& options, ServerAddress address,
                     std::string target, WebSocketEvents events)
        : impl(impl), queue(queue), options(options), address(std::move(address)), target(std::move(target)),
          events(std::move(events)), sendDeadline(impl.io) {}

    // Separate from the constructor because shared_from_this needs a shared_ptr that already owns
    // the object.
    void Start() {
        asio::co_spawn(impl.io, Run(shared_from_this()), asio::detached);
    }

    // Text sent before the socket is open waits in the outbox until Connect starts the writer.
    // Text that arrives after Close or after the end is dropped without notice.
    void Send(std::string text) override {
        asio::post(impl.io, [self = shared_from_this(), text = std::move(text)]() mutable {
            if (self->finished || self->closing) return;
            self->outbox.push_back(std::move(text));
            if (self->open && !self->writing) self->StartWriting();
        });
    }

    void Close() override {
        asio::post(impl.io, [self = shared_from_this()] { self->BeginClose(); });
    }

private:
    // Holds the session in the coroutine's frame; Connect, as a member coroutine, has only a bare
    // this.
    static asio::awaitable<void> Run(std::shared_ptr<WebSocketSession> self) { co_await self->Connect(); }

    // Opens the connection and then reads until it ends. The read loop has no exit but an
    // exception, so a normal close also arrives in the catch blocks, and from there Finish raises
    // the closed event.
    asio::awaitable<void> Connect() {
        std::string phase = "connecting to " + address.host;
        try {
            auto executor = co_await asio::this_coro::executor;
            beast::tcp_stream tcpStream(executor);
            co_await net::Connect(tcpStream, address, options.connectTimeout);
            // A Close during the lookup or TCP connect finds no socket to cut yet, so it takes
            // effect here. ReasonFor turns this abort into "".
            if (closing) throw boost::system::system_error(asio::error::operation_aborted);
            if (address.IsSecure()) {
                phase = "TLS handshake with " + address.host;
                beast::ssl_stream<beast::tcp_stream> tlsStream(std::move(tcpStream), impl.tls);
                co_await net::HandshakeTls(tlsStream, address, options.connectTimeout);
                socket.emplace<TlsSocket>(std::move(tlsStream));
            } else {
                socket.emplace<PlainSocket>(std::move(tcpStream));
            }
            phase = "opening the realtime socket";
            // The visitor is a coroutine that uses its captures after suspending. It is awaited
            // within the same expression so that the lambda outlives it; storing the awaitable and
            // awaiting it later would leave those captures dangling.
            co_await std::visit(
                [&](auto& ws) -> asio::awaitable<void> {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                        Configure(ws);
                        co_await ws.async_handshake(net::HostHeader(address), address.pathPrefix + target,
                                                    asio::use_awaitable);
                    }
                    co_return;
                },
                socket);
            // Catches a Close made during the TLS handshake, before opened is posted.
            if (closing) throw boost::system::system_error(asio::error::operation_aborted);
            open = true;
            // Posted before the first read, so opened enters the queue ahead of any message.
            Post([events = &events] {
                if (events->opened) events->opened();
            });
            // No writer can be running yet, since Send starts one only when open is set.
            if (!outbox.empty()) StartWriting();
            phase = "realtime socket";
            co_await std::visit(
                [&](auto& ws) -> asio::awaitable<void> {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                        for (;;) {
                            // A fresh buffer for each read, so the posted text is exactly one
                            // message.
                            beast::flat_buffer buffer;
                            co_await ws.async_read(buffer, asio::use_awaitable);
                            Post([events = &events, text = beast::buffers_to_string(buffer.data())]() mutable {
                                if (events->message) events->message(std::move(text));
                            });
                        }
                    }
                    co_return;
                },
                socket);
        } catch (const boost::system::system_error& error) {
            Finish(ReasonFor(error.code(), phase));
        } catch (const std::exception& error) {
            Finish(phase + ": " + error.what());
        }
    }

    template <class Ws>
    void Configure(Ws& ws) {
        // From here on the WebSocket layer keeps its own time: the upgrade within the connect time-out, a ping
        // after one keep-alive interval of silence and the end after two.
        beast::get_lowest_layer(ws).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = options.connectTimeout;
        // With the default keepAlive of 5 s this is 10 s, and Beast sends its ping at half the
        // idle time.
        timeouts.idle_timeout = options.keepAlive * 2;
        timeouts.keep_alive_pings = true;
        ws.set_option(timeouts);
        ws.read_message_max(options.maxSocketMessage);
        ws.text(true);
        ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "arvolt"); }));
    }

    // The order of the tests matters. A send time-out cuts the connection, which the read loop
    // sees as a plain abort, so that flag is tested first. After our own Close the expected
    // endings give "", while other errors are still reported. A time-out before the socket is open
    // falls through to Describe.
    std::string ReasonFor(const boost::system::error_code& error, const std::string& phase) const {
        if (sendTimedOut) return "realtime socket: sending timed out";
        if (closing && (error == websocket::error::closed || error == asio::error::operation_aborted)) return "";
        if (error == websocket::error::closed) return "realtime socket closed by the server";
        if (error == websocket::error::message_too_big) return "realtime socket: message too big";
        if (error == beast::error::timeout && open) return "realtime socket: the server stopped answering";
        if (error == beast::http::error::end_of_stream || error == asio::error::eof) {
            return open ? "realtime socket closed by the server" : phase + ": the server closed the connection";
        }
        if (error == websocket::error::upgrade_declined) return phase + ": the server refused (session invalid?)";
        return net::Describe(error, phase);
    }

    void StartWriting() {
        writing = true;
        asio::co_spawn(impl.io, WriteLoop(shared_from_this()), asio::detached);
    }

    // Sends the outbox in order, one message at a time, because Beast allows no second write while
    // one is pending. The writing flag keeps a second loop from starting. Text queued during a
    // write is picked up by the next pass.
    static asio::awaitable<void> WriteLoop(std::shared_ptr<WebSocketSession> self) {
        try {
            while (!self->outbox.empty() && !self->finished) {
                // The write refers to this string without copying it, so it must stay in the frame
                // until the write is done.
                std::string text = std::move(self->outbox.front());
                self->outbox.pop_front();
                self->sendDeadline.expires_after(self->options.sendTimeout);
                // The wait holds the session weakly and so does not prolong its life. Cancelling
                // the timer after the write calls this with an error, and nothing happens.
                self->sendDeadline.async_wait([weak = std::weak_ptr(self)](const boost::system::error_code& error) {
                    auto session = weak.lock();
                    if (error || !session) return;
                    session->sendTimedOut = true;
                    session->CutConnection();
                });
                co_await std::visit(
                    [&](auto& ws) -> asio::awaitable<void> {
                        if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                            co_await ws.async_write(asio::buffer(text), asio::use_awaitable);
                        }
                        co_return;
                    },
                    self->socket);
                self->sendDeadline.cancel();
            }
        } catch (const boost::system::system_error&) {
            // The read loop sees the same failure and reports it.
            self->sendDeadline.cancel();
        }
        // Nothing suspends between the last look at the outbox and this line, so no Send can slip
        // in between and leave its text without a writer.
        self->writing = false;
    }

    // Runs on the network thread; a repeated Close does nothing. Messages still waiting are
    // discarded, but one already being written is not in the outbox any more and goes on.
    void BeginClose() {
        if (closing || finished) return;
        closing = true;
        outbox.clear();
        // Before the upgrade there is no WebSocket to say goodbye on, so the TCP connection is cut
        // if there is one; otherwise the checks in Connect notice closing.
        if (!open) {
            CutConnection();
            return;
        }
        // The session is passed as a parameter, which the coroutine's frame keeps. A capture would
        // be lost with the temporary lambda at the end of this statement.
        asio::co_spawn(
            impl.io,
            [](std::shared_ptr<WebSocketSession> self) -> asio::awaitable<void> {
                try {
                    co_await std::visit(
                        [&](auto& ws) -> asio::awaitable<void> {
                            if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                                co_await ws.async_close(websocket::close_code::normal, asio::use_awaitable);
                            }
                            co_return;
                        },
                        self->socket);
                } catch (const boost::system::system_error&) {
                    // If the closing handshake fails, cutting the connection makes sure the read
                    // loop ends too.
                    self->CutConnection();
                }
            }(shared_from_this()),
            asio::detached);
    }

    // Closing the TCP stream aborts the pending operations. It raises no event itself: the read
    // loop fails and calls Finish. Without a socket yet it does nothing.
    void CutConnection() {
        std::visit(
            [](auto& ws) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                    beast::get_lowest_layer(ws).close();
                }
            },
            socket);
    }

    // The one place that raises closed; the finished flag, which is never reset, limits it to once
    // per session.
    void Finish(std::string reason) {
        if (finished) return;
        finished = true;
        open = false;
        sendDeadline.cancel();
        Post([events = &events, reason = std::move(reason)]() mutable {
            if (events->closed) events->closed(std::move(reason));
        });
    }

    // The events object lives as long as the session; the posted work holds the session too.
    template <class F>
    void Post(F work) {
        // Holding the session keeps the bare events pointer inside work valid until the main
        // thread has run it.
        queue.Post([self = shared_from_this(), work = std::move(work)]() mutable { work(); });
    }

    NetIo::Impl& impl;
    NetQueue& queue;
    NetOptions options;
    ServerAddress address;
    std::string target;
    WebSocketEvents events;
    // Empty until TCP, and for wss also TLS, is established; the visitors skip the empty case.
    std::variant<std::monostate, PlainSocket, TlsSocket> socket;
    std::deque<std::string> outbox;
    asio::steady_timer sendDeadline;
    // These flags are read and written on the network thread alone, so they need no lock. Apart
    // from open and writing, none goes back to false once set.
    bool open = false;
    bool writing = false;
    bool closing = false;
    bool finished = false;
    bool sendTimedOut = false;
};

// A connection refused before it starts: its closed event says why.
class RefusedConnection : public WebSocketConnection {
public:
    void Send(std::string) override {}
    void Close() override {}
};

}  // namespace

std::shared_ptr<WebSocketConnection> NetIo::OpenWebSocket(const ServerAddress& address, std::string target,
                                                          WebSocketEvents events) {
    if (const std::string refused = CheckAddress(address); !refused.empty()) {
        // Even a refusal is reported through the queue, so closed does not run before the caller
        // has its connection object.
        queue.Post([closed = std::move(events.closed), refused] {
            if (closed) closed(refused);
        });
        // The caller gets a real object rather than null, and its Send and Close do nothing.
        return std::make_shared<RefusedConnection>();
    }
    auto session =
        std::make_shared<WebSocketSession>(*impl, queue, options, address, std::move(target), std::move(events));
    session->Start();
    return session;
}

}  // namespace arvolt
