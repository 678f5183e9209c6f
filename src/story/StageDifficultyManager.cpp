/*
 * Holds the current difficulty in memory and mirrors each change to the preferences by name, which
 * the next load parses back.
 */
#include "story/StageDifficultyManager.h"

#include "base/Log.h"
#include "shell/Prefs.h"

namespace arvolt {

void StageDifficultyManager::OnLoad() {
    difficulty = Stage::Difficulty::EASY;
    if (!Prefs::HasKey(PREF_LAST_CLICKED_DIFFICULTY)) {
        return;
    }
    const std::string stored = Prefs::GetString(PREF_LAST_CLICKED_DIFFICULTY);
    if (std::optional<Stage::Difficulty> parsed = Stage::ParseDifficulty(stored)) {
        difficulty = *parsed;
    } else {
        Debug::LogWarning("Unknown stored story difficulty '" + stored + "', using EASY");
    }
}

void StageDifficultyManager::ChangeDifficulty(Stage::Difficulty newDifficulty) {
    difficulty = newDifficulty;
    Prefs::SetString(PREF_LAST_CLICKED_DIFFICULTY, std::string(Stage::DifficultyName(newDifficulty)));
}

void StageDifficultyManager::FollowTutorial(bool tutorialRunning) {
    // Goes through ChangeDifficulty, so the stored choice is overwritten as well: ending the
    // tutorial leaves EASY in the preferences, whatever was there before.
    ChangeDifficulty(tutorialRunning ? Stage::Difficulty::TUTORIAL : Stage::Difficulty::EASY);
}

}  // namespace arvolt
