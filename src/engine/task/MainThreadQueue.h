#pragma once
// The one place other threads hand work to the main thread: Post from any thread, the engine runs what was posted
// at the start of each frame. The lock guards exactly this queue.
#include <functional>
#include <mutex>
#include <vector>

namespace arvolt {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far; work posted while it runs waits for the next call.
    void RunPending();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

}  // namespace arvolt
