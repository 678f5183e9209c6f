/*
 * Makes blocking HTTP requests, one connection for each, and runs a WebSocket client whose frames
 * move only while a call is waiting. StartRead puts one read in flight, its handler parses the
 * frame and queues it, and RunUntil checks the caller's condition again after each handler. The
 * waiting methods take the frame they want from that queue and leave the others for later calls.
 * An error in a read or a write sets the shared `closed` flag, which stops further traffic, while
 * frames already queued can still be taken.
 */
#include "TestClient.h"

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

#include "server/core/Encoding.h"

namespace arvolt::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

HttpReply HttpCall(uint16_t port, const std::string& method, const std::string& target,
                   const std::string& authorization, const std::string& body,
                   const std::vector<std::pair<std::string, std::string>>& headers) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(20));
    stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    http::request<http::string_body> request(http::string_to_verb(method), target, 11);
    request.set(http::field::host, "127.0.0.1");
    if (!authorization.empty()) request.set(http::field::authorization, authorization);
    if (!body.empty()) request.set(http::field::content_type, "application/json");
    // set() replaces a field of the same name, so the caller's headers win over the host,
    // authorization and content type set above.
    for (const auto& [name, value] : headers) request.set(name, value);
    request.body() = body;
    // Derives Content-Length from the body, so it has to come after the body is assigned.
    request.prepare_payload();
    // The server may answer and close before the whole request is sent (a body over the limit): what counts
    // is the answer, not the write it cut short.
    beast::error_code unsent;
    http::write(stream, request, unsent);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // Raises Beast's default limit on a response body, so that a large reply is read whole.
    parser.body_limit(64 * 1024 * 1024);
    beast::error_code unread;
    http::read(stream, buffer, parser, unread);
    // Status 0 means that no complete header arrived, and the body then carries the transport
    // error, the write's first as it came earlier. If the header arrived but the body was cut
    // short, the status and the part received are still returned.
    if (unread && !parser.is_header_done()) return {0, unsent ? unsent.message() : unread.message(), ""};
    const auto& response = parser.get();
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    return {static_cast<int>(response.result_int()), response.body(),
            std::string(response[http::field::www_authenticate])};
}

std::string BasicAuth(const std::string& serverKey) {
    // The key goes in as the user name with an empty password, hence the colon at the end.
    return "Basic " + Encoding::Base64Encode(serverKey + ":");
}
std::string Bearer(const std::string& token) {
    return "Bearer " + token;
}

// Every operation on the stream runs on the test's own thread: an asynchronous read or write is started and
// the socket's io_context is run until it completes or the wait runs out. A read is outstanding only while the
// test waits for a frame, so a test that does not wait is a peer that stops reading.
struct TestSocket::Impl {
    // Must stay before `ws`, which is built from it and has to be destroyed first.
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;
    // async_write does not copy the payload, so it lives here until the write's handler runs, even
    // if SendFrame has returned by then.
    std::string outgoing;
    std::deque<nlohmann::json> frames;
    // Beast allows one read and one write in flight at a time; these two flags keep to that.
    bool reading = false;
    bool writing = false;
    bool closed = false;
    int syncs = 0;

    void StartRead() {
        if (reading || closed) return;
        reading = true;
        ws.async_read(buffer, [this](beast::error_code error, size_t) {
            reading = false;
            if (error) {
                closed = true;
                return;
            }
            // With exceptions off, text that is not JSON becomes a discarded value and is queued
            // like other frames, so predicates must cope with values that are not objects.
            frames.push_back(nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false));
            // Without this the next frame would be appended to this one, and the two would be
            // parsed as one text.
            buffer.consume(buffer.size());
        });
    }

    // Runs the stream's handlers until `done` holds or the deadline passes; false on the deadline.
    bool RunUntil(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline) {
        while (!done()) {
            // An io_context that ran out of work stays stopped and would run nothing more until it
            // is restarted.
            io.restart();
            // Zero handlers with the context stopped means that nothing is in flight, so the wait
            // ends at once and not at the deadline. The condition is asked one last time, as it
            // may have come true meanwhile.
            if (io.run_one_until(deadline) == 0 && (io.stopped() || std::chrono::steady_clock::now() >= deadline))
                return done();
        }
        return true;
    }

    // Ends the connection at once, as a vanished client does, and lets the aborted operations finish.
    void Drop() {
        beast::error_code ignored;
        ws.next_layer().socket().shutdown(tcp::socket::shutdown_both, ignored);
        ws.next_layer().socket().close(ignored);
        closed = true;
        io.restart();
        // The pending handlers hold a bare pointer to this Impl, so they must run before it is
        // destroyed. None of them starts a new operation, so run() returns.
        io.run();
    }
};

