/*
 * Turns answers of the online client into what the screens show. The two reads are asynchronous
 * and hand their result to a done callback; the text helpers work at once and keep no state.
 */
#include "online/ui/OnlineRecords.h"

#include <cmath>
#include <memory>

#include "base/Log.h"
#include "ui/Widgets.h"

namespace arvolt {

void OnlineRecords::GetOwnLeaderboardRecord(IOnlineAccount& account, const std::string& leaderboard, RecordDone done) {
    account.GetLeaderboard(
        leaderboard, true, 1,
        [done = std::move(done)](std::vector<IOnlineAccount::LeaderboardRecord> records, const std::string& error) {
            // A failure is only logged; the caller hears of it as nullopt, the same as a player
            // without a record.
            if (!error.empty()) Debug::LogWarning("GetLeaderboard Failed: " + error);
            if (records.empty()) {
                done(std::nullopt);
            } else {
                done(std::move(records.front()));
            }
        });
}

namespace {

// One run through the friends list. Each pending request holds a shared pointer to the walk, which
// is all that keeps it alive after GetAllFriends returns, so it must be created by make_shared.
// The account is a plain pointer and has to outlive the walk.
struct FriendsWalk : std::enable_shared_from_this<FriendsWalk> {
    IOnlineAccount* account = nullptr;
    OnlineRecords::FriendsDone done;
    std::vector<IOnlineAccount::Friend> friends;
    int pages = 0;

    void Next(std::string cursor) {
        account->ListFriends(std::nullopt, OnlineRecords::FRIENDS_PAGE_SIZE, std::move(cursor),
                             [self = shared_from_this()](std::vector<IOnlineAccount::Friend> page, std::string next,
                                                         const std::string& error) {
                                 if (!error.empty()) {
                                     // The friends of the earlier pages go out together with the
                                     // error.
                                     self->done(std::move(self->friends), error);
                                     return;
                                 }
                                 for (auto& f : page) self->friends.push_back(std::move(f));
                                 ++self->pages;
                                 // The page cap ends the walk even if the cursors never run out:
                                 // 20 pages of 5 give at most 100 friends when pages keep to the
                                 // asked size.
                                 if (next.empty() || self->pages >= OnlineRecords::FRIENDS_MAX_PAGES) {
                                     self->done(std::move(self->friends), "");
                                     return;
                                 }
                                 self->Next(std::move(next));
                             });
    }
};

// Rounds first, so 3.0 reads "3" and not "3.000000".
std::string Count(float value) {
    return std::to_string(static_cast<long long>(std::llround(value)));
}

}  // namespace

void OnlineRecords::GetAllFriends(IOnlineAccount& account, FriendsDone done) {
    auto walk = std::make_shared<FriendsWalk>();
    walk->account = &account;
    walk->done = std::move(done);
    walk->Next("");
}

std::string OnlineRecords::WinRateText(const std::optional<PlayerOnlineStats>& stats) {
    const PlayerOnlineStats s = stats.value_or(PlayerOnlineStats{});
    return widgets::Localized("online_win_rate",
                              {{"wins", Count(s.wins)}, {"draws", Count(s.draws)}, {"loss", Count(s.defeats)}});
}

std::string OnlineRecords::GetValue(const std::optional<std::string>& text) {
    if (!text) return "0";
    if (text->size() < 5) return *text;
    // An odd length puts the extra character below: "12345" has half 2 and becomes "12" over
    // "345".
    const size_t half = text->size() / 2;
    return text->substr(0, half) + "\n" + text->substr(half);
}

}  // namespace arvolt
