#pragma once
// Awaitable: resumes the task once the given number of scaled seconds (Time::time) has passed.
#include <coroutine>

#include "engine/core/Time.h"
#include "engine/task/TaskPromiseBase.h"

namespace arvolt {

class WaitForSeconds {
public:
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        due = Time::time + seconds;
        h.promise().WaitOn(&IsDue, this);
    }
    void await_resume() const noexcept {}

private:
    // A fixed step of 1/60 does not add up exactly to whole seconds; the tolerance keeps "1 s" at 60 frames.
    static bool IsDue(const void* self) {
        return Time::time + 1e-6 >= static_cast<const WaitForSeconds*>(self)->due;
    }

    double seconds;
    double due = 0;
};

}  // namespace arvolt
