#pragma once
// The module loader: brings the sixteen modules up in their fixed order, one step per frame, so the start screen
// shows progress and each module may rely on those before it. A module that fails stops it at once, so the start
// screen can show why. A copy placed in a later scene removes itself.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "shell/ISingleton.h"

namespace arvolt {

class SingletonsWrapper : public Component {
public:
    static inline SingletonsWrapper* instance = nullptr;  // the one live loader

    static constexpr const char* PREF_CURRENT_MENU = "PREF_CURRENT_MENU";
    static constexpr const char* MAIN_MENU_PAGE = "MAIN";

    // One reference per module, set up when the start scene is built; an unset one is left out of the list.
    ISingleton* localizationManager = nullptr;
    ISingleton* gameServicesManager = nullptr;
    ISingleton* adMobsManager = nullptr;
    ISingleton* stageDifficultyManager = nullptr;
    ISingleton* cardManager = nullptr;  // the stage card module
    ISingleton* cardInstanceManager = nullptr;
    ISingleton* tutorialManager = nullptr;
    ISingleton* questManager = nullptr;
    ISingleton* nakamaManager = nullptr;
    ISingleton* onlineManager = nullptr;
    ISingleton* playerManager = nullptr;
    ISingleton* fightSettings = nullptr;
    ISingleton* puzzleManager = nullptr;
    ISingleton* bagManager = nullptr;
    ISingleton* shopManager = nullptr;
    ISingleton* soundManager = nullptr;

    std::vector<ISingleton*> singletons;  // the modules in loading order
    bool load = false;                    // loading has been requested
    bool loaded = false;                  // all modules are ready
    int loadedModules = 0;                // modules ready so far; the index of the one being loaded
    bool init = false;                    // this is the live loader and has built its list
    // The module whose loading failed, at index loadedModules; the loader does nothing more once it is set.
    ISingleton* failedModule = nullptr;

    SingletonsWrapper() = default;
    ~SingletonsWrapper() override;

    // Registers this loader and builds the list when no loader is live yet; a later copy only reports false (and
    // removes its scene object when it has one). Runs when the loader comes to life.
    bool Init();
    void LoadAll() { load = true; }
    int GetMaxModules() const { return static_cast<int>(singletons.size()); }
    void AddMobileDependencies();
    bool Failed() const { return failedModule != nullptr; }
    // The failed module's error (file, entry and field); empty while nothing failed.
    std::string GetLoadError() const { return failedModule ? failedModule->GetLoadError() : std::string(); }
    // One loader step; the engine runs it every frame. A module that fails during its step stops the loader in the
    // same step.
    void Step();
    // What leaving the app does: the next start opens the main page of the menu.
    void Leave();

protected:
    void Awake() override;
    void Update() override { Step(); }
    void OnDestroy() override { Leave(); }

private:
    void Append(ISingleton* module);
};

}  // namespace arvolt
