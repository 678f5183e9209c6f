/*
 * Creates the modules in loading order, connects them to each other through hooks and static
 * pointers, and destroys them in reverse. Rebuild runs Destroy, makes the objects and ends with
 * WireUpwardCalls, which needs them all to exist. The set stays the owner throughout: Wire hands
 * the loader plain pointers, and the static pointers set here are cleared in Destroy before their
 * targets go. The platform sign-in hooks turn a coroutine's answer into a callback, with or
 * without a running engine.
 */
#include "app/ModuleSet.h"

#include "cards/view/CardUiManager.h"
#include "engine/app/Engine.h"
#include "engine/task/TaskList.h"
#include "online/ui/OnlineAccess.h"

namespace arvolt {
namespace {

using PlatformAsk = Task<std::optional<std::string>> (GameServicesManager::*)();

// Its parameters are taken by value, so the coroutine frame keeps its own copies while it waits,
// after the hook that started it has returned.
Task<> AnswerFromPlatform(PlatformAsk ask, NakamaManager::CredentialDone done, std::shared_ptr<bool> answered) {
    GameServicesManager& services = *GameServicesManager::instance;
    std::optional<std::string> credential = co_await (services.*ask)();
    *answered = true;
    // The callback gets either a credential with an empty error or no credential with a reason. An
    // empty lastError is replaced by the standard text, so a failure never arrives without one.
    if (credential) {
        done(std::move(credential), "");
    } else {
        done(std::nullopt, services.lastError.empty() ? std::string(GameServicesManager::NOT_AUTHENTICATED)
                                                      : services.lastError);
    }
}

// The online client's platform sign-in hook: the registered platform module answers, on the engine's tasks; without
// the module, or without an engine to wait on it, the answer is "not authenticated" at once.
NakamaManager::CredentialRequest PlatformCredential(PlatformAsk ask) {
    return [ask](NakamaManager::CredentialDone done) {
        const std::string notAuthenticated(GameServicesManager::NOT_AUTHENTICATED);
        if (!GameServicesManager::instance) return done(std::nullopt, notAuthenticated);
        // Shared with the coroutine so the path without an engine can tell, after polling, whether
        // done was already called.
        auto answered = std::make_shared<bool>(false);
        if (Engine* engine = Engine::Current()) return engine->Run(AnswerFromPlatform(ask, done, answered));
        // With no engine the task gets a single poll. If it is still waiting afterwards, the flag
        // is false and the caller is told "not authenticated" here, so the sign-in does not hang.
        TaskList once;
        once.Run(AnswerFromPlatform(ask, done, answered));
        once.Poll();
        if (!*answered) done(std::nullopt, notAuthenticated);
    };
}

}  // namespace

ModuleSet::ModuleSet() {
    Rebuild();
}

void ModuleSet::Rebuild() {
    // Destroying first keeps old and new modules from existing side by side: assigning straight to
    // a filled unique_ptr would construct the new object before deleting the old one. On the first
    // call all pointers are empty and this does nothing.
    Destroy();
    localizationManager = std::make_unique<LocalizationManager>();
    gameServicesManager = std::make_unique<GameServicesManager>();
    adManager = std::make_unique<AdManager>();
    stageDifficultyManager = std::make_unique<StageDifficultyManager>();
    stageCardManager = std::make_unique<StageCardManager>();
    cardInstanceManager = std::make_unique<CardInstanceManager>();
    tutorialManager = std::make_unique<TutorialManager>();
    questManager = std::make_unique<QuestManager>();
    nakamaManager = std::make_unique<NakamaManager>();
    onlineManager = std::make_unique<OnlineManager>();
    playerManager = std::make_unique<PlayerManager>();
    fightSettings = std::make_unique<FightSettings>();
    puzzleManager = std::make_unique<PuzzleManager>();
    bagManager = std::make_unique<BagManager>();
    shopManager = std::make_unique<ShopManager>();
    soundManager = std::make_unique<SoundManager>();
    WireUpwardCalls();
}

void ModuleSet::WireUpwardCalls() {
    // A module never includes one whose folder sits above its own; where it must reach one, the lower module
    // offers a hook and this root fills it. Only the registered (loaded) module is called, as a direct call would.
    questManager->profile = playerManager.get();
    // The module is looked up when the hook runs, not when it is set, so a tutorial change before
    // the difficulty module is registered is simply dropped.
    tutorialManager->onTutorialRunning = [](bool tutorialRunning) {
        if (StageDifficultyManager::instance != nullptr) {
            StageDifficultyManager::instance->FollowTutorial(tutorialRunning);
        }
    };
    OnlineAccess::account = nakamaManager.get();
    nakamaManager->googlePlayerId = PlatformCredential(&GameServicesManager::GetProviderUserId);
    nakamaManager->facebookToken = PlatformCredential(&GameServicesManager::GetFacebookToken);
    // Made here rather than with the modules because it keeps a reference to the online client;
    // Destroy must therefore drop it before nakamaManager.
    onlineMatchQueue = std::make_unique<OnlineMatchQueue>(*nakamaManager);
    MatchMessageQueue::game = onlineMatchQueue.get();
    // Captures nothing, so this static hook holds no pointer into the set. Until fight settings
    // are registered, cards use the fixed durations.
    CardUiManager::matchDurations = [] {
        return FightSettings::instance != nullptr ? FightSettings::instance->GetDurations()
                                                  : AnimationTiming::FIXED_DURATIONS;
    };
}

ModuleSet::~ModuleSet() {
    Destroy();
}

// Can be called repeatedly, as Rebuild and the destructor do, because resetting an empty pointer
// has no effect. A module added to Rebuild needs its reset at the mirrored place here.
void ModuleSet::Destroy() {
    soundManager.reset();
    shopManager.reset();
    bagManager.reset();
    puzzleManager.reset();
    fightSettings.reset();
    playerManager.reset();
    onlineManager.reset();
    // Cleared only when it still points at this set's queue. If set B was made after set A,
    // destroying A leaves B's pointer in place.
    if (onlineMatchQueue && MatchMessageQueue::game == onlineMatchQueue.get()) MatchMessageQueue::game = nullptr;
    onlineMatchQueue.reset();
    if (nakamaManager && OnlineAccess::account == nakamaManager.get()) OnlineAccess::account = nullptr;
    nakamaManager.reset();
    questManager.reset();
    tutorialManager.reset();
    cardInstanceManager.reset();
    stageCardManager.reset();
    stageDifficultyManager.reset();
    adManager.reset();
    gameServicesManager.reset();
    localizationManager.reset();
}

// The loader receives non-owning pointers, so after a Rebuild it has to be wired again; the
// earlier ones refer to destroyed modules. The match queue is not passed on, as it is reached
// through MatchMessageQueue::game.
void ModuleSet::Wire(SingletonsWrapper& loader) const {
    loader.localizationManager = localizationManager.get();
    loader.gameServicesManager = gameServicesManager.get();
    loader.adMobsManager = adManager.get();
    loader.stageDifficultyManager = stageDifficultyManager.get();
    loader.cardManager = stageCardManager.get();
    loader.cardInstanceManager = cardInstanceManager.get();
    loader.tutorialManager = tutorialManager.get();
    loader.questManager = questManager.get();
    loader.nakamaManager = nakamaManager.get();
    loader.onlineManager = onlineManager.get();
    loader.playerManager = playerManager.get();
    loader.fightSettings = fightSettings.get();
    loader.puzzleManager = puzzleManager.get();
    loader.bagManager = bagManager.get();
    loader.shopManager = shopManager.get();
    loader.soundManager = soundManager.get();
}

void ModuleSet::ResetInstances() {
    SingletonsWrapper::instance = nullptr;
    LocalizationManager::ResetInstanceForTest();
    GameServicesManager::ResetInstanceForTest();
    AdManager::ResetInstanceForTest();
    StageDifficultyManager::ResetInstanceForTest();
    StageCardManager::ResetInstanceForTest();
    CardInstanceManager::ResetInstanceForTest();
    TutorialManager::ResetInstanceForTest();
    QuestManager::ResetInstanceForTest();
    NakamaManager::ResetInstanceForTest();
    OnlineManager::ResetInstanceForTest();
    PlayerManager::ResetInstanceForTest();
    FightSettings::ResetInstanceForTest();
    PuzzleManager::ResetInstanceForTest();
    BagManager::ResetInstanceForTest();
    ShopManager::ResetInstanceForTest();
    SoundManager::ResetInstanceForTest();
}

}  // namespace arvolt
