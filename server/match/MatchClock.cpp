/*
 * Implements the match timer on a Boost.Asio steady_timer, one per SteadyTimer, bound to the
 * executor it is given.
 */
#include "server/match/MatchClock.h"

#include <boost/asio/steady_timer.hpp>

namespace arvolt {
namespace {

class SteadyTimer : public MatchClock::Timer {
public:
    explicit SteadyTimer(boost::asio::any_io_executor executor) : timer(std::move(executor)) {}

    void Start(std::chrono::milliseconds delay, std::function<void()> callback) override {
        timer.expires_after(delay);
        // Cancel and a new Start complete the old wait with an error, and the check then keeps its
        // callback from running.
        timer.async_wait([callback = std::move(callback)](const boost::system::error_code& error) {
            if (!error) callback();
        });
    }
    void Cancel() override { timer.cancel(); }

private:
    boost::asio::steady_timer timer;
};

}  // namespace

std::unique_ptr<MatchClock::Timer> SteadyMatchClock::NewTimer(boost::asio::any_io_executor executor) {
    return std::make_unique<SteadyTimer>(std::move(executor));
}

}  // namespace arvolt
