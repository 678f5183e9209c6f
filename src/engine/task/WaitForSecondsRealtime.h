#pragma once
// Awaitable: resumes the task once the given number of unscaled seconds has passed, also while timeScale is 0.
#include <coroutine>

#include "engine/core/Time.h"
#include "engine/task/TaskPromiseBase.h"

namespace arvolt {

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        due = Time::unscaledTime + seconds;
        h.promise().WaitOn(&IsDue, this);
    }
    void await_resume() const noexcept {}

private:
    static bool IsDue(const void* self) {
        return Time::unscaledTime + 1e-6 >= static_cast<const WaitForSecondsRealtime*>(self)->due;
    }

    double seconds;
    double due = 0;
};

}  // namespace arvolt
