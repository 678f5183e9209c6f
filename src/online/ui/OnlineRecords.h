#pragma once
// What the online screens read through the client beyond single calls: a player's own leaderboard record, the
// random-match record as the "wins, draws, defeats" line, the whole friends list page by page, and the shapes of
// leaderboard values on a row.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/IOnlineAccount.h"

namespace arvolt {

struct OnlineRecords {
    static constexpr int FRIENDS_PAGE_SIZE = 5;
    static constexpr int FRIENDS_MAX_PAGES = 20;

    using RecordDone = std::function<void(std::optional<IOnlineAccount::LeaderboardRecord>)>;
    using FriendsDone = std::function<void(std::vector<IOnlineAccount::Friend>, std::string error)>;

    // The first record around the player on that leaderboard, none without one (or when the read failed).
    static void GetOwnLeaderboardRecord(IOnlineAccount& account, const std::string& leaderboard, RecordDone done);
    // Every friend of every state: pages of 5, at most 20 pages, each page asked with the cursor of the one before.
    static void GetAllFriends(IOnlineAccount& account, FriendsDone done);
    // The localised "wins, draws, defeats" line of a record (zeros without one).
    static std::string WinRateText(const std::optional<PlayerOnlineStats>& stats);
    // A leaderboard value on a row: "0" for none, a text of 5 characters or more split in two lines at its middle.
    static std::string GetValue(const std::optional<std::string>& text);
};

}  // namespace arvolt
