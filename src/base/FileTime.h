#pragma once
// Time stamps of the profile: Windows file times, signed 64-bit counts of 100 ns since 1601-01-01 00:00 UTC, 0
// meaning never. The clock can be replaced by a test so that saves and daily resets happen at chosen instants.
#include <chrono>
#include <cstdint>
#include <functional>

namespace arvolt {

class FileTime {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks between 1601-01-01 and 1970-01-01.
    static constexpr int64_t UNIX_EPOCH = 116'444'736'000'000'000;

    static int64_t Now();
    static int64_t FromSystemClock(std::chrono::system_clock::time_point time);

    // An empty clock restores the system clock.
    static void SetClockForTest(std::function<int64_t()> clock);
};

}  // namespace arvolt
