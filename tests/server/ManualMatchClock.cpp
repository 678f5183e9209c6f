/*
 * Keeps time as a number that moves only in Advance, which collects the callbacks that fell due
 * and posts each to its timer's executor. Timers register themselves with the clock, and one mutex
 * guards the time, the set of timers, their deadlines and callbacks, and the count of callbacks
 * still to finish. The clock must outlive its timers and the posted callbacks.
 */
#include "ManualMatchClock.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <functional>
#include <vector>

namespace arvolt::test {

class ManualMatchClock::ManualTimer : public MatchClock::Timer {
public:
    ManualTimer(ManualMatchClock& clock, boost::asio::any_io_executor executor)
        : clock(clock), executor(std::move(executor)) {
        std::lock_guard lock(clock.mutex);
        clock.timers.insert(this);
    }
    ~ManualTimer() override {
        std::lock_guard lock(clock.mutex);
        // Advance walks raw pointers under this mutex, so a timer has to leave the set before its
        // memory goes.
        clock.timers.erase(this);
    }

    void Start(std::chrono::milliseconds delay, std::function<void()> next) override {
        std::lock_guard lock(clock.mutex);
        deadline = clock.now + delay;
        callback = std::move(next);
    }
    void Cancel() override {
        // Stops only a callback that Advance has not yet taken; one already posted still runs.
        std::lock_guard lock(clock.mutex);
        callback = nullptr;
    }

    ManualMatchClock& clock;
    const boost::asio::any_io_executor executor;
    std::chrono::milliseconds deadline{0};
    std::function<void()> callback;  // empty while not waiting
};

std::unique_ptr<MatchClock::Timer> ManualMatchClock::NewTimer(boost::asio::any_io_executor executor) {
    return std::make_unique<ManualTimer>(*this, std::move(executor));
}

// Time jumps in one go: a 100 ms timer that restarts itself fires once on Advance(300), not three
// times, because its new deadline counts from the new time.
void ManualMatchClock::Advance(std::chrono::milliseconds step) {
    struct Due {
        std::chrono::milliseconds deadline;
        boost::asio::any_io_executor executor;
        std::function<void()> callback;
    };
    std::vector<Due> due;
    {
        std::lock_guard lock(mutex);
        now += step;
        for (ManualTimer* timer : timers) {
            if (!timer->callback || timer->deadline > now) continue;
            due.push_back({timer->deadline, timer->executor, std::move(timer->callback)});
            // A moved-from std::function has an unspecified value, so it is emptied explicitly to
            // mark the timer as not waiting.
            timer->callback = nullptr;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.deadline < b.deadline; });
    {
        std::lock_guard lock(mutex);
        // Counted before the first post, so a quick callback cannot bring the count to zero while
        // others are still to be posted.
        running += static_cast<int>(due.size());
    }
    for (auto& timer : due)
        boost::asio::post(timer.executor, [this, callback = std::move(timer.callback)] {
            // Runs without the mutex, since the callback may call Start or Cancel, which lock it.
            callback();
            std::lock_guard lock(mutex);
            --running;
            finished.notify_all();
        });
}

bool ManualMatchClock::WaitUntilHandedTimersRan(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex);
    return finished.wait_for(lock, bound, [this] { return running == 0; });
}

}  // namespace arvolt::test
