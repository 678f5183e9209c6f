#pragma once
// Awaitable: goes on at once when the condition already holds, otherwise in the first task phase in which it holds.
#include <coroutine>
#include <functional>

#include "engine/task/TaskPromiseBase.h"

namespace arvolt {

class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}

    bool await_ready() const { return condition(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        h.promise().WaitOn(&Holds, this);
    }
    void await_resume() const noexcept {}

private:
    static bool Holds(const void* self) { return static_cast<const WaitUntil*>(self)->condition(); }

    std::function<bool()> condition;
};

}  // namespace arvolt
