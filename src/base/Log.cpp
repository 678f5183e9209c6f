/*
 * Every message passes through Write, which applies the minimum level and then hands it to the
 * installed sink or, without one, to stderr. One mutex guards both the sink and the level.
 * LogCapture builds on the sink swap: it installs itself on construction and puts the former sink
 * back on destruction.
 */
#include "base/Log.h"

#include <cstdio>
#include <mutex>

namespace arvolt {
namespace {

// Function-local statics are built on first use, so logging also works from another file's static
// initialiser.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

Debug::Level& MinimumLevel() {
    static Debug::Level level = Debug::Level::DEBUG;
    return level;
}

void WriteToStderr(Debug::Level level, std::string_view message) {
    const char* prefix = level == Debug::Level::ERROR     ? "error: "
                         : level == Debug::Level::WARNING ? "warning: "
                         : level == Debug::Level::DEBUG   ? "debug: "
                                                          : "";
    // The precision bounds the read, because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Debug::LogDebug(std::string_view message) { Write(Level::DEBUG, message); }
void Debug::Log(std::string_view message) { Write(Level::INFO, message); }
void Debug::LogWarning(std::string_view message) { Write(Level::WARNING, message); }
void Debug::LogError(std::string_view message) { Write(Level::ERROR, message); }

void Debug::Write(Level level, std::string_view message) {
    // Held while the sink runs, so a sink must not log or change the sink or level itself: the
    // mutex is not recursive.
    std::lock_guard lock(SinkMutex());
    // Relies on the enumerators being declared from least to most severe.
    if (level < MinimumLevel()) return;
    if (CurrentSink()) {
        CurrentSink()(level, message);
    } else {
        WriteToStderr(level, message);
    }
}

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Debug::SetMinimumLevel(Level level) {
    std::lock_guard lock(SinkMutex());
    MinimumLevel() = level;
}

Debug::Level Debug::ProgramLevel(const char* setting) {
    const std::string_view name = setting ? setting : "";
    if (name == "debug") return Level::DEBUG;
    if (name == "info") return Level::INFO;
    if (name == "warning") return Level::WARNING;
    if (name == "error") return Level::ERROR;
    return PROGRAM_LEVEL;
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so nested captures must end in reverse order;
    // otherwise a sink could be restored whose capture is gone. The minimum level still applies,
    // so dropped messages are not recorded.
    previous = Debug::SetSink([this](Debug::Level level, std::string_view message) {
        entries.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const Entry& entry : entries) {
        // Counts a message once however often the text occurs in it.
        if (entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

int LogCapture::CountAt(Debug::Level level) const {
    int count = 0;
    for (const Entry& entry : entries) {
        if (entry.level == level) ++count;
    }
    return count;
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> messages;
    messages.reserve(entries.size());
    for (const Entry& entry : entries) messages.push_back(entry.message);
    return messages;
}

}  // namespace arvolt
