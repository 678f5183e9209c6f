#include "TestClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "server/Encoding.h"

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
    // These come after the defaults and set() replaces a field of the same name, so a caller can
    // override the host or the content type.
    for (const auto& [name, value] : headers) request.set(name, value);
    request.body() = body;
    // Derives Content-Length from the body, so the body has to be in place first.
    request.prepare_payload();
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // Raises Beast's default limit for response bodies to 64 MiB; a longer body makes the read
    // below throw.
    parser.body_limit(64 * 1024 * 1024);
    http::read(stream, buffer, parser);
    const auto& response = parser.get();
    // The reply is already read in full, so an error because the peer closed first doesn't matter.
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    return {static_cast<int>(response.result_int()), response.body(),
            std::string(response[http::field::www_authenticate])};
}

std::string BasicAuth(const std::string& serverKey) {
    // The key is the user name with an empty password, hence the trailing colon: "key" becomes
    // "key:" and then "Basic a2V5Og==".
    return "Basic " + Encoding::Base64Encode(serverKey + ":");
}
std::string Bearer(const std::string& token) {
    return "Bearer " + token;
}

// State shared by the test's thread and the reader thread. The mutex guards frames and closed, and
// changed is signalled after either one changes.
struct TestSocket::Impl {
    asio::io_context io;
    websocket::stream<tcp::socket> ws{io};
    std::thread reader;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<nlohmann::json> frames;
    bool closed = false;

    void Read() {
        for (;;) {
            beast::flat_buffer buffer;
            beast::error_code error;
            // The read blocks without the lock, so waiting tests can search the queue while the
            // connection is idle.
            ws.read(buffer, error);
            std::lock_guard lock(mutex);
            if (error) {
                closed = true;
                changed.notify_all();
                return;
            }
            // Exceptions are off: text that isn't JSON is queued as a discarded value, for which
            // contains() is false.
            frames.push_back(nlohmann::json::parse(beast::buffers_to_string(buffer.data()), nullptr, false));
            changed.notify_all();
        }
    }
};

std::unique_ptr<TestSocket> TestSocket::Open(uint16_t port, const std::string& token, bool appearOnline,
                                             const std::string& pathPrefix) {
    auto socket = std::unique_ptr<TestSocket>(new TestSocket());
    socket->impl = std::make_unique<Impl>();
    auto& ws = socket->impl->ws;
    ws.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    websocket::response_type response;
    beast::error_code error;
    ws.handshake(response, "127.0.0.1",
                 pathPrefix + "/ws?lang=en&status=" + (appearOnline ? "true" : "false") +
                     "&token=" + Encoding::PercentEncode(token),
                 error);
    // A refused upgrade ends here with no reader started, so the destructor has nothing to join. A
    // failed TCP connect throws earlier instead.
    if (error) return nullptr;
    socket->impl->reader = std::thread([impl = socket->impl.get()] { impl->Read(); });
    // Takes the first presence frame out of the queue, so later waits don't see it. If none
    // arrives in time, the socket is still returned with an empty sessionId.
    if (appearOnline) {
        const auto joined =
            socket->WaitFor([](const nlohmann::json& f) { return f.contains("status_presence_event"); });
        if (joined) socket->sessionId = (*joined)["status_presence_event"]["joins"][0]["session_id"];
    }
    return socket;
}

TestSocket::~TestSocket() {
    Close();
    if (impl && impl->reader.joinable()) impl->reader.join();
}

void TestSocket::Close() {
    if (!impl) return;
    beast::error_code ignored;
    {
        std::lock_guard lock(impl->mutex);
        if (impl->closed) return;
    }
    // Shutting down first wakes a reader blocked in ws.read, which then sets closed. This cuts the
    // TCP connection without a WebSocket close frame.
    impl->ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    impl->ws.next_layer().close(ignored);
}

void TestSocket::SendText(const std::string& text) {
    beast::error_code ignored;
    impl->ws.text(true);
    impl->ws.write(asio::buffer(text), ignored);
}

// The predicate runs with the mutex held, so it must not call methods of this socket that lock it
// too.
std::optional<nlohmann::json> TestSocket::WaitFor(const std::function<bool(const nlohmann::json&)>& match,
                                                  std::chrono::milliseconds wait) {
    std::unique_lock lock(impl->mutex);
    // A fixed deadline keeps a stream of unrelated frames from extending the wait.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        for (auto it = impl->frames.begin(); it != impl->frames.end(); ++it) {
            if (match(*it)) {
                auto frame = *it;
                impl->frames.erase(it);
                return frame;
            }
        }
        // Checked after the search, so frames that arrived before the close can still be taken.
        if (impl->closed) return std::nullopt;
        if (impl->changed.wait_until(lock, deadline) == std::cv_status::timeout) return std::nullopt;
    }
}

namespace {
// Unwraps the Base64 JSON inside a match frame: data "eyJhIjoxfQ==" with key "a" gives {"a":1}. A
// frame of another kind, undecodable data or a missing key gives none.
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
    // WaitFor hands back the raw frame, so the message is decoded a second time here.
    return MatchMessage(*frame, key);
}

bool TestSocket::HasMatchMessage(const std::string& key) {
    std::lock_guard lock(impl->mutex);
    for (const auto& frame : impl->frames)
        if (MatchMessage(frame, key)) return true;
    return false;
}

bool TestSocket::WaitClosed(std::chrono::milliseconds wait) {
    std::unique_lock lock(impl->mutex);
    // Returns at once if the reader has already seen the end; otherwise the result is the flag's
    // value when the time is up.
    return impl->changed.wait_for(lock, wait, [this] { return impl->closed; });
}

}  // namespace arvolt::test
