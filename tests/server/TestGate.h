// A gate a storage transaction's work waits at until the test opens it, so a test can hold a writer mid-batch and
// queue other callers behind it. Both waits are bounded, so a broken test ends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace arvolt::test {

class Gate {
public:
    void Wait() {
        std::unique_lock lock(mutex);
        reached = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
    }
    bool WaitUntilReached() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return reached; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;
};

}  // namespace arvolt::test