std::unique_ptr<TestSocket> TestSocket::Connect(uint16_t port, const std::string& token, bool appearOnline,
                                                const std::string& pathPrefix) {
    auto socket = std::unique_ptr<TestSocket>(new TestSocket());
    socket->impl = std::make_unique<Impl>();
    auto& ws = socket->impl->ws;
    beast::error_code error;
    ws.next_layer().socket().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), error);
    // Returning here destroys `socket`, whose destructor drops the half-open connection.
    if (error) return nullptr;
    websocket::response_type response;
    ws.handshake(response, "127.0.0.1",
                 pathPrefix + "/ws?lang=en&status=" + (appearOnline ? "true" : "false") +
                     "&token=" + Encoding::PercentEncode(token),
                 error);
    if (error) return nullptr;
    ws.text(true);
    return socket;
}

std::unique_ptr<TestSocket> TestSocket::Open(uint16_t port, const std::string& token, bool appearOnline,
                                             const std::string& pathPrefix) {
    auto socket = Connect(port, token, appearOnline, pathPrefix);
    if (socket && appearOnline) {
        const auto joined =
            socket->WaitFor([](const nlohmann::json& f) { return f.contains("status_presence_event"); });
        // If the join does not come in time, the socket is still returned, with an empty
        // sessionId.
        if (joined) socket->sessionId = (*joined)["status_presence_event"]["joins"][0]["session_id"];
    }
    return socket;
}

TestSocket::~TestSocket() {
    Close();
}

void TestSocket::Close() {
    // Drop sets `closed`, so a second Close, or the destructor after a Close, does nothing.
    if (impl && !impl->closed) impl->Drop();
}

bool TestSocket::SendText(const std::string& text, std::chrono::milliseconds wait) {
    return SendFrame(text, true, wait);
}

bool TestSocket::SendBinary(const std::string& bytes, std::chrono::milliseconds wait) {
    return SendFrame(bytes, false, wait);
}

bool TestSocket::SendTextUnless(const std::string& text, const std::function<bool()>& giveUp) {
    return SendFrame(text, true, WAIT, giveUp);
}

void TestSocket::Wake() {
    // The empty handler gives run_one_until something to run, after which RunUntil looks at its
    // condition again.
    asio::post(impl->io, [] {});
}

bool TestSocket::SendFrame(const std::string& payload, bool text, std::chrono::milliseconds wait,
                           const std::function<bool()>& giveUp) {
    // A write that timed out or was given up still uses `outgoing`, so a new one is refused until
    // its handler has run.
    if (impl->closed || impl->writing) return false;
    impl->outgoing = payload;
    impl->writing = true;
    impl->ws.text(text);
    impl->ws.async_write(asio::buffer(impl->outgoing), [impl = impl.get()](beast::error_code error, size_t) {
        impl->writing = false;
        if (error) impl->closed = true;
    });
    // The deadline applies even with `giveUp`, so SendTextUnless also returns false after WAIT.
    impl->RunUntil([impl = impl.get(), &giveUp] { return !impl->writing || (giveUp && giveUp()); },
                   std::chrono::steady_clock::now() + wait);
    return !impl->writing && !impl->closed;
}

