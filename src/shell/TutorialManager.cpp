/*
 * Keeps the lasting tutorial state in the preferences and tells the story difficulty about changes
 * through a hook. A flag that was never stored reads as 0, so on a first start the tutorial counts
 * as not played and no help as shown.
 */
#include "shell/TutorialManager.h"

#include "shell/Prefs.h"

namespace arvolt {

bool TutorialManager::IsTutorialComplete() const {
    return Prefs::GetInt(PREF_TUTORIAL_PLAYED, 0) == 1;
}

void TutorialManager::SetTutorialComplete() {
    SetTutorialPlayed(true);
    SetStoryDifficulty(false);
}

void TutorialManager::SetTutorialIncomplete() {
    SetTutorialPlayed(false);
    // The flag and the step are both reset before the hook runs, so whatever it calls already sees
    // the fresh state.
    tutorialStep = 0;
    SetStoryDifficulty(true);
}

void TutorialManager::SetTutorialPlayed(bool played) {
    Prefs::SetInt(PREF_TUTORIAL_PLAYED, played ? 1 : 0);
}

bool TutorialManager::WasFightHelpShown() const {
    return Prefs::GetInt(PREF_FIGHT_HELP_SHOWN, 0) == 1;
}

bool TutorialManager::WasBagHelpShown() const {
    return Prefs::GetInt(PREF_BAG_HELP_SHOWN, 0) == 1;
}

void TutorialManager::CompleteFightHelpShown() {
    Prefs::SetInt(PREF_FIGHT_HELP_SHOWN, 1);
}

void TutorialManager::CompleteBagHelpShown() {
    Prefs::SetInt(PREF_BAG_HELP_SHOWN, 1);
}

void TutorialManager::SetStoryDifficulty(bool tutorial) {
    if (onTutorialRunning) {
        onTutorialRunning(tutorial);
    }
}

}  // namespace arvolt
