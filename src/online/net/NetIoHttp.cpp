// The network thread and HTTP requests: one connection per request, TLS for https, every step bounded by its
// time-out, and the answer (or why there is none) posted to the queue.
#include <utility>  // before Asio: its coroutine headers need std::exchange

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "online/net/NetIoImpl.h"
#include "online/net/NetIoSupport.h"

namespace arvolt {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Loads the system's certificate roots and any extra ones into the shared TLS context, then starts
// the network thread. The context is complete before the thread runs, so no handshake can meet it
// half set up.
NetIo::NetIo(NetOptions options) : options(options), impl(std::make_unique<Impl>()) {
    impl->tls.set_default_verify_paths();
    impl->tls.set_verify_mode(asio::ssl::verify_peer);
    if (!options.extraCertificates.empty()) {
        boost::system::error_code error;
        impl->tls.add_certificate_authority(asio::buffer(options.extraCertificates), error);
        // A certificate that cannot be read is only not trusted; the connections it was meant for fail their check.
    }
    // Without this guard run() would return as soon as there was nothing to do, and the thread
    // would end before the first request came.
    impl->work.emplace(impl->io.get_executor());
    // When a handler throws, run() passes the exception on with the context still usable, so the
    // loop simply enters it again. A normal return means the context was stopped, and the thread
    // ends.
    impl->thread = std::thread([this] {
        for (;;) {
            try {
                impl->io.run();
                return;
            } catch (...) {
                // A handler that throws must not end the thread: every request still owes its answer.
            }
        }
    });
}

// Stops the loop and joins the thread first, so no coroutine is running while the rest is taken
// down. Requests still under way are abandoned here: their answers are neither posted nor called.
NetIo::~NetIo() {
    impl->work.reset();
    impl->io.stop();
    if (impl->thread.joinable()) impl->thread.join();
    // Posted work may hold connections, which must go while the Asio context they were made on still exists.
    queue.Clear();
    // Destroying the context also destroys the suspended coroutines, which hold references to the
    // queue. The queue is a member, so it is still there at this point.
    impl.reset();
}

// Http and OpenWebSocket both ask here before they start anything. Loopback passes without TLS
// whatever the option says; a remote plain address passes only with allowInsecureRemote.
std::string NetIo::CheckAddress(const ServerAddress& address) const {
    if (address.host.empty()) return "no server host set";
    if (!address.IsSecure() && !address.IsLoopback() && !options.allowInsecureRemote) {
        return "plain http is only allowed to this machine; use https for " + address.host;
    }
    return "";
}

namespace {

// Sends the request and reads the whole answer over either stream type. The time-outs are set on
// lowest, the TCP stream beneath, which keeps the timer for TLS too. phase is updated before each
// step, so that when an exception leaves here the caller can name the step that failed.
template <class Stream>
asio::awaitable<void> Exchange(Stream& stream, beast::tcp_stream& lowest, const NetOptions& options,
                               http::request<http::string_body>& request, HttpResponse& response,
                               std::string& phase) {
    phase = "sending the request";
    lowest.expires_after(options.sendTimeout);
    co_await http::async_write(stream, request, asio::use_awaitable);
    phase = "waiting for the answer";
    // Replaces the send deadline with one that covers header and body together: at 30 s, a header
    // that arrives after 20 s leaves 10 s for the body.
    lowest.expires_after(options.answerTimeout);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // This limit also stops a body that declares no length, once more than maxHttpBody has
    // arrived.
    parser.body_limit(options.maxHttpBody);
    parser.header_limit(64 * 1024);
    co_await http::async_read_header(stream, buffer, parser, asio::use_awaitable);
    // A declared length over the limit is refused before any of the body is read.
    if (parser.content_length() && *parser.content_length() > options.maxHttpBody) {
        throw boost::system::system_error(http::error::body_limit);
    }
    // Goes on with the same buffer and parser, because the header read may already have taken in
    // the start of the body.
    co_await http::async_read(stream, buffer, parser, asio::use_awaitable);
    // Set only once the body is complete. An HTTP error such as 404 is an ordinary answer here,
    // with transportError left empty.
    response.status = static_cast<int>(parser.get().result_int());
    response.body = std::move(parser.get().body());
}

// Runs one request on the network thread. Address, request and options are taken by value because
// the coroutine goes on after Http has returned. Both catch blocks lead to the single Post at the
// end, so a failed request is answered in the same way as a successful one.
asio::awaitable<void> RunRequest(NetIo::Impl& impl, NetQueue& queue, NetOptions options, ServerAddress address,
                                 HttpRequest request, std::function<void(HttpResponse)> done) {
    HttpResponse response;
    std::string phase = "connecting to " + address.host;
    try {
        auto executor = co_await asio::this_coro::executor;
        beast::tcp_stream tcpStream(executor);
        co_await net::Connect(tcpStream, address, options.connectTimeout);

        // Any method other than GET, PUT or DELETE goes out as POST. The 11 is Beast's notation
        // for HTTP/1.1.
        http::request<http::string_body> message{request.method == "GET"      ? http::verb::get
                                                 : request.method == "PUT"    ? http::verb::put
                                                 : request.method == "DELETE" ? http::verb::delete_
                                                                              : http::verb::post,
                                                 address.pathPrefix + request.target, 11};
        message.set(http::field::host, net::HostHeader(address));
        message.set(http::field::user_agent, "arvolt");
        message.set(http::field::accept, "application/json");
        if (!request.authorization.empty()) message.set(http::field::authorization, request.authorization);
        if (message.method() != http::verb::get) message.set(http::field::content_type, "application/json");
        message.keep_alive(false);
        message.body() = std::move(request.body);
        // Derives Content-Length from the body, so it has to come after the body is in place.
        message.prepare_payload();

        if (address.IsSecure()) {
            beast::ssl_stream<beast::tcp_stream> tlsStream(std::move(tcpStream), impl.tls);
            phase = "TLS handshake with " + address.host;
            co_await net::HandshakeTls(tlsStream, address, options.connectTimeout);
            co_await Exchange(tlsStream, beast::get_lowest_layer(tlsStream), options, message, response, phase);
            beast::error_code ignored;
            beast::get_lowest_layer(tlsStream).socket().shutdown(tcp::socket::shutdown_both, ignored);
        } else {
            co_await Exchange(tcpStream, tcpStream, options, message, response, phase);
            // The answer is already complete, so a failed shutdown must not turn it into a
            // transport error.
            beast::error_code ignored;
            tcpStream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        }
    } catch (const boost::system::system_error& error) {
        // Status 0 marks the lack of an answer. A deadline that passes during the read gives
        // "waiting for the answer: timed out".
        response.status = 0;
        response.body.clear();
        response.transportError = net::Describe(error.code(), phase);
    } catch (const std::exception& error) {
        response.status = 0;
        response.body.clear();
        response.transportError = phase + ": " + error.what();
    }
    queue.Post([done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
}

}  // namespace

// Counts the request until its answer runs. The count drops before the callback is called, so a
// callback that reads Outstanding no longer finds its own request in it.
void NetIo::Http(const ServerAddress& address, HttpRequest request, std::function<void(HttpResponse)> answer) {
    ++outstanding;
    auto done = [this, answer = std::move(answer)](HttpResponse response) {
        --outstanding;
        answer(std::move(response));
    };
    // A refusal goes through the queue as well, so the callback never runs inside the caller's own
    // call to Http.
    if (const std::string refused = CheckAddress(address); !refused.empty()) {
        HttpResponse response;
        response.transportError = refused;
        queue.Post([done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
        return;
    }
    asio::co_spawn(impl->io, RunRequest(*impl, queue, options, address, std::move(request), std::move(done)),
                   asio::detached);
}

}  // namespace arvolt
