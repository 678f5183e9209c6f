// The modules whose loading the loader drives: stored animation speed, the ads module waiting for the
// personal-ads answer, tutorial progress, the sound preload, the editor loader, and the whole set from the game's
// content becoming ready in the loader's order.
#include <gtest/gtest.h>

#include "player/ui/RarityManager.h"
#include "engine/audio/AudioSystem.h"
#include "base/Log.h"
#include "engine/ui/Text.h"
#include "shell/SingletonsEditorLoader.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

class ModulesTest : public ModuleFixture {};

TEST_F(ModulesTest, FightSettingsStartAtNormalSpeedWithoutAStoredValue) {
    ASSERT_TRUE(LoadModule(*fightSettings));
    EXPECT_EQ(fightSettings->currentAnimationSpeed, FightSettings::AnimationSpeed::NORMAL);
    EXPECT_FLOAT_EQ(fightSettings->kiThinkingAnimationTime, 2.0f);
    EXPECT_FLOAT_EQ(fightSettings->GetAttackAnimationTime(), 0.2f);
    // Loading without a stored value also writes the default back, so the preference exists from
    // the first start on.
    EXPECT_EQ(Prefs::GetString(FightSettings::PREF_ANIMATION_TIME), "NORMAL");
}

TEST_F(ModulesTest, ChosenSpeedSurvivesARestartThroughTheLoader) {
    ASSERT_TRUE(LoadModule(*fightSettings));
    fightSettings->SetAnimationTime(3);  // the options tab of FAST
    EXPECT_EQ(Prefs::GetString(FightSettings::PREF_ANIMATION_TIME), "FAST");
    fightSettings->SetAnimationTime(7);  // no such tab: nothing changes
    EXPECT_EQ(fightSettings->currentAnimationSpeed, FightSettings::AnimationSpeed::FAST);

    // A new run: a fresh module set over the same stored preferences, brought up by the loader.
    Restart();
    // Without this answer the loader would wait at the ads module, third in the order, and never
    // reach the fight settings, which are twelfth.
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    ASSERT_GT(LoadAll(), 0);
    EXPECT_EQ(FightSettings::instance, fightSettings.get());
    // The speed comes from the stored name "FAST", since the fresh module set has no memory of the
    // tab chosen above. The times below follow from it; the thinking pause, for example, is 1.0
    // where NORMAL has 2.0.
    EXPECT_EQ(fightSettings->currentAnimationSpeed, FightSettings::AnimationSpeed::FAST);
    EXPECT_FLOAT_EQ(fightSettings->GetCaptureAnimationTime(), 0.125f);
    EXPECT_FLOAT_EQ(fightSettings->GetDefendingAnimationTime(), 0.25f);
    EXPECT_FLOAT_EQ(fightSettings->GetDirectionAttackAnimationTime(), 0.15f);
    EXPECT_FLOAT_EQ(fightSettings->kiThinkingAnimationTime, 1.0f);
}

TEST_F(ModulesTest, AnUnknownStoredSpeedGivesNormalWithOneWarning) {
    // Names are matched exactly, so "fast" is as unknown as "TURBO".
    for (const char* stored : {"TURBO", "fast", ""}) {
        // Each pass uses a module of its own, and the static instance has to be free for it: a
        // second module would stay out and never load.
        FightSettings::ResetInstanceForTest();
        FightSettings settings;
        Prefs::SetString(FightSettings::PREF_ANIMATION_TIME, stored);
        LogCapture log;
        ASSERT_TRUE(LoadModule(settings));
        EXPECT_EQ(settings.currentAnimationSpeed, FightSettings::AnimationSpeed::NORMAL) << stored;
        EXPECT_EQ(log.CountAt(Debug::Level::WARNING), 1) << stored;
        // The unknown name is replaced in the store, so the next start finds a valid one.
        EXPECT_EQ(Prefs::GetString(FightSettings::PREF_ANIMATION_TIME), "NORMAL");
    }
}

TEST_F(ModulesTest, SpeedNoneMakesEveryAnimationAndThePauseInstant) {
    Prefs::SetString(FightSettings::PREF_ANIMATION_TIME, "NONE");
    ASSERT_TRUE(LoadModule(*fightSettings));
    for (float duration : {fightSettings->attackAnimationTime, fightSettings->captureAnimationTime,
                           fightSettings->defendingAnimationTime, fightSettings->directionAttackAnimationTime,
                           fightSettings->kiThinkingAnimationTime}) {
        EXPECT_EQ(duration, 0.0f);
    }
}

