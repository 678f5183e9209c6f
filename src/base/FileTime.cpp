/*
 * Converts the system clock to file-time ticks, unless a clock set for tests supplies the count
 * directly.
 */
#include "base/FileTime.h"

namespace arvolt {

namespace {
std::function<int64_t()>& TestClock() {
    static std::function<int64_t()> clock;
    return clock;
}
}  // namespace

int64_t FileTime::Now() {
    if (TestClock()) {
        return TestClock()();
    }
    return FromSystemClock(std::chrono::system_clock::now());
}

int64_t FileTime::FromSystemClock(std::chrono::system_clock::time_point time) {
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, TICKS_PER_SECOND>>>(
        time.time_since_epoch());
    // Shifts the origin from 1970 to 1601: one second past 1970 is 10,000,000 ticks and returns
    // 116,444,736,010,000,000.
    return ticks.count() + UNIX_EPOCH;
}

void FileTime::SetClockForTest(std::function<int64_t()> clock) {
    TestClock() = std::move(clock);
}

}  // namespace arvolt
