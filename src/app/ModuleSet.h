#pragma once
// The sixteen modules as plain objects made at start-up, owned together and handed to the loader in its order.
// The app makes one set for the whole run; tests and tools make a fresh one each time.
#include <memory>
#include <vector>

#include "app/OnlineMatchQueue.h"
#include "cards/CardInstanceManager.h"
#include "collection/BagManager.h"
#include "fight/FightSettings.h"
#include "online/GameServicesManager.h"
#include "online/NakamaManager.h"
#include "online/OnlineManager.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "quests/QuestManager.h"
#include "shell/LocalizationManager.h"
#include "shell/SingletonsWrapper.h"
#include "shell/SoundManager.h"
#include "shell/TutorialManager.h"
#include "shop/AdManager.h"
#include "shop/ShopManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

class ModuleSet {
public:
    ModuleSet();
    // Later modules may hold on to earlier ones (the profile listens to the online client), so the set goes in
    // the reverse of the loading order.
    ~ModuleSet();
    // Destroys every module (reverse order) and makes all sixteen anew, not loaded: a fresh start of the app.
    void Rebuild();
    void Destroy();
    ModuleSet(const ModuleSet&) = delete;
    ModuleSet& operator=(const ModuleSet&) = delete;

    // Sets the loader's sixteen references; an already destroyed module is left out.
    void Wire(SingletonsWrapper& loader) const;
    // Forgets every registered module instance without touching the objects (tests start from none).
    static void ResetInstances();

    std::unique_ptr<LocalizationManager> localizationManager;
    std::unique_ptr<GameServicesManager> gameServicesManager;
    std::unique_ptr<AdManager> adManager;
    std::unique_ptr<StageDifficultyManager> stageDifficultyManager;
    std::unique_ptr<StageCardManager> stageCardManager;
    std::unique_ptr<CardInstanceManager> cardInstanceManager;
    std::unique_ptr<TutorialManager> tutorialManager;
    std::unique_ptr<QuestManager> questManager;
    std::unique_ptr<NakamaManager> nakamaManager;
    std::unique_ptr<OnlineManager> onlineManager;
    std::unique_ptr<OnlineMatchQueue> onlineMatchQueue;  // the match scene's view of the online client
    std::unique_ptr<PlayerManager> playerManager;
    std::unique_ptr<FightSettings> fightSettings;
    std::unique_ptr<PuzzleManager> puzzleManager;
    std::unique_ptr<BagManager> bagManager;
    std::unique_ptr<ShopManager> shopManager;
    std::unique_ptr<SoundManager> soundManager;

private:
    void WireUpwardCalls();
};

}  // namespace arvolt
