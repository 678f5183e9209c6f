#pragma once
// The online module's queue of match messages as the match controller reads it: messages are appended as they
// arrive and read on the main thread by index, each once. The online client fills a real one; tests a fake.
#include <string>
#include <vector>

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

    virtual ~MatchMessageQueue() = default;
    virtual bool HasCurrentMatch() const = 0;
    virtual const std::string& OwnUserId() const = 0;
    virtual int Count() const = 0;
    virtual const Message& At(int index) const = 0;
    // Our own placement, for the opponent.
    virtual void SendPlacement(int field, const std::string& cardId) = 0;
    // Leaving the scene: the current match is over for this client.
    virtual void ClearMatch() = 0;
};

}  // namespace arvolt
