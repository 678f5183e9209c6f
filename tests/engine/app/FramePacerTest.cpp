#include <gtest/gtest.h>

#include <vector>

#include "engine/app/FramePacer.h"

namespace arvolt {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// A clock that moves only when the test or the pacer's sleep moves it.
struct FakeTime {
    Clock::time_point now{};
    std::vector<Clock::time_point> sleeps;
    FramePacer Pacer(int fps) {
        return FramePacer(fps, [this] { return now; }, [this](Clock::time_point until) {
            sleeps.push_back(until);
            now = until;
        });
    }
};

TEST(FramePacer, AQuickFrameSleepsUntilTheNextFrameOnAFixedGrid) {
    FakeTime time;
    FramePacer pacer = time.Pacer(50);  // 20 ms a frame
    const Clock::time_point start = time.now;
    for (int frame = 1; frame <= 3; ++frame) {
        time.now += milliseconds(5);  // the frame's own work
        pacer.Wait();
    }
    ASSERT_EQ(time.sleeps.size(), 3u);
    // The first frame's work counts from its wait; later ones keep the 20 ms grid whatever they spent.
    EXPECT_EQ(time.sleeps[0], start + milliseconds(25));
    EXPECT_EQ(time.sleeps[1], start + milliseconds(45));
    EXPECT_EQ(time.sleeps[2], start + milliseconds(65));
}

TEST(FramePacer, ALateFrameDoesNotSleepAndDoesNotRushTheNextOnes) {
    FakeTime time;
    FramePacer pacer = time.Pacer(50);
    pacer.Wait();  // starts the grid and sleeps one frame
    time.now += milliseconds(70);  // a frame far over its time
    pacer.Wait();
    EXPECT_EQ(time.sleeps.size(), 1u);
    const Clock::time_point late = time.now;
    time.now += milliseconds(5);
    pacer.Wait();
    ASSERT_EQ(time.sleeps.size(), 2u);
    EXPECT_EQ(time.sleeps[1], late + milliseconds(20));  // a whole frame after the late one, not at once
}

}  // namespace
}  // namespace arvolt
