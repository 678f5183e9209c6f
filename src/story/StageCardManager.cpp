#include "story/StageCardManager.h"

#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

namespace {

Stage::Difficulty CurrentDifficulty() {
    return StageDifficultyManager::instance != nullptr ? StageDifficultyManager::instance->difficulty
                                                       : Stage::Difficulty::EASY;
}

}  // namespace

void StageCardManager::OnLoad() {
    stageScroll = 0;
    loadError.clear();
    std::optional<std::string> text;
    if (stageDataPath.empty()) {
        Paths::ReadResult file = Paths::ReadStreamingAsset(STAGE_DATA_FILE);
        text = std::move(file.bytes);
        if (!text) {
            loadError = std::string(STAGE_DATA_FILE) + ": " + file.error;
        }
    } else {
        std::ifstream in(stageDataPath, std::ios::binary);
        if (in) {
            std::ostringstream bytes;
            bytes << in.rdbuf();
            text = bytes.str();
        } else {
            loadError = stageDataPath.string() + ": cannot be read";
        }
    }
    if (text) {
        stageData = StageData::Parse(*text, STAGE_DATA_FILE);
        if (!stageData.Ok()) {
            loadError = stageData.errors.front();
            if (stageData.errors.size() > 1) {
                loadError += " (and " + std::to_string(stageData.errors.size() - 1) + " more)";
            }
        }
    }
    if (!loadError.empty()) {
        Debug::LogError(loadError);
    }
}

std::vector<std::string> StageCardManager::GetEnemyCards() const {
    if (online) {
        return onlineEnemyCards;
    }
    if (debug) {
        // Development hands play against the hard opponent; the choice is not stored.
        if (StageDifficultyManager::instance != nullptr) {
            StageDifficultyManager::instance->difficulty = Stage::Difficulty::HARD;
        }
        std::vector<std::string> hand = {"00_Wall", "00_Wall"};
        hand.insert(hand.end(), debugCards.begin(), debugCards.end());
        return hand;
    }
    const Stage::Difficulty difficulty = CurrentDifficulty();
    if (stage && difficulty != Stage::Difficulty::TUTORIAL) {
        return stage->GetEnemyCards(difficulty);
    }
    return {TUTORIAL_ENEMY_CARDS.begin(), TUTORIAL_ENEMY_CARDS.end()};
}

int StageCardManager::GetStageReward() const {
    return stage ? stage->stageMoney * Stage::GetStageMoneyMultiplier(CurrentDifficulty()) : 0;
}

}  // namespace arvolt
