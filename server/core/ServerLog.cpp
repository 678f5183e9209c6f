/*
 * Sends each log message to a replaceable sink or, without one, to stderr. One mutex guards the
 * sink and is held through the whole write, so lines from several threads don't interleave and a
 * sink can't be swapped while it runs. ServerLogCapture builds on this: its constructor installs a
 * sink that stores the messages under the capture's own mutex, its queries read them under that
 * mutex, and its destructor puts the earlier sink back.
 */
#include "server/core/ServerLog.h"

#include <atomic>
#include <cstdio>

namespace arvolt {
namespace {

std::mutex sinkMutex;
ServerLog::Sink sink;
std::atomic<int> minimumLevel{static_cast<int>(ServerLog::Level::INFO)};

const char* Name(ServerLog::Level level) {
    switch (level) {
        case ServerLog::Level::DEBUG:
            return "debug";
        case ServerLog::Level::INFO:
            return "info";
        case ServerLog::Level::WARNING:
            return "warn";
        case ServerLog::Level::ERROR:
            return "error";
    }
    return "info";
}

}  // namespace

void ServerLog::Write(Level level, std::string_view message) {
    std::lock_guard lock(sinkMutex);
    // The sink gets the message whatever the minimum level is, and runs with sinkMutex held, so it
    // must not log or call SetSink itself.
    if (sink) {
        sink(level, message);
        return;
    }
    if (static_cast<int>(level) < minimumLevel.load()) return;
    // A string_view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Name(level), static_cast<int>(message.size()), message.data());
}

void ServerLog::SetLevel(Level level) {
    minimumLevel = static_cast<int>(level);
}

bool ServerLog::ParseLevel(std::string_view text, Level& level) {
    if (text == "debug")
        level = Level::DEBUG;
    else if (text == "info")
        level = Level::INFO;
    else if (text == "warn" || text == "warning")
        level = Level::WARNING;
    else if (text == "error")
        level = Level::ERROR;
    else
        return false;
    return true;
}

ServerLog::Sink ServerLog::SetSink(Sink newSink) {
    std::lock_guard lock(sinkMutex);
    Sink old = std::move(sink);
    sink = std::move(newSink);
    return old;
}

ServerLogCapture::ServerLogCapture() {
    previous = ServerLog::SetSink([this](ServerLog::Level, std::string_view message) {
        std::lock_guard lock(mutex);
        messages.emplace_back(message);
        added.notify_all();
        // Runs with the capture's mutex held, so notify must not call Messages, Count or WaitFor
        // itself.
        if (notify) notify();
    });
}

void ServerLogCapture::NotifyEach(std::function<void()> newNotify) {
    std::lock_guard lock(mutex);
    notify = std::move(newNotify);
}

ServerLogCapture::~ServerLogCapture() {
    // SetSink waits for sinkMutex, so once it returns no message is still inside the lambda that
    // points to this capture.
    ServerLog::SetSink(std::move(previous));
}

std::vector<std::string> ServerLogCapture::Messages() const {
    std::lock_guard lock(mutex);
    return messages;
}

bool ServerLogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex);
    return CountLocked(text) > 0;
}

size_t ServerLogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    return CountLocked(text);
}

bool ServerLogCapture::WaitFor(std::string_view text, size_t times, std::chrono::milliseconds wait) const {
    std::unique_lock lock(mutex);
    return added.wait_for(lock, wait, [&] { return CountLocked(text) >= times; });
}

size_t ServerLogCapture::CountLocked(std::string_view text) const {
    size_t count = 0;
    for (const auto& message : messages)
        if (message.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace arvolt