TEST_F(ModulesTest, AdModuleHoldsTheLoaderUntilThePersonalAdsQuestionIsAnswered) {
    std::vector<AdManager::Consent> started;
    // The hook records what the ads services would be started with. It holds a reference to the
    // local list, which has to live as long as the module may call it.
    adManager->startAdServices = [&](const AdManager::Consent& consent) { started.push_back(consent); };
    SingletonsWrapper& wrapper = Loader();
    wrapper.LoadAll();
    // The two modules before the ads module are done within these frames; the remaining steps keep
    // polling the ads module, which must neither start its services nor let the loader pass.
    for (int frame = 0; frame < 50; ++frame) {
        wrapper.Step();
    }
    EXPECT_EQ(wrapper.loadedModules, 2);  // localisation and platform sign-in; the ads module waits
    EXPECT_FALSE(adManager->GetIsReady());
    EXPECT_FALSE(adManager->initStarted);
    EXPECT_TRUE(started.empty());

    // Both values are stored before the next step, so the poll that sees the question answered
    // also finds the answer. Storing the asked flag alone and stepping would count as a refusal,
    // whatever was chosen.
    Prefs::SetInt(AdManager::PREF_NO_PERSONAL_ADS, 1);  // refused
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    // A single step is enough because the waiting module looks at the preferences again in each
    // poll. It becomes ready in this step and is counted in the one after it, so the total reaches
    // 3 only after the second step.
    wrapper.Step();
    EXPECT_TRUE(adManager->GetIsReady());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.front(), (AdManager::Consent{"False", 1}));
    wrapper.Step();
    EXPECT_EQ(wrapper.loadedModules, 3);
}

TEST_F(ModulesTest, ConsentFollowsTheStoredAnswer) {
    struct Case {
        std::optional<int> noPersonalAds;
        AdManager::Consent consent;
    };
    const Case cases[] = {
        {0, {"True", 0}},
        {1, {"False", 1}},
        {std::nullopt, {"False", 1}},  // asked but no answer stored (after a new game): counts as refusal
    };
    for (const Case& c : cases) {
        // The cases share one store. Without clearing it, the last case would find the 1 of the
        // case before and wouldn't test a missing answer.
        Prefs::DeleteAll();
        if (c.noPersonalAds) {
            Prefs::SetInt(AdManager::PREF_NO_PERSONAL_ADS, *c.noPersonalAds);
        }
        EXPECT_EQ(AdManager::StoredConsent(), c.consent) << c.noPersonalAds.value_or(-1);
    }
}

TEST_F(ModulesTest, TutorialProgressSwitchesTheStoryDifficulty) {
    // The tutorial module changes the story difficulty on the stage difficulty module, so that one
    // is loaded first, as in the loader's order.
    ASSERT_TRUE(LoadModule(*stageDifficultyManager));
    ASSERT_TRUE(LoadModule(*tutorialManager));
    EXPECT_EQ(tutorialManager->tutorialStep, 0);
    EXPECT_FALSE(tutorialManager->IsTutorialComplete());

    // A step in the middle of the tutorial shows that marking it incomplete starts it over at 0,
    // besides switching both the live and the stored difficulty.
    tutorialManager->tutorialStep = 12;
    tutorialManager->SetTutorialIncomplete();
    EXPECT_EQ(tutorialManager->tutorialStep, 0);
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::TUTORIAL);
    EXPECT_EQ(Prefs::GetString(StageDifficultyManager::PREF_LAST_CLICKED_DIFFICULTY), "TUTORIAL");
    tutorialManager->CompleteFightTutorial();
    EXPECT_EQ(tutorialManager->tutorialStep, TutorialManager::LAST_FIGHT_TUTORIAL_STEP);

    tutorialManager->SetTutorialComplete();
    EXPECT_TRUE(tutorialManager->IsTutorialComplete());
    EXPECT_EQ(Prefs::GetInt(TutorialManager::PREF_TUTORIAL_PLAYED), 1);
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::EASY);
    EXPECT_EQ(Prefs::GetString(StageDifficultyManager::PREF_LAST_CLICKED_DIFFICULTY), "EASY");

    // The two help flags are separate: after the bag help is marked as shown, the fight help still
    // counts as not shown.
    EXPECT_FALSE(tutorialManager->WasBagHelpShown());
    EXPECT_FALSE(tutorialManager->WasFightHelpShown());
    tutorialManager->CompleteBagHelpShown();
    EXPECT_TRUE(tutorialManager->WasBagHelpShown());
    EXPECT_FALSE(tutorialManager->WasFightHelpShown());
    tutorialManager->CompleteFightHelpShown();
    EXPECT_EQ(Prefs::GetInt(TutorialManager::PREF_FIGHT_HELP_SHOWN), 1);
}

