#pragma once
// The server's log: one line per message with its level, filtered by the configured level, written to stderr;
// tests replace the sink to assert the exact messages. Secrets (tokens, passwords) are never passed here.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

class ServerLog {
public:
    enum class Level { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Debug(std::string_view message) { Write(Level::DEBUG, message); }
    static void Info(std::string_view message) { Write(Level::INFO, message); }
    static void Warning(std::string_view message) { Write(Level::WARNING, message); }
    static void Error(std::string_view message) { Write(Level::ERROR, message); }
    static void Write(Level level, std::string_view message);

    static void SetLevel(Level level);
    static bool ParseLevel(std::string_view text, Level& level);  // "debug", "info", "warn", "error"
    static Sink SetSink(Sink sink);  // an empty sink restores stderr; returns the previous one
};

// Collects every server message while it lives (from any thread) and restores the previous sink afterwards.
class ServerLogCapture {
public:
    ServerLogCapture();
    ~ServerLogCapture();
    ServerLogCapture(const ServerLogCapture&) = delete;
    ServerLogCapture& operator=(const ServerLogCapture&) = delete;

    std::vector<std::string> Messages() const;
    bool Contains(std::string_view text) const;  // some message contains the text
    size_t Count(std::string_view text) const;   // how many messages contain the text
    // Waits (bounded) until `times` messages contain the text: the server's word that it handled something.
    bool WaitFor(std::string_view text, size_t times = 1,
                 std::chrono::milliseconds wait = std::chrono::seconds(10)) const;
    // Calls `notify` after each message is kept, on the thread that logged it (empty: none), so a test blocked
    // elsewhere than on this capture (a socket's I/O) can look at the messages again.
    void NotifyEach(std::function<void()> notify);

private:
    size_t CountLocked(std::string_view text) const;

    mutable std::mutex mutex;
    mutable std::condition_variable added;
    std::vector<std::string> messages;
    std::function<void()> notify;
    ServerLog::Sink previous;
};

}  // namespace arvolt
