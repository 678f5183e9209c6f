#pragma once
// The online module as the match controller sees it: the queue of match messages, appended as they arrive and read
// on the main thread by index, each once; what the controller sends (placements, the end message); and the ranked
// game type with the own leaderboard record it reads at the start. The online client fills a real one; tests a fake.
#include <optional>
#include <string>
#include <vector>

#include "engine/task/Completion.h"

namespace arvolt {

class MatchMessageQueue {
public:
    struct Message {
        enum class Kind { START, ENEMY_DECK, PLACEMENT, LOSE, REMAINING_TIME, ENEMY_NAME, OWN_NAME, LEADERBOARD_SCORE };
        Kind kind = Kind::START;
        std::string userId;                  // START: who starts; LOSE: who lost; PLACEMENT: the sender
        std::vector<std::string> cardIds;    // ENEMY_DECK: the opponent's 8 ids; PLACEMENT: the placed card id
        int field = -1;                      // PLACEMENT
        std::string text;                    // REMAINING_TIME, ENEMY_NAME, OWN_NAME, LEADERBOARD_SCORE
    };

    // The player's own entry on a leaderboard, as far as the controller needs it; the server may leave out the
    // score.
    struct LeaderboardEntry {
        std::optional<std::string> score;
        std::optional<std::string> rank;  // the place on the leaderboard, 1 at the top
    };

    // Who the opponent is and whether they are in the match, as far as the match's own events tell: the players
    // the matchmaker paired and the presences joining and leaving. The display name arrives as a message.
    struct Opponent {
        enum class Connection { JOINING, PRESENT, AWAY };
        std::string userId;    // "" until the match names them
        std::string username;  // "" until then
        // JOINING until they first joined; AWAY after they left, while the server's grace for them runs.
        Connection connection = Connection::PRESENT;
    };

    // The game's queue over the online client, set by the app while its modules exist; every match scene built
    // takes it. None in tests that bring their own.
    static inline MatchMessageQueue* game = nullptr;

    virtual ~MatchMessageQueue() = default;
    virtual bool HasCurrentMatch() const = 0;
    virtual const std::string& OwnUserId() const = 0;
    virtual int Count() const = 0;
    virtual const Message& At(int index) const = 0;
    // Our own placement, for the opponent.
    virtual void SendPlacement(int field, const std::string& cardId) = 0;
    // The end of a match that ended on the board, with our own result: 0 victory, 1 draw, 2 defeat.
    virtual void SendEndGame(int result) = 0;
    // Leaving the scene: the current match is over for this client.
    virtual void ClearMatch() = 0;
    // The connection to the server is gone while the match is current: nothing more can arrive or be sent.
    virtual bool ConnectionLost() const { return false; }

    // The leaderboard of the rank this match is played in; none in a random or custom match.
    virtual std::optional<std::string> RankedGameType() const = 0;
    // Reads the own record on that leaderboard; completes on any thread, with the server's starting score (and no
    // rank) when the player has no record there yet, and with none when the read failed.
    virtual Completion<std::optional<LeaderboardEntry>> ReadOwnLeaderboardRecord(const std::string& leaderboard) = 0;

    // For the opponent's panel; a queue that knows nothing of them answers a present opponent without a name.
    virtual Opponent CurrentOpponent() const { return {}; }
    // Our own realtime connection: while it is down nothing arrives and nothing we send goes out.
    virtual bool IsConnected() const { return true; }
    // Reads another player's record on a leaderboard, completing like ReadOwnLeaderboardRecord.
    virtual Completion<std::optional<LeaderboardEntry>> ReadLeaderboardRecord(const std::string& leaderboard,
                                                                              const std::string& ownerId) {
        (void)leaderboard;
        (void)ownerId;
        Completion<std::optional<LeaderboardEntry>> none;
        none.Complete(std::nullopt);
        return none;
    }
};

}  // namespace arvolt
