/*
 * Loads the story stages at start-up and answers which hand the enemy holds and what the stage
 * pays. Both answers take the difficulty from one helper, which falls back to easy without a
 * difficulty manager.
 */
#include "story/StageCardManager.h"

#include "shell/ContentFile.h"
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
    const ContentFile file = ContentFile::Read(STAGE_DATA_FILE, stageDataPath);
    if (!file.text) {
        Fail(file.error);
        return;
    }
    stageData = StageData::Parse(*file.text, STAGE_DATA_FILE);
    if (!stageData.Ok()) {
        Fail(stageData.errors);
    }
}

// The first source that applies wins: online goes before debug, and debug before the stage, so a
// chosen stage is ignored while either flag is set.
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
    // Reached without a stage, or with one at tutorial difficulty.
    return {TUTORIAL_ENEMY_CARDS.begin(), TUTORIAL_ENEMY_CARDS.end()};
}

// With a stageMoney of 50 and a multiplier of 2 the reward is 100.
int StageCardManager::GetStageReward() const {
    return stage ? stage->stageMoney * Stage::GetStageMoneyMultiplier(CurrentDifficulty()) : 0;
}

}  // namespace arvolt
