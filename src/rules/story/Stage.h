#pragma once
// One story stage: its ids per difficulty, the enemy hand it fields at each difficulty, its victory money and
// the rule that unlocks it on the map. Stages are content (stages.json), read by StageData.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Geometry.h"

namespace arvolt {

struct PlayerStats;

class Stage {
public:
    enum class Difficulty { EASY = 0, MEDIUM = 1, HARD = 2, TUTORIAL = 3 };

    static constexpr int ENEMY_CARD_COUNT = 6;
    static constexpr int HAND_SIZE = 8;
    static constexpr int REPEAT_VICTORY_MONEY = 25;  // paid for a stage won before; added to a first win

    std::string stageId;        // "3_4": group number and place on the group's path
    std::string stageNameJson;  // localisation key "S_" + stageId
    int stageMoney = 0;
    // Advice for the player's deck rarity; no rule reads them.
    int minRarityEasy = 0;
    int minRarityMedium = 0;
    int minRarityHard = 0;
    std::vector<std::string> customEnemyCards;  // used only with exactly six entries
    std::vector<int> enemyCardIds;              // six card numbers
    std::vector<std::string> stagesToUnlockAnd;
    std::vector<std::string> stagesToUnlockOr;
    std::string stageSprite;
    std::vector<std::string> unlockSprites;  // pictures of the stages that unlock this one
    int stageGroup = 0;                      // the group's number, 1..9
    Vec2 mapPosition;                        // on the story map, in map units from its left edge

    static std::string_view DifficultyName(Difficulty difficulty);
    static std::optional<Difficulty> ParseDifficulty(std::string_view name);

    // stageId + "_EASY", "_MEDIUM" or "_HARD"; none for TUTORIAL.
    std::optional<std::string> GetStageID(Difficulty difficulty) const;
    static int GetStageMoneyMultiplier(Difficulty difficulty);
    const std::vector<std::string>& GetStagesToUnlock(Difficulty difficulty) const;
    // Two walls and six cards; eight empty ids for TUTORIAL.
    std::vector<std::string> GetEnemyCards(Difficulty difficulty) const;

    int GetStageMoney(int enemyDeckRarity, Difficulty difficulty, const PlayerStats& stats) const;

    // Whether the stage is open on the map at a difficulty, given the stage ids the player has ever won.
    bool IsStageUnlocked(Difficulty difficulty, const std::vector<std::string>& stagesPlayed) const;
};

}  // namespace arvolt