TEST_F(ModulesTest, SoundModuleNeedsOneFramePerClipPlusOne) {
    AudioSystem silent;
    soundManager->allAudioClips = {AudioClip::FromContent("music/music_main_theme"),
                                   AudioClip::FromContent("music/music_shop"),
                                   AudioClip::FromContent("sounds/button_click_1")};
    soundManager->Load();
    int frames = 0;
    // Each poll deals with one clip: polls 1 to 3 load the three clips, and poll 4 finds none left
    // and makes the module ready. The limit of 10 ends the loop if the module never gets there.
    while (!soundManager->GetIsReady() && frames < 10) {
        soundManager->LoadOnUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(soundManager->loadedAudioClips, 3);
    for (const auto& clip : soundManager->allAudioClips) {
        EXPECT_EQ(clip->loadState(), AudioClip::LoadState::LOADED) << clip->name();
    }
    EXPECT_EQ(soundManager->currentIndex, -1);
}

TEST_F(ModulesTest, AMissingSoundFailsTheSoundModuleNamingTheFile) {
    AudioSystem silent;
    soundManager->allAudioClips = {AudioClip::FromContent("music/music_main_theme"),
                                   AudioClip::FromContent("sounds/no_such_clip"),
                                   AudioClip::FromContent("music/music_shop")};
    LogCapture log;
    soundManager->Load();
    // The loop watches the load state and not readiness, because a failed module never becomes
    // ready and would use up all ten polls.
    for (int frame = 0; frame < 10 && soundManager->GetLoadState() == ISingleton::LoadState::LOADING; ++frame) {
        soundManager->LoadOnUpdate();
    }
    EXPECT_EQ(soundManager->GetLoadState(), ISingleton::LoadState::FAILED);
    EXPECT_FALSE(soundManager->GetIsReady());
    // The clips load in list order and the second one fails, so one is counted and the third,
    // checked at the end, is never touched.
    EXPECT_EQ(soundManager->loadedAudioClips, 1);
    // The message is compared in two parts because the path between them depends on where the
    // content lies on the machine.
    EXPECT_NE(soundManager->loadError.find("Audio clip \"sounds/no_such_clip\" not loaded: cannot open "),
              std::string::npos)
        << soundManager->loadError;
    EXPECT_NE(soundManager->loadError.find("sounds/no_such_clip.wav"), std::string::npos) << soundManager->loadError;
    // The clip logs its own failure and the module just keeps the text in loadError; if the module
    // logged it too, this count would be 2.
    EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 1);  // logged once, by the clip
    EXPECT_EQ(soundManager->allAudioClips[2]->loadState(), AudioClip::LoadState::UNLOADED);
}

TEST_F(ModulesTest, RarityLabelShowsTheCurrentDeckRarityOnceAProfileExists) {
    // The rarity object keeps a plain pointer to this label, so the label is declared first and
    // destroyed last.
    Text label("-");
    RarityManager rarity;
    rarity.rarityText = &label;
    rarity.Refresh();
    EXPECT_EQ(label.text, "-");  // no profile module yet
    ASSERT_TRUE(LoadModule(*playerManager));
    rarity.Refresh();
    EXPECT_EQ(label.text, "-");  // no profile yet
    playerManager->playerStats = std::make_unique<PlayerStats>();
    // Deck numbers count from 0: current deck 1 is the second deck, whose rarity is held in
    // deckRarityTwo.
    playerManager->playerStats->currentDeck = 1;
    playerManager->playerStats->deckRarityTwo = 73;
    rarity.Refresh();
    EXPECT_EQ(label.text, "73");
}

TEST_F(ModulesTest, OnlineMenuStartsOnTheNormalPageAndAnnouncesPageChanges) {
    // The page is set to something else first, so the check after loading proves that loading
    // resets it and not just that NORMAL is the initial value.
    onlineManager->currentPage = OnlineManager::OnlinePage::RANKED;
    ASSERT_TRUE(LoadModule(*onlineManager));
    EXPECT_EQ(onlineManager->currentPage, OnlineManager::OnlinePage::NORMAL);
    std::vector<OnlineManager::OnlinePage> announced;
    onlineManager->onPageChange.AddListener([&](OnlineManager::OnlinePage page) { announced.push_back(page); });
    onlineManager->ChangePage(OnlineManager::OnlinePage::LEADERBOARDS);
    EXPECT_EQ(onlineManager->currentPage, OnlineManager::OnlinePage::LEADERBOARDS);
    EXPECT_EQ(announced, std::vector<OnlineManager::OnlinePage>{OnlineManager::OnlinePage::LEADERBOARDS});
}

