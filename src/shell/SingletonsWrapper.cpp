/*
 * Builds the ordered module list and takes each module through loading until it is ready. Init
 * claims the static instance and fills the list, and Step does nothing until both Init and LoadAll
 * have run. Leave gives the instance up again.
 */
#include "shell/SingletonsWrapper.h"

#include "engine/core/GameObject.h"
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
    if (instance != nullptr) {
        return instance == this;
    }
    instance = this;
    singletons.clear();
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

void SingletonsWrapper::Step() {
    if (!load || loaded || !init) {
        return;
    }
    if (loadedModules == GetMaxModules()) {
        loaded = true;
        return;
    }
    ISingleton* module = singletons[static_cast<size_t>(loadedModules)];
    // Finding a module ready only advances the index, so one that is ready straight after Load()
    // takes two steps: three such modules set loaded on the seventh.
    if (module->GetIsReady()) {
        ++loadedModules;
    } else if (module->LoadingStarted()) {
        module->LoadOnUpdate();
    } else {
        module->Load();
    }
}

void SingletonsWrapper::Leave() {
    // OnDestroy and the destructor both call this; init lets only the first call write the
    // preference, and a copy that never registered writes nothing.
    if (!init) {
        return;
    }
    init = false;
    Prefs::SetString(PREF_CURRENT_MENU, MAIN_MENU_PAGE);
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace arvolt
