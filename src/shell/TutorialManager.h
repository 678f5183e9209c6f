#pragma once
// The tutorial module: the step counter the tutorial scripts share for this run, the stored "played" flag that
// also switches the story difficulty between TUTORIAL and EASY, and whether the bag and fight help were shown.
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
    // TUTORIAL while the tutorial runs, EASY afterwards; stored by the story difficulty module.
    static void SetStoryDifficulty(bool tutorial);
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
