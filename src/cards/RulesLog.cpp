/*
 * Sends each rules message to one process-wide sink, which prints to stderr until SetSink installs
 * another. RulesLogCapture swaps in a sink of its own on construction and puts the old one back on
 * destruction, so nested captures must end in reverse order.
 */
#include "cards/RulesLog.h"

#include <cstdio>

namespace arvolt {

namespace {

void WriteToStderr(RulesLog::Level level, std::string_view message) {
    const char* prefix = level == RulesLog::Level::ERROR     ? "error: "
                         : level == RulesLog::Level::WARNING ? "warning: "
                                                             : "";
    // The view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

RulesLog::Sink& CurrentSink() {
    static RulesLog::Sink sink = WriteToStderr;
    return sink;
}

}  // namespace

void RulesLog::Log(std::string_view message) {
    Write(Level::INFO, message);
}
void RulesLog::LogWarning(std::string_view message) {
    Write(Level::WARNING, message);
}
void RulesLog::LogError(std::string_view message) {
    Write(Level::ERROR, message);
}

void RulesLog::Write(Level level, std::string_view message) {
    CurrentSink()(level, message);
}

RulesLog::Sink RulesLog::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // An empty sink is never stored, which lets Write call the sink without checking it.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

// The sink holds this object's address, which is why a capture cannot be copied; entries is
// declared before previous and so exists before the sink is installed.
RulesLogCapture::RulesLogCapture()
    : previous(RulesLog::SetSink([this](RulesLog::Level level, std::string_view message) {
          entries.push_back({level, std::string(message)});
      })) {}

RulesLogCapture::~RulesLogCapture() {
    RulesLog::SetSink(std::move(previous));
}

std::vector<std::string> RulesLogCapture::Messages() const {
    std::vector<std::string> messages;
    messages.reserve(entries.size());
    for (const auto& entry : entries) messages.push_back(entry.message);
    return messages;
}

}  // namespace arvolt
