#pragma once
// The three rank leaderboards "rookie", "master" and "god": listing with cursors, the records around one
// player, and the server's own writes of ranked results. Clients cannot write scores: the server decides them.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/storage/StorageBackend.h"

namespace arvolt {

class LeaderboardManager {
public:
    struct Rank {
        std::string_view id;
        int minDeckRarity;
        int maxDeckRarity;
    };
    static constexpr std::array<Rank, 3> RANKS = {{{"rookie", 90, 110}, {"master", 111, 130}, {"god", 131, 150}}};
    static const Rank* FindRank(std::string_view id);

    explicit LeaderboardManager(StorageBackend& storage) : storage(storage) {}

    nlohmann::ordered_json List(const std::string& leaderboardId, int limit, const std::string& cursor,
                                const std::vector<std::string>& ownerIds);
    nlohmann::ordered_json ListAroundOwner(const std::string& leaderboardId, const std::string& ownerId, int limit);

    // The player's score on a rank's board, EloRating::START without a record.
    int64_t ScoreOf(const std::string& leaderboardId, const std::string& ownerId);
    // Sets the score the server computed (operator "set"); call inside the match result's transaction.
    void SetScore(const std::string& leaderboardId, const std::string& ownerId, int64_t score);

private:
    void CheckBoard(const std::string& leaderboardId) const;
    StorageBackend& storage;
};

}  // namespace arvolt
