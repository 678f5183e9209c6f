#pragma once
// Awaitable: resumes the task once the given number of seconds has passed on one of the frame clock's times
// (WaitForSeconds: scaled time; WaitForSecondsRealtime: unscaled time, which also runs while timeScale is 0).
#include <coroutine>

#include "engine/task/Time.h"
#include "engine/task/TaskPromiseBase.h"

namespace arvolt {

template <const double& NOW>
class WaitForClock {
public:
    explicit WaitForClock(double seconds) : seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        due = NOW + seconds;
        h.promise().WaitOn(&IsDue, this);
    }
    void await_resume() const noexcept {}

private:
    // A fixed step of 1/60 does not add up exactly to whole seconds; the tolerance keeps "1 s" at 60 frames.
    static bool IsDue(const void* self) { return NOW + 1e-6 >= static_cast<const WaitForClock*>(self)->due; }

    double seconds;
    double due = 0;
};

}  // namespace arvolt