std::optional<nlohmann::json> TestSocket::WaitFor(const std::function<bool(const nlohmann::json&)>& match,
                                                  std::chrono::milliseconds wait) {
    std::optional<nlohmann::json> found;
    // Searches the queue before looking at `closed`, so a frame that came in before the connection
    // ended is still found. Without a match it starts a read. `match` sees the waiting frames
    // again on each pass, so it should have no side effects.
    const auto take = [&] {
        for (auto it = impl->frames.begin(); it != impl->frames.end(); ++it) {
            if (match(*it)) {
                found = *it;
                impl->frames.erase(it);
                return true;
            }
        }
        if (!impl->closed) impl->StartRead();
        return impl->closed;
    };
    impl->RunUntil(take, std::chrono::steady_clock::now() + wait);
    return found;
}

namespace {
// The payload is JSON text in Base64 inside the frame's "data". A failure at one of these steps
// counts as no match, so other frames can be passed in freely.
std::optional<nlohmann::json> MatchMessage(const nlohmann::json& frame, const std::string& key) {
    if (!frame.is_object() || !frame.contains("match_data")) return std::nullopt;
    const auto data = Encoding::Base64Decode(frame["match_data"].value("data", ""));
    if (!data) return std::nullopt;
    auto message = nlohmann::json::parse(*data, nullptr, false);
    if (!message.is_object() || !message.contains(key)) return std::nullopt;
    return message;
}
}  // namespace

std::optional<nlohmann::json> TestSocket::WaitForMatchMessage(const std::string& key, std::chrono::milliseconds wait) {
    const auto frame = WaitFor([&](const nlohmann::json& f) { return MatchMessage(f, key).has_value(); }, wait);
    if (!frame) return std::nullopt;
    // The predicate reports only whether a frame fits, so the chosen frame is decoded a second
    // time for its message.
    return MatchMessage(*frame, key);
}

std::optional<nlohmann::json> TestSocket::NextMatchMessage(std::chrono::milliseconds wait) {
    const auto frame = WaitFor([](const nlohmann::json& f) { return f.is_object() && f.contains("match_data"); }, wait);
    if (!frame) return std::nullopt;
    const auto data = Encoding::Base64Decode((*frame)["match_data"].value("data", ""));
    // A null value tells a payload that is not Base64 from a timeout, which gives no value at all.
    // A payload that is not JSON gives a discarded value.
    if (!data) return nlohmann::json();
    return nlohmann::json::parse(*data, nullptr, false);
}

bool TestSocket::HasMatchMessage(const std::string& key) {
    // Reads nothing from the connection, so false says nothing about frames still on their way;
    // call Sync first when absence matters.
    for (const auto& frame : impl->frames)
        if (MatchMessage(frame, key)) return true;
    return false;
}

bool TestSocket::Has(const std::function<bool(const nlohmann::json&)>& match) const {
    return std::any_of(impl->frames.begin(), impl->frames.end(), match);
}

bool TestSocket::Sync() {
    // The counter gives each ping its own cid, so a late pong from a Sync that timed out is not
    // taken for this one.
    const std::string cid = "sync-" + std::to_string(++impl->syncs);
    Send({{"cid", cid}, {"ping", nlohmann::json::object()}});
    const auto pong = WaitForCid(cid);
    // A reply with this cid but no "pong", such as an error, counts as failure. A ping that could
    // not be sent shows up here too, as a missing reply.
    return pong && pong->contains("pong");
}

bool TestSocket::WaitClosed(std::chrono::milliseconds wait) {
    return impl->RunUntil(
        [impl = impl.get()] {
            // A close is noticed through a failing read, so one is kept in flight. Frames that
            // arrive meanwhile are queued for later calls.
            impl->StartRead();
            return impl->closed;
        },
        std::chrono::steady_clock::now() + wait);
}

std::vector<nlohmann::json> TestSocket::TakeAll() {
    std::vector<nlohmann::json> all(impl->frames.begin(), impl->frames.end());
    impl->frames.clear();
    return all;
}

}  // namespace arvolt::test
