#pragma once
// An awaiting operation (C++20 coroutine). It starts at once and runs synchronously until it first has to wait, so
// a task that never waits has finished when its caller gets it back. A waiting task goes on only while it is owned
// by a TaskList (Component::Run, Scene::Run, Engine::Run) or awaited by a task that is; destroying the owner
// destroys the task, so no continuation ever runs after its owner is gone.
#include <optional>
#include <utility>

#include "engine/task/TaskPromiseBase.h"

namespace arvolt {

template <typename T = void>
class Task;

template <typename T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return handle && handle.promise().done; }

    // The result of a finished task; rethrows what the task threw.
    decltype(auto) Result() {
        TaskPromise<T>& p = handle.promise();
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return (*p.value);
    }

    // Hands the coroutine to an owner (TaskList) that destroys it.
    Handle Release() { return std::exchange(handle, {}); }

    auto operator co_await() && { return Awaiter{std::move(*this)}; }

private:
    struct Awaiter {
        Task task;
        TaskPromiseBase* parent = nullptr;

        bool await_ready() const { return task.IsDone(); }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> awaiting) {
            parent = &awaiting.promise();
            parent->child = &task.handle.promise();
            task.handle.promise().continuation = awaiting;
        }
        decltype(auto) await_resume() {
            if (parent) parent->child = nullptr;
            if constexpr (std::is_void_v<T>) {
                task.Result();
            } else {
                return T(std::move(task.Result()));
            }
        }
    };

    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }

    Handle handle;
};

template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    self = h;
    return Task<T>(h);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    self = h;
    return Task<void>(h);
}

}  // namespace arvolt
