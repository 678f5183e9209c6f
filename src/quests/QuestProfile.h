#pragma once
// What the quest module needs of the player's profile: the record the collect states read, and the booking of a
// collected reward. The profile module implements it; it loads after the quests and its folder sits above theirs,
// so the composition root lends it to the quest module instead of the quests calling up.
#include <string>

namespace arvolt {

struct PlayerStats;

class QuestProfile {
public:
    // The live record; nullptr while there is none, and every quest then shows as open.
    virtual const PlayerStats* QuestStats() const = 0;
    // Moves a done quest to collected, pays its reward and saves.
    virtual void TakeQuest(const std::string& questID) = 0;

protected:
    ~QuestProfile() = default;  // never owned through this interface
};

}  // namespace arvolt
