#pragma once
// The one log of the game, the rules, the server and the tools: Debug::LogDebug, Log, LogWarning and LogError write
// one line each to stderr, or to a capture sink that a test installs to assert the fixed messages the game must
// write. Debug lines (what a developer follows, like an ad check's answer) are for development: the game's program
// drops them in a release build unless ARVOLT_LOG_LEVEL=debug asks for them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

class Debug {
public:
    enum class Level { DEBUG, INFO, WARNING, ERROR };
    // The program's level when ARVOLT_LOG_LEVEL does not set one: debug lines only in a development build.
#ifdef NDEBUG
    static constexpr Level PROGRAM_LEVEL = Level::INFO;
#else
    static constexpr Level PROGRAM_LEVEL = Level::DEBUG;
#endif
    using Sink = std::function<void(Level, std::string_view)>;

    static void LogDebug(std::string_view message);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Replaces the sink; an empty sink restores the default one (stderr). Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Messages below this level are dropped before they reach the sink; every level passes until a program sets it.
    static void SetMinimumLevel(Level level);
    // The level a setting names ("debug", "info", "warning", "error"); PROGRAM_LEVEL when it is unset or unknown.
    static Level ProgramLevel(const char* setting);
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
