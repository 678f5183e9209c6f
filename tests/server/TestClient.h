#pragma once
// A small client for the server tests: blocking HTTP requests, and a realtime socket driven entirely by the
// test's own thread, which reads only while the test waits (bounded) for the frame it expects.
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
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

    // Opens /ws?token=... and, when appearing online, waits for the own join; none when the upgrade is refused.
    static std::unique_ptr<TestSocket> Open(uint16_t port, const std::string& token, bool appearOnline = true,
                                            const std::string& pathPrefix = "");
    // Opens the socket and reads nothing yet.
    static std::unique_ptr<TestSocket> Connect(uint16_t port, const std::string& token, bool appearOnline,
                                               const std::string& pathPrefix = "");
    ~TestSocket();

    // One text frame; false when it could not be written within `wait` (the server stopped reading) or the
    // socket is closed.
    bool SendText(const std::string& text, std::chrono::milliseconds wait = WAIT);
    bool SendBinary(const std::string& bytes, std::chrono::milliseconds wait = WAIT);  // one binary frame
    // One text frame, unless `giveUp` holds before it is written (looked at whenever the socket has news or is
    // woken); false then, and the write stays in flight, so later sends fail while reads go on.
    bool SendTextUnless(const std::string& text, const std::function<bool()>& giveUp);
    // Makes a wait in progress on the test's thread look at its condition again; safe from any thread.
    void Wake();
    void Send(const nlohmann::json& envelope) { SendText(envelope.dump()); }
    // The first collected frame (removed) that matches, waiting up to `wait`; none on timeout.
    std::optional<nlohmann::json> WaitFor(const std::function<bool(const nlohmann::json&)>& match,
                                          std::chrono::milliseconds wait = WAIT);
    std::optional<nlohmann::json> WaitForCid(const std::string& cid) {
        return WaitFor([cid](const nlohmann::json& f) { return f.value("cid", "") == cid; });
    }
    // The next match-data message (decoded JSON) holding `key`.
    std::optional<nlohmann::json> WaitForMatchMessage(const std::string& key, std::chrono::milliseconds wait = WAIT);
    // The next match-data message of any kind (decoded JSON); earlier other frames stay collected.
    std::optional<nlohmann::json> NextMatchMessage(std::chrono::milliseconds wait = WAIT);
    bool WaitClosed(std::chrono::milliseconds wait = WAIT);  // the server closed the socket
    bool HasMatchMessage(const std::string& key);            // already collected, not removed
    bool Has(const std::function<bool(const nlohmann::json&)>& match) const;  // already collected, not removed
    // Sends a ping and waits for its pong: every frame the server meant for this socket before it read the ping
    // is collected then, as the server answers one socket's frames in order. False when no pong came.
    bool Sync();
    std::vector<nlohmann::json> TakeAll();                   // every collected frame, oldest first
    void Close();  // drops the connection without a close frame, as a vanished client does

    std::string sessionId;

private:
    bool SendFrame(const std::string& payload, bool text, std::chrono::milliseconds wait,
                   const std::function<bool()>& giveUp = nullptr);
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace arvolt::test
