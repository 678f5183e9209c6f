#pragma once
// The log of the engine-free rules core: the fixed messages of cards, catalogue, battle rules and opponent go
// through one settable sink, which the game points at the engine's log and tests capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

class RulesLog {
public:
    enum class Level { INFO, WARNING, ERROR };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Replaces the sink; an empty sink restores the default (one line per message on stderr). Returns the
    // previous sink so a caller can put it back.
    static Sink SetSink(Sink sink);
};

// Collects every rules message while it lives and restores the previous sink afterwards.
class RulesLogCapture {
public:
    struct Entry {
        RulesLog::Level level;
        std::string message;
    };

    RulesLogCapture();
    ~RulesLogCapture();
    RulesLogCapture(const RulesLogCapture&) = delete;
    RulesLogCapture& operator=(const RulesLogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    std::vector<std::string> Messages() const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    RulesLog::Sink previous;
};

}  // namespace arvolt
