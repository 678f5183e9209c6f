/*
 * Starts a real GameServer on a fresh temporary folder and hands raw input straight to its HTTP
 * API and realtime handler, with no socket in between. The constructor signs in one account, whose
 * token and user id the later calls use. Http and Envelope both return an empty string when
 * nothing is wrong and a description of the first fault otherwise. The server lives as long as the
 * feeder, so what one input changes is still there for the next.
 */
#include "ProtocolFeeder.h"

#include <boost/beast/http.hpp>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "server/GameServer.h"
#include "server/api/HttpApi.h"
#include "server/api/RealtimeHandler.h"
#include "server/auth/PasswordHasher.h"
#include "server/core/Encoding.h"
#include "server/realtime/RealtimeConnection.h"
#include "support/TestPaths.h"

namespace arvolt::test {
namespace {

namespace http = boost::beast::http;

constexpr size_t HEADER_LIMIT = 16 * 1024;  // as the server's connections read
constexpr int MAX_REQUESTS = 8;             // pipelined requests taken from one input

// Fast and deterministic: the input exercises the protocol, not Argon2.
class QuickHasher : public PasswordHasher {
public:
    std::string Hash(const std::string& password) override { return "quick:" + password; }
    bool Verify(const std::string& hash, const std::string& password) override { return hash == "quick:" + password; }
};

// A realtime socket without a network: every frame the server sends is kept for the check.
class CollectingConnection : public RealtimeConnection {
public:
    using RealtimeConnection::RealtimeConnection;
    void Send(std::string text) override {
        std::lock_guard lock(mutex);
        frames.push_back(std::move(text));
    }
    void Close() override {}
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        // The result is built before the lock is released, so a Send on another thread cannot
        // touch the frames while they move out.
        return std::move(frames);
    }

private:
    std::mutex mutex;
    std::vector<std::string> frames;
};

// Returns an empty string for an acceptable answer. The listed statuses are the whole allowance,
// so a new one such as 429 counts as a fault until it is added here. An empty body passes even
// when labelled JSON.
std::string CheckAnswer(const HttpApi::Response& response) {
    switch (response.status) {
        case 200:
        case 400:
        case 401:
        case 403:
        case 404:
        case 409:
        case 501:
            break;
        default:
            // 500 is the answer to a fault no handler expected: outside input must never reach one.
            return "HTTP status " + std::to_string(response.status) + ": " + response.body;
    }
    if (response.contentType == "application/json" && !response.body.empty() && !nlohmann::json::accept(response.body))
        return "HTTP answer is not JSON: " + response.body;
    return "";
}

}  // namespace

ProtocolFeeder::ProtocolFeeder() {
    std::random_device random;
    folder = (std::filesystem::temp_directory_path() /
              ("arvolt-feeder-" + std::to_string(random()) + std::to_string(random())))
                 .string();
    ServerConfig config;
    config.dataFolder = folder;
    config.port = 0;
    config.cardsFile = (SourceDir() / "content/cards.json").string();
    config.logLevel = ServerLog::Level::ERROR;
    std::string error;
    server = GameServer::Start(config, nullptr, error, nullptr, std::make_shared<QuickHasher>());
    if (!server) throw std::runtime_error("the server did not start: " + error);
    const auto session = server->Api().Handle(
        {"POST", "/v2/account/authenticate/email?username=feeder", "Basic " + Encoding::Base64Encode("defaultkey:"),
         R"({"email":"feeder@example.com","password":"password123"})", "127.0.0.1"});
    // With exceptions off, a body that is not JSON becomes a discarded value without a token, so
    // it ends in the error below, which shows the body.
    const auto json = nlohmann::json::parse(session.body, nullptr, false);
    if (session.status != 200 || !json.contains("token")) throw std::runtime_error("no session: " + session.body);
    token = json["token"];
    const auto account = server->Api().Handle({"GET", "/v2/account", "Bearer " + token, "", "127.0.0.1"});
    userId = nlohmann::json::parse(account.body)["user"]["id"];
}

ProtocolFeeder::~ProtocolFeeder() {
    // The server goes before its data folder does, and the error_code overload keeps a failed
    // removal from throwing out of the destructor.
    server->Stop();
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string ProtocolFeeder::Http(std::string_view bytes) {
    for (int n = 0; n < MAX_REQUESTS && !bytes.empty(); ++n) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(server->Config().maxHttpBodyBytes);
        parser.header_limit(HEADER_LIMIT);
        // Without eager parsing, put would stop after the header and leave the body unread.
        parser.eager(true);
        boost::beast::error_code error;
        const size_t used = parser.put(boost::asio::buffer(bytes.data(), bytes.size()), error);
        if (!error && !parser.is_done()) {
            // A body cut short, say 4 bytes of a declared 10, gives no error from put; at the end
            // of input the parser is still not done.
            parser.put_eof(error);
            if (!parser.is_done()) return "";  // an incomplete request: the connection would wait for more
        }
        if (error) return "";  // refused by the parser: answered 400 without reaching the API
        // What remains is the next pipelined request, which gets a new parser because release
        // empties this one.
        bytes.remove_prefix(std::min(used, bytes.size()));
        auto request = parser.release();
        std::string authorization(request[http::field::authorization]);
        // The token is made at run time, so a prepared input writes "Bearer @" to act as the
        // signed-in account; other values pass unchanged.
        if (authorization == "Bearer @") authorization = "Bearer " + token;
        HttpApi::Request call{std::string(request.method_string()), std::string(request.target()), authorization,
                              std::move(request.body()), "127.0.0.1"};
        try {
            const auto response = server->Api().Handle(call);
            lastStatus = response.status;
            const std::string fault = CheckAnswer(response);
            if (!fault.empty()) return call.method + " " + call.target + ": " + fault;
        } catch (const std::exception& error) {
            return "HTTP " + call.method + " " + call.target + " threw: " + error.what();
        }
    }
    return "";
}

std::string ProtocolFeeder::Envelope(std::string_view text) {
    auto connection = std::make_shared<CollectingConnection>(userId, "feeder", Encoding::NewUuid());
    std::string fault;
    try {
        server->Realtime().Opened(connection, false);
        server->Realtime().Received(connection, text);
    } catch (const std::exception& error) {
        fault = std::string("envelope threw: ") + error.what();
    }
    // Closing also follows a throw, and comes before Take so that frames sent while closing are
    // checked too. An exception already recorded takes precedence over a bad frame.
    server->Realtime().Closed(connection);
    for (const auto& frame : connection->Take()) {
        const auto json = nlohmann::json::parse(frame, nullptr, false);
        if (!json.is_object() && fault.empty()) fault = "answer frame is not a JSON object: " + frame;
    }
    return fault;
}

}  // namespace arvolt::test
