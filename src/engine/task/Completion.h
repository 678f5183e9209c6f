#pragma once
// A result that another thread (network I/O) delivers and a task on the main thread awaits. Copies share one state;
// Complete may be called from any thread, the first call wins. The awaiting task resumes in the next task phase.
#include <atomic>
#include <coroutine>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

#include "engine/task/TaskPromiseBase.h"

namespace arvolt {

template <typename T = void>
class Completion {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

public:
    template <typename... U>
    bool Complete(U&&... value) {
        std::lock_guard lock(state->mutex);
        if (state->ready.load()) return false;
        if constexpr (std::is_void_v<T>) {
            state->value.emplace(true);
        } else {
            state->value.emplace(std::forward<U>(value)...);
        }
        state->ready.store(true);
        return true;
    }
    bool IsComplete() const { return state->ready.load(); }

    bool await_ready() const noexcept { return IsComplete(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        h.promise().WaitOn(&IsReady, this);
    }
    decltype(auto) await_resume() {
        std::lock_guard lock(state->mutex);
        if constexpr (!std::is_void_v<T>) return T(std::move(*state->value));
    }

private:
    struct State {
        std::mutex mutex;
        std::atomic<bool> ready{false};
        std::optional<Stored> value;
    };
    static bool IsReady(const void* self) { return static_cast<const Completion*>(self)->IsComplete(); }

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace arvolt
