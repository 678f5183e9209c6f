/*
 * Works out what a stage means at a chosen difficulty: its played id, the enemy hand, the money
 * for a win and whether it is open. The played id, such as "3_4_EASY", ties these rules together,
 * since both the money and the unlocking look such ids up in lists of stages. Nothing here changes
 * the stage or the player's stats.
 */
#include "rules/story/Stage.h"

#include <algorithm>
#include <array>

#include "base/EnumNames.h"
#include "rules/player/PlayerStats.h"

namespace arvolt {

namespace {

// Indexed by the enum value, like the rows of the two tables below. Those have no row for
// TUTORIAL, so it must be turned away before they are read.
constexpr std::array<std::string_view, 4> DIFFICULTY_NAMES = {"EASY", "MEDIUM", "HARD", "TUTORIAL"};

// The level each of the six enemy cards plays at, per difficulty.
constexpr std::array<std::array<std::string_view, Stage::ENEMY_CARD_COUNT>, 3> ENEMY_LEVELS = {{
    {"_1", "_1", "_2A", "_2B", "_2B", "_2A"},
    {"_3A1", "_2A", "_3A2", "_2B", "_3B2", "_3B1"},
    {"_4A", "_4A", "_4B", "_4A", "_4B", "_4B"},
}};
// MEDIUM names its second wall "0_Wall1"; both ids name the wall card.
constexpr std::array<std::array<std::string_view, 2>, 3> ENEMY_WALLS = {{
    {"0_Wall", "0_Wall"},
    {"0_Wall", "0_Wall1"},
    {"0_Wall", "0_Wall"},
}};

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

std::string_view Stage::DifficultyName(Difficulty difficulty) {
    return DIFFICULTY_NAMES[static_cast<size_t>(difficulty)];
}

std::optional<Stage::Difficulty> Stage::ParseDifficulty(std::string_view name) {
    return EnumNames::Parse<Difficulty>(DIFFICULTY_NAMES, name);
}

std::optional<std::string> Stage::GetStageID(Difficulty difficulty) const {
    if (difficulty == Difficulty::TUTORIAL) {
        return std::nullopt;
    }
    return stageId + "_" + std::string(DifficultyName(difficulty));
}

int Stage::GetStageMoneyMultiplier(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::HARD: return 3;
        case Difficulty::MEDIUM: return 2;
        default: return 1;
    }
}

// Follows the precedence of IsStageUnlocked: the "or" list counts only when the "and" list is
// empty. The reference points into the stage and lives no longer than it.
const std::vector<std::string>& Stage::GetStagesToUnlock(Difficulty) const {
    return stagesToUnlockAnd.empty() ? stagesToUnlockOr : stagesToUnlockAnd;
}

std::vector<std::string> Stage::GetEnemyCards(Difficulty difficulty) const {
    // Tested first, so six custom cards are used at every difficulty, TUTORIAL included.
    if (customEnemyCards.size() == ENEMY_CARD_COUNT) {
        std::vector<std::string> hand = {"0_Wall", "0_Wall"};
        hand.insert(hand.end(), customEnemyCards.begin(), customEnemyCards.end());
        return hand;
    }
    if (difficulty == Difficulty::TUTORIAL) {
        return std::vector<std::string>(HAND_SIZE);
    }
    // On MEDIUM the row is 1, so card number 12 becomes "12_3A1" in the first place and "12_2A" in
    // the second.
    const auto row = static_cast<size_t>(difficulty);
    std::vector<std::string> hand(ENEMY_WALLS[row].begin(), ENEMY_WALLS[row].end());
    for (size_t i = 0; i < ENEMY_CARD_COUNT; ++i) {
        // Content always gives six numbers (StageData refuses less); a short list leaves its places empty.
        hand.push_back(i < enemyCardIds.size() ? std::to_string(enemyCardIds[i]) + std::string(ENEMY_LEVELS[row][i])
                                               : std::string());
    }
    return hand;
}

int Stage::GetStageMoney(int enemyDeckRarity, Difficulty difficulty, const PlayerStats& stats) const {
    const std::optional<std::string> id = GetStageID(difficulty);
    // A stage in the daily list pays nothing at all, not even the deck rarity bonus below.
    if (id && Contains(stats.dailyStages, *id)) {
        return 0;
    }
    int money = REPEAT_VICTORY_MONEY;
    // With stageMoney 100, a first win on HARD pays 25 + 100 * 3 = 325, and an own deck rarity of
    // 10 against 14 adds 4 more. TUTORIAL has no id to look up, so it takes this branch each time,
    // with multiplier 1.
    if (!id || !Contains(stats.stagesPlayed, *id)) {
        money += stageMoney * GetStageMoneyMultiplier(difficulty);
    }
    const int ownDeckRarity = stats.GetCurrentDeckRarity();
    if (ownDeckRarity < enemyDeckRarity) {
        money += enemyDeckRarity - ownDeckRarity;
    }
    return money;
}

bool Stage::IsStageUnlocked(Difficulty difficulty, const std::vector<std::string>& stagesPlayed) const {
    // The dereference relies on GetStageID giving an id for everything but TUTORIAL. Having won
    // the difficulty below is needed on top of the unlock lists, not instead of them.
    if (difficulty == Difficulty::MEDIUM && !Contains(stagesPlayed, *GetStageID(Difficulty::EASY))) {
        return false;
    }
    if (difficulty == Difficulty::HARD && !Contains(stagesPlayed, *GetStageID(Difficulty::MEDIUM))) {
        return false;
    }
    if (!stagesToUnlockAnd.empty()) {
        return std::all_of(stagesToUnlockAnd.begin(), stagesToUnlockAnd.end(),
                           [&](const std::string& id) { return Contains(stagesPlayed, id); });
    }
    if (!stagesToUnlockOr.empty()) {
        return std::any_of(stagesToUnlockOr.begin(), stagesToUnlockOr.end(),
                           [&](const std::string& id) { return Contains(stagesPlayed, id); });
    }
    return true;
}

}  // namespace arvolt
