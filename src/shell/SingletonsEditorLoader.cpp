/*
 * Hides a scene's content until the modules are loaded, then shows it and applies the tutorial
 * overrides in editor mode. Begin either finds another loader already finished and releases the
 * content at once, or starts this scene's own loader. Step then polls the registered loader until
 * it is done, and acts only once.
 */
#include "shell/SingletonsEditorLoader.h"

#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "shell/SingletonsWrapper.h"
#include "shell/TutorialManager.h"

namespace arvolt {

void SingletonsEditorLoader::Begin() {
    if (SingletonsWrapper::instance != nullptr && SingletonsWrapper::instance != singletons &&
        SingletonsWrapper::instance->loaded) {
        // The modules came up in the start scene; this scene's loader copy removes itself.
        loaded = true;
        // With loaded set, Step returns at once, so the tutorial overrides are not applied on this
        // path.
        ShowContent(true);
        return;
    }
    Debug::LogDebug("Loading Singletons in Editor Mode");
    ShowContent(false);
    if (singletons != nullptr) {
        singletons->LoadAll();
    }
}

void SingletonsEditorLoader::Step() {
    if (loaded || SingletonsWrapper::instance == nullptr || !SingletonsWrapper::instance->loaded) {
        return;
    }
    loaded = true;
    if (editorMode && TutorialManager::instance != nullptr) {
        if (activateTutorial) {
            TutorialManager::instance->SetTutorialPlayed(false);
            TutorialManager::instance->tutorialStep = tutorialStep;
        }
        // Runs after the activation block, so when both flags are set, deactivation wins and the
        // step ends at -1.
        if (deActivateTutorial) {
            TutorialManager::instance->SetTutorialPlayed(true);
            TutorialManager::instance->tutorialStep = -1;
        }
    }
    ShowContent(true);
}

void SingletonsEditorLoader::ShowContent(bool show) {
    if (elementToEnable != nullptr) {
        elementToEnable->SetActive(show);
    }
}

}  // namespace arvolt
