/*
 * Brings the modules up strictly one after another, driven by one Step per call. Init registers
 * the single live loader and fixes the module order, Step advances through that list until all are
 * ready or one fails, and Leave undoes the registration.
 */
#include "shell/SingletonsWrapper.h"

#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "shell/Prefs.h"

namespace arvolt {

SingletonsWrapper::~SingletonsWrapper() {
    Leave();
}

void SingletonsWrapper::Awake() {
    if (!Init()) {
        GameObject::Destroy(&gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();
}

bool SingletonsWrapper::Init() {
    // A second loader gets false and Awake destroys its object; a repeated call on the live one
    // returns true without rebuilding the list.
    if (instance != nullptr) {
        return instance == this;
    }
    instance = this;
    singletons.clear();
    // List order is load order: a module is not started before the ones ahead of it are ready.
    Append(localizationManager);
    AddMobileDependencies();
    for (ISingleton* module :
         {stageDifficultyManager, cardManager, cardInstanceManager, tutorialManager, questManager, nakamaManager,
          onlineManager, playerManager, fightSettings, puzzleManager, bagManager, shopManager, soundManager}) {
        Append(module);
    }
    init = true;
    return true;
}

void SingletonsWrapper::AddMobileDependencies() {
    Append(gameServicesManager);
    Append(adMobsManager);
}

void SingletonsWrapper::Append(ISingleton* module) {
    if (module != nullptr) {
        singletons.push_back(module);
    }
}

// Each call makes one move. A module that is ready right after Load() takes two calls: one to
// start it, one to see READY and count it.
void SingletonsWrapper::Step() {
    if (!load || loaded || failedModule != nullptr || !init) {
        return;
    }
    if (loadedModules == GetMaxModules()) {
        loaded = true;
        return;
    }
    ISingleton* module = singletons[static_cast<size_t>(loadedModules)];
    switch (module->GetLoadState()) {
        case ISingleton::LoadState::READY: ++loadedModules; return;
        case ISingleton::LoadState::FAILED: break;
        case ISingleton::LoadState::LOADING: module->LoadOnUpdate(); break;
        case ISingleton::LoadState::NOT_STARTED: module->Load(); break;
    }
    // Asked again because the call just made may have failed; the loader then stops in this same
    // step.
    if (module->GetLoadState() == ISingleton::LoadState::FAILED) {
        failedModule = module;
        Debug::LogError("Loading stopped at module " + std::to_string(loadedModules + 1) + " of " +
                        std::to_string(GetMaxModules()) + ": " + module->GetLoadError());
    }
}

void SingletonsWrapper::Leave() {
    if (!init) {
        return;
    }
    // Cleared first, so a Leave() followed by the destructor writes the preference only once. A
    // duplicate that was never initialised does not write it at all.
    init = false;
    Prefs::SetString(PREF_CURRENT_MENU, MAIN_MENU_PAGE);
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace arvolt
