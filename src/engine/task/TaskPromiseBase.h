#pragma once
// The part of every task's coroutine state that its owner's TaskList polls: what the innermost awaited task waits
// for, the chain of awaiting tasks, and how it ended. Awaitables register their condition through WaitOn.
#include <coroutine>
#include <exception>

namespace arvolt {

class TaskPromiseBase {
public:
    using Check = bool (*)(const void* awaitable);

    // Suspends until check(awaitable) holds; the owner's TaskList tests it once per frame in the task phase.
    void WaitOn(Check check, const void* awaitable) {
        waitCheck = check;
        waitContext = awaitable;
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    bool done = false;
    std::exception_ptr error;
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;  // the task awaiting this one
    TaskPromiseBase* child = nullptr;      // the task this one awaits
    Check waitCheck = nullptr;
    const void* waitContext = nullptr;

    // The innermost task of the chain, whose condition decides when the chain goes on.
    TaskPromiseBase& Leaf() {
        TaskPromiseBase* p = this;
        while (p->child) p = p->child;
        return *p;
    }
    // Resumes the chain if its condition holds. Returns true when the chain made progress.
    bool ResumeIfDue() {
        TaskPromiseBase& leaf = Leaf();
        if (leaf.done || !leaf.waitCheck || !leaf.waitCheck(leaf.waitContext)) return false;
        leaf.waitCheck = nullptr;
        leaf.waitContext = nullptr;
        leaf.self.resume();
        return true;
    }

private:
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            p.done = true;
            return p.continuation ? p.continuation : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
};

}  // namespace arvolt
