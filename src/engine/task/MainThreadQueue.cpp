/*
 * Closures collect in a vector under a mutex and run in posting order.
 */
#include "engine/task/MainThreadQueue.h"

namespace arvolt {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(mutex);
        // Taking the batch out first lets work call Post without deadlocking.
        taken.swap(pending);
    }
    for (auto& work : taken) work();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return pending.empty();
}

}  // namespace arvolt