// An index of -1 means that no card is chosen. Values left from before, here 4, 2 and 1, have to
// be dropped on load, or the module would start with a sale or an upgrade nobody asked for in this
// run.
TEST_F(ModulesTest, BagModuleStartsWithoutPendingActions) {
    bagManager->sellCardIndex = 4;
    bagManager->upgradeCardBagIndex = 2;
    bagManager->upgradeCardDeckIndex = 1;
    ASSERT_TRUE(LoadModule(*bagManager));
    EXPECT_EQ(bagManager->sellCardIndex, -1);
    EXPECT_EQ(bagManager->upgradeCardBagIndex, -1);
    EXPECT_EQ(bagManager->upgradeCardDeckIndex, -1);
}

TEST_F(ModulesTest, EditorLoaderLoadsTheModulesWithTheScenesLoaderCopyAndAppliesTutorialOverrides) {
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    // The tutorial is stored as played, so the incomplete tutorial found at the end can come only
    // from the editor loader's override.
    Prefs::SetInt(TutorialManager::PREF_TUTORIAL_PLAYED, 1);
    SingletonsEditorLoader editor;
    editor.singletons = &Loader();
    editor.editorMode = true;
    editor.activateTutorial = true;
    editor.tutorialStep = 5;
    LogCapture log;
    editor.Begin();
    EXPECT_EQ(log.Count("Loading Singletons in Editor Mode"), 1);
    EXPECT_TRUE(Loader().load);
    for (int frame = 0; frame < 10000 && !editor.loaded; ++frame) {
        // The loader is stepped before the editor loader, so in the frame in which the loader
        // finishes the editor loader already sees it. The other way round it would lag one frame
        // behind and the comparison below would fail.
        Loader().Step();
        editor.Step();
        EXPECT_EQ(editor.loaded, Loader().loaded);
    }
    ASSERT_TRUE(editor.loaded);
    EXPECT_FALSE(tutorialManager->IsTutorialComplete());
    EXPECT_EQ(tutorialManager->tutorialStep, 5);

    // A second scene started after the modules are up releases its content at once and loads nothing.
    SingletonsEditorLoader later;
    LogCapture laterLog;
    // This second editor loader was given no loader reference, yet its content is released at
    // once: it has to recognise the modules that are already up by itself.
    later.Begin();
    EXPECT_TRUE(later.loaded);
    EXPECT_EQ(laterLog.Count("Loading Singletons in Editor Mode"), 0);
}

TEST_F(ModulesTest, TheWholeSetStartsFromTheGameContentAndEveryModuleBecomesReadyInOrder) {
    // With the answer stored beforehand the ads module doesn't wait; otherwise the loop below
    // would run to its limit.
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    SingletonsWrapper& wrapper = Loader();
    ASSERT_EQ(wrapper.GetMaxModules(), 16);
    const std::vector<ISingleton*> order = {
        localizationManager.get(), gameServicesManager.get(), adManager.get(),       stageDifficultyManager.get(),
        stageCardManager.get(),    cardInstanceManager.get(), tutorialManager.get(), questManager.get(),
        nakamaManager.get(),       onlineManager.get(),       playerManager.get(),   fightSettings.get(),
        puzzleManager.get(),       bagManager.get(),          shopManager.get(),     soundManager.get()};
    ASSERT_EQ(wrapper.singletons, order);
    LogCapture log;
    wrapper.LoadAll();
    int frames = 0;
    int counted = 0;
    while (!wrapper.loaded && frames < 10000) {
        wrapper.Step();
        ++frames;
        // The count rises by one at a time and also serves as an index. At a count of 3, order[2]
        // has just finished and has to be ready, while order[3] to order[15] must not have
        // started: a module may rely on those before it, and the next one starts in a later step
        // at the earliest.
        if (wrapper.loadedModules != counted) {
            counted = wrapper.loadedModules;
            EXPECT_TRUE(order[counted - 1]->GetIsReady()) << "module " << counted;
            for (size_t later = counted; later < order.size(); ++later) {
                EXPECT_FALSE(order[later]->LoadingStarted()) << "module " << later + 1 << " started early";
            }
        }
    }
    ASSERT_TRUE(wrapper.loaded) << "held at module " << wrapper.loadedModules + 1;
    EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 0);
    // Sixteen modules that are ready right after Load take two frames each plus a last one, 2 * 16
    // + 1 = 33. Modules that load in several polls add to that, so 33 is the lower bound.
    EXPECT_GE(frames, 33);
    EXPECT_EQ(LocalizationManager::instance, localizationManager.get());
    EXPECT_EQ(PlayerManager::instance, playerManager.get());
    EXPECT_EQ(SoundManager::instance, soundManager.get());
    EXPECT_EQ(playerManager->playerStats, nullptr);  // a first start: the start screen makes the new profile
}

}  // namespace
}  // namespace arvolt
