#pragma once
// A small blocking client for the server tests: HTTP requests, and a realtime socket whose frames are collected
// by a reader thread so a test can wait (bounded) for the one it expects.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace arvolt::test {

struct HttpReply {
    int status = 0;
    std::string body;
    std::string wwwAuthenticate;
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

HttpReply HttpCall(uint16_t port, const std::string& method, const std::string& target,
                   const std::string& authorization = "", const std::string& body = "",
                   const std::vector<std::pair<std::string, std::string>>& headers = {});
std::string BasicAuth(const std::string& serverKey);
std::string Bearer(const std::string& token);

class TestSocket {
public:
    static constexpr auto WAIT = std::chrono::seconds(10);

    // Opens /ws?token=...; none when the upgrade is refused.
    static std::unique_ptr<TestSocket> Open(uint16_t port, const std::string& token, bool appearOnline = true,
                                            const std::string& pathPrefix = "");
    ~TestSocket();

    void SendText(const std::string& text);
    void Send(const nlohmann::json& envelope) { SendText(envelope.dump()); }
    // The first collected frame (removed) that matches, waiting up to `wait`; none on timeout.
    std::optional<nlohmann::json> WaitFor(const std::function<bool(const nlohmann::json&)>& match,
                                          std::chrono::milliseconds wait = WAIT);
    std::optional<nlohmann::json> WaitForCid(const std::string& cid) {
        return WaitFor([cid](const nlohmann::json& f) { return f.value("cid", "") == cid; });
    }
    // The next match-data message (decoded JSON) holding `key`.
    std::optional<nlohmann::json> WaitForMatchMessage(const std::string& key, std::chrono::milliseconds wait = WAIT);
    bool WaitClosed(std::chrono::milliseconds wait = WAIT);  // the server closed the socket
    bool HasMatchMessage(const std::string& key);            // already collected, not removed
    void Close();

    std::string sessionId;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace arvolt::test
