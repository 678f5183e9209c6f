#pragma once
// Awaitable: resumes the task in the task phase of the next frame.
#include <coroutine>

#include "engine/task/Time.h"
#include "engine/task/TaskPromiseBase.h"

namespace arvolt {

class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        frame = Time::frameCount;
        h.promise().WaitOn(&IsDue, this);
    }
    void await_resume() const noexcept {}

private:
    static bool IsDue(const void* self) { return Time::frameCount > static_cast<const NextFrame*>(self)->frame; }

    long frame = 0;
};

}  // namespace arvolt
