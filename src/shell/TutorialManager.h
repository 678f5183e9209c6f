#pragma once
// The tutorial module: the step counter the tutorial scripts share for this run, the stored "played" flag that
// also switches the story difficulty between TUTORIAL and EASY, and whether the bag and fight help were shown.
#include <functional>

#include "shell/Singleton.h"

namespace arvolt {

class TutorialManager : public Singleton<TutorialManager> {
public:
    enum class HelpType { BAG = 0, FIGHT = 1 };

    static constexpr const char* PREF_TUTORIAL_PLAYED = "PREF_TUTORIAL_PLAYED";
    static constexpr const char* PREF_FIGHT_HELP_SHOWN = "PREF_FIGHT_HELP_SHOWN";
    static constexpr const char* PREF_BAG_HELP_SHOWN = "PREF_BAG_HELP_SHOWN";
    static constexpr int LAST_FIGHT_TUTORIAL_STEP = 31;

    int tutorialStep = 0;  // -1: no tutorial running
    HelpType helpType = HelpType::BAG;
    // Called with true when the tutorial is set to run again, false when it is complete: the story difficulty
    // follows it (TUTORIAL, then EASY). That module's folder sits above this one, so the composition root fills
    // the hook; unset, only the flag changes.
    std::function<void(bool tutorialRunning)> onTutorialRunning;

    bool IsTutorialComplete() const;
    void SetTutorialComplete();
    void SetTutorialIncomplete();
    // Only the stored flag, without touching the step or the story difficulty (development overrides).
    void SetTutorialPlayed(bool played);
    bool WasFightHelpShown() const;
    bool WasBagHelpShown() const;
    void CompleteFightHelpShown();
    void CompleteBagHelpShown();
    void IncreaseTutorialStep() { ++tutorialStep; }
    void DecreaseTutorialStep() { --tutorialStep; }
    void CompleteFightTutorial() { tutorialStep = LAST_FIGHT_TUTORIAL_STEP; }

protected:
    void OnLoad() override { tutorialStep = 0; }
    void SetStoryDifficulty(bool tutorial);  // through onTutorialRunning
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
