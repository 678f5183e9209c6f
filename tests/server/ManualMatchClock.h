#pragma once
// A match clock the test moves by hand: nothing in a match happens on time until the test says time passed,
// so the turn clock, the grace and the join deadline are exact and never race the test.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "server/match/MatchClock.h"

namespace arvolt::test {

class ManualMatchClock : public MatchClock {
public:
    std::unique_ptr<Timer> NewTimer(boost::asio::any_io_executor executor) override;
    // Moves time on by `step` and hands every timer that fell due to its match, earliest first.
    void Advance(std::chrono::milliseconds step);
    // Waits (at most `bound`) until every callback handed out by Advance has run. The matches run them on their
    // own threads, so a test that looks at the server right after a step would otherwise race them.
    bool WaitUntilHandedTimersRan(std::chrono::milliseconds bound = std::chrono::seconds(5));

private:
    class ManualTimer;
    std::mutex mutex;
    std::chrono::milliseconds now{0};
    std::set<ManualTimer*> timers;
    int running = 0;  // callbacks handed to their matches that have not finished yet
    std::condition_variable finished;
};

}  // namespace arvolt::test
