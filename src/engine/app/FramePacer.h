#pragma once
// Keeps a real-time loop at the display's frame rate: after each frame it sleeps until the next frame is due, so a
// still screen spends most of its time asleep instead of drawing as fast as the core allows. Deadlines follow a
// fixed grid from the first frame, so a short sleep is made up by the next one; a frame that ran late starts the
// grid again from now rather than rushing several frames to catch up. The clock and the sleep are injectable.
#include <chrono>
#include <functional>
#include <thread>

namespace arvolt {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond,
                        std::function<Clock::time_point()> now = [] { return Clock::now(); },
                        std::function<void(Clock::time_point)> sleepUntil =
                            [](Clock::time_point t) { std::this_thread::sleep_until(t); })
        : frameTime(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
          now(std::move(now)),
          sleepUntil(std::move(sleepUntil)) {}

    // Called once a frame is done: sleeps until the next one is due.
    void Wait() {
        const Clock::time_point current = now();
        if (!started) {
            next = current;
            started = true;
        }
        next += frameTime;
        if (next <= current) {
            next = current;  // late: no sleep, and no burst of frames to catch up
            return;
        }
        sleepUntil(next);
    }

    Clock::duration FrameTime() const { return frameTime; }

private:
    Clock::duration frameTime;
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
    Clock::time_point next{};
    bool started = false;
};

}  // namespace arvolt
