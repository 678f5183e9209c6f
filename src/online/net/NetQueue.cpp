/*
 * Guards one list with a mutex and mirrors whether it holds work in an atomic flag, which is
 * written only under that lock so that the two change together.
 */
#include "online/net/NetQueue.h"

namespace arvolt {

void NetQueue::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(work));
        hasWork.store(true, std::memory_order_release);
    }
    posted.notify_all();
}

int NetQueue::RunPending() {
    if (!hasWork.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(mutex);
        // The swap keeps the lock short; the items then run outside it, so they may Post
        // themselves.
        running.swap(pending);
        hasWork.store(false, std::memory_order_release);
    }
    const int count = static_cast<int>(running.size());
    // The work may destroy whoever owns this queue's clients; it never destroys the queue while it runs.
    for (auto& work : running) work();
    running.clear();
    return count;
}

void NetQueue::Clear() {
    // Declared outside the locked block, so the dropped items are destroyed after the lock is
    // released.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex);
        dropped.swap(pending);
        hasWork.store(false, std::memory_order_release);
    }
}

bool NetQueue::WaitForWork(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex);
    return posted.wait_for(lock, wait, [this] { return !pending.empty(); });
}

}  // namespace arvolt
