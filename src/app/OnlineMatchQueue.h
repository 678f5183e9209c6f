#pragma once
// The match scene's view of the online client: the client's received game messages of the joined match, read as
// the match controller's messages (recognised by their first known key, unusable ones skipped), the placements and
// end message sent as match states, the ranked leaderboard read for the start of a ranked match, and the opponent
// with their connection as the match's presences show them.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fight/MatchMessageQueue.h"

namespace arvolt {

class NakamaManager;

class OnlineMatchQueue : public MatchMessageQueue {
public:
    explicit OnlineMatchQueue(NakamaManager& online) : online(online) {}

    // One received message as the controller handles it; none when it holds no known key or its value is unusable.
    static std::optional<Message> Read(const nlohmann::json& received);

    bool HasCurrentMatch() const override;
    bool ConnectionLost() const override;
    const std::string& OwnUserId() const override;
    int Count() const override;
    const Message& At(int index) const override;
    void SendPlacement(int field, const std::string& cardId) override;
    void SendEndGame(int result) override;
    void ClearMatch() override;
    std::optional<std::string> RankedGameType() const override;
    Completion<std::optional<LeaderboardEntry>> ReadOwnLeaderboardRecord(const std::string& leaderboard) override;
    Opponent CurrentOpponent() const override;
    bool IsConnected() const override;
    Completion<std::optional<LeaderboardEntry>> ReadLeaderboardRecord(const std::string& leaderboard,
                                                                      const std::string& ownerId) override;

private:
    // Reads what arrived since the last call; a new match starts the list again.
    void Catch() const;

    NakamaManager& online;
    mutable std::string ownUserId;
    mutable std::string matchId;
    mutable size_t readCount = 0;  // of the client's queue
    mutable std::vector<Message> messages;
    mutable bool opponentSeen = false;  // in this match: once joined, a missing presence means they left
};

}  // namespace arvolt
