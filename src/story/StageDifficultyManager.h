#pragma once
// The story difficulty module: the difficulty the stage map, the stage dialog and the match share, stored by
// name so it survives restarts.
#include "shell/Singleton.h"
#include "rules/story/Stage.h"

namespace arvolt {

class StageDifficultyManager : public Singleton<StageDifficultyManager> {
public:
    static constexpr const char* PREF_LAST_CLICKED_DIFFICULTY = "PREF_LAST_CLICKED_DIFFICULTY";

    Stage::Difficulty difficulty = Stage::Difficulty::EASY;

    // Sets and stores the difficulty.
    void ChangeDifficulty(Stage::Difficulty newDifficulty);
    // TUTORIAL while the tutorial runs, EASY once it is complete (the tutorial module's hook, filled at start).
    void FollowTutorial(bool tutorialRunning);

protected:
    // Reads the stored difficulty; an unknown name gives EASY with one warning.
    void OnLoad() override;
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
