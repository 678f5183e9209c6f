#pragma once
// The time online matches run on: the turn clock, the join deadline, the grace for a player who left and the
// linger after the end. The server runs them on the steady clock; tests hand in a clock they move themselves.
#include <boost/asio/any_io_executor.hpp>
#include <chrono>
#include <functional>
#include <memory>

namespace arvolt {

class MatchClock {
public:
    class Timer {
    public:
        virtual ~Timer() = default;
        // Runs `callback` on the timer's executor once `delay` has passed; starting again replaces the wait.
        virtual void Start(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
        // Drops the wait; a callback already handed to the executor may still run.
        virtual void Cancel() = 0;
    };

    virtual ~MatchClock() = default;
    virtual std::unique_ptr<Timer> NewTimer(boost::asio::any_io_executor executor) = 0;
};

class SteadyMatchClock : public MatchClock {
public:
    std::unique_ptr<Timer> NewTimer(boost::asio::any_io_executor executor) override;
};

}  // namespace arvolt
