#pragma once
// The hand-over from the network thread to the main thread: the I/O thread posts, the game drains the queue once a
// frame. An empty queue is seen without taking the lock, so a quiet connection costs a frame almost nothing.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace arvolt {

class NetQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far on the calling (main) thread; work posted meanwhile waits for the next call.
    // Answers how many items ran.
    int RunPending();
    bool Empty() const { return !hasWork.load(std::memory_order_acquire); }
    // For programs without a frame loop (the tool, tests): waits until work is posted or the time is up.
    bool WaitForWork(std::chrono::milliseconds wait);
    // Drops what was posted and not run; the transport calls it once its thread has stopped.
    void Clear();

private:
    std::atomic<bool> hasWork{false};
    mutable std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
};

}  // namespace arvolt
