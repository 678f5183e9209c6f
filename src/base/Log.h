#pragma once
// The one log of the game, the rules, the server and the tools: Debug::Log, LogWarning and LogError write one line
// each to stderr, or to a capture sink that a test installs to assert the fixed messages the game must write.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

class Debug {
public:
    enum class Level { INFO, WARNING, ERROR };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Replaces the sink; an empty sink restores the default one (stderr). Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Messages below this level are dropped before they reach the sink.
    static void SetMinimumLevel(Level level);
};

// Collects every message while it lives and restores the previous sink afterwards. Not thread-safe by design:
// only the main thread logs through a capture.
class LogCapture {
public:
    struct Entry {
        Debug::Level level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;            // some message contains the text
    int Count(std::string_view text) const;                // how many messages contain the text
    int CountAt(Debug::Level level) const;
    std::vector<std::string> Messages() const;  // every message's text, in order
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    Debug::Sink previous;
};

}  // namespace arvolt
