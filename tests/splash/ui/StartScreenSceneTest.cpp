// The start screen played as a player does: the first start with the personal-ads question, the new game with its
// intro story into the fight tutorial or (cancelled) into the main menu, a later start continuing into the main
// menu, a module that cannot load, and the fade before the next scene shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "base/Log.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/task/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fight/ui/TutorialFightHandler.h"
#include "shell/LoadErrorDialog.h"
#include "shop/ui/PersonalAdsDialog.h"
#include "splash/ui/SplashScreen.h"
#include "ui/DialogShell.h"
#include "ui/Widgets.h"
#include "support/LayoutCheck.h"
#include "support/ModuleFixture.h"
#include "support/SceneShots.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt {
namespace {

constexpr int FADE_FRAMES = 132;  // 2 s of fade and 0.2 s of pause at 60 frames a second

// The modules, the app's scenes and a small stand-in for the main menu, whose own scene is not part of this test.
class StartScreen : public ModuleFixture {
protected:
    StartScreen() {
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        Time::Reset();
    }
    ~StartScreen() override {
        engine.reset();
        Paths::ResetOverrides();
    }

    // A new run of the game over the modules of the set: the loader in the persistent scene, then the start scene.
    SplashScreen& Launch(Renderer* renderer = nullptr) {
        engine = std::make_unique<Engine>();
        engine->SetRenderer(renderer ? renderer : &nullRenderer);
        RegisterGameScenes(engine->scenes);
        engine->scenes.Register("MainScene", [this](Scene& scene) {
            ++menuBuilds;
            scene.CreateObject("MenuStandIn");
        });
        GameObject& loaderObject = engine->scenes.PersistentScene().CreateObject("Singletons");
        loaderObject.SetActive(false);
        live = &loaderObject.AddComponent<SingletonsWrapper>();
        modules.Wire(*live);
        loaderObject.SetActive(true);
        engine->scenes.LoadScene(SplashScreen::NAME);
        ui = std::make_unique<test::UiDriver>(*engine, renderer != nullptr);
        ui->Frames(1);
        return Splash();
    }

    SplashScreen& Splash() {
        return *engine->scenes.ActiveScene().Find("Canvas")->GetComponent<SplashScreen>();
    }
    std::string Active() const { return engine->scenes.ActiveScene().name(); }
    StoryOverlayHandler& Story() { return *Splash().storyOverlayHandler; }

    // Waits until the story shows its buttons after typing a line.
    bool WaitForLine() {
        return ui->StepUntil([&] { return Story().nextStepButton->gameObject().activeInHierarchy(); }, 1200);
    }

    // A profile made and stored by an earlier run, so this start finds it.
    void StoreProfileOfAnEarlierRun() {
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        ASSERT_GT(LoadAll(), 0);
        playerManager->SaveNewPlayerStats();
        ASSERT_TRUE(playerManager->playerStats);
        Restart();
        SingletonsWrapper::instance = nullptr;
    }

    NullRenderer nullRenderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<test::UiDriver> ui;
    SingletonsWrapper* live = nullptr;
    int menuBuilds = 0;
};

TEST_F(StartScreen, TheFirstStartAsksForConsentThenTellsTheIntroAndStartsTheFightTutorial) {
    LogCapture log;
    Prefs::SetString(SingletonsWrapper::PREF_CURRENT_MENU, "SHOP");
    SplashScreen& splash = Launch();
    PersonalAdsDialog& consent = *splash.personalDataDialog;

    // Right after the first loader step the question opens, and loading waits at the ad module until it is answered.
    ASSERT_TRUE(ui->StepUntil([&] { return consent.shell->IsOpen(); }, 3));
    EXPECT_LE(live->loadedModules, 1);  // the texts are hardly in
    ui->Seconds(2);
    EXPECT_TRUE(consent.shell->IsOpen());
    EXPECT_EQ(consent.title->text, widgets::Localized("personal_ads_title"));
    EXPECT_EQ(live->loadedModules, 2);
    EXPECT_FLOAT_EQ(splash.progress->value(), 2);
    EXPECT_FLOAT_EQ(splash.progress->maxValue, 16);
    EXPECT_FALSE(live->loaded);

    ui->Click(*consent.agreeButton);
    EXPECT_TRUE(log.Contains("Show personal ads: True"));
    ASSERT_TRUE(ui->StepUntil([&] { return splash.startScreenCalled; }, 600));
    EXPECT_FLOAT_EQ(splash.progress->value(), 16);

    // The new game: signed out, every preference gone (the answer too), a new profile with its daily quests.
    EXPECT_EQ(log.Count("Logout: no session to end"), 1);
    EXPECT_FALSE(Prefs::HasKey(AdManager::PREF_PERSONAL_ADS_ASKED));
    EXPECT_FALSE(Prefs::HasKey(AdManager::PREF_NO_PERSONAL_ADS));
    EXPECT_FALSE(Prefs::HasKey(SingletonsWrapper::PREF_CURRENT_MENU));
    ASSERT_TRUE(playerManager->playerStats);
    EXPECT_FALSE(playerManager->playerStats->dailyQuests.empty());

    // The intro, line by line, each typed out before continue shows; the question is not asked again.
    const auto lines = SplashScreen::IntroStory();
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].textJson);
        ASSERT_TRUE(WaitForLine());
        EXPECT_EQ(Story().text->text, widgets::Localized(lines[i].textJson));
        EXPECT_EQ(Story().speakerName->text, widgets::Localized(lines[i].speakerNameJson));
        GameObject* talking = lines[i].speakerLeftTalking ? Story().speakerLeft : Story().speakerRight;
        EXPECT_TRUE(talking->activeInHierarchy());
        EXPECT_TRUE(Story().lastStepButton->gameObject().activeInHierarchy());
        ui->Click(*Story().nextStepButton);
        EXPECT_FALSE(Story().nextStepButton->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(consent.shell->IsOpen(), false);

    // Finished: the tutorial runs, and after the fades the match scene shows with the tutorial's first text.
    ASSERT_TRUE(ui->StepUntil([&] { return Active() == SplashScreen::FightScene; }, 600));
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::TUTORIAL);
    EXPECT_FALSE(tutorialManager->IsTutorialComplete());
    EXPECT_EQ(tutorialManager->tutorialStep, 0);
    TutorialFightHandler* tutorial = nullptr;
    for (const auto& root : engine->scenes.ActiveScene().Roots()) {
        if (!tutorial) tutorial = root->GetComponentInChildren<TutorialFightHandler>();
    }
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(ui->StepUntil([&] { return tutorial->descriptionContainerBottom->activeInHierarchy(); }, 900));
    EXPECT_EQ(menuBuilds, 0);
}

TEST_F(StartScreen, CancellingTheIntroLeadsIntoTheMainMenuWithTheTutorialPlayed) {
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    SplashScreen& splash = Launch();
    ASSERT_TRUE(WaitForLine());
    // A start with the question answered never shows it.
    EXPECT_FALSE(splash.personalDataDialogOpened);
    EXPECT_FALSE(splash.personalDataDialog->shell->IsOpen());

    ui->Click(*Story().lastStepButton);
    ASSERT_TRUE(ui->StepUntil([&] { return Active() == "MainScene"; }, 600));
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_TRUE(tutorialManager->IsTutorialComplete());
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::EASY);
}

TEST_F(StartScreen, EscapeCancelsTheIntroOnceALineIsTyped) {
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    Launch();
    ASSERT_TRUE(ui->StepUntil([&] { return Story().isTalking; }, 600));
    ui->Escape();  // while typing, Escape is held and nothing happens
    EXPECT_TRUE(Story().IsOpen());
    ASSERT_TRUE(WaitForLine());
    ui->Escape();
    EXPECT_FALSE(Story().IsOpen());
    ASSERT_TRUE(ui->StepUntil([&] { return Active() == "MainScene"; }, 600));
    EXPECT_TRUE(tutorialManager->IsTutorialComplete());
}

TEST_F(StartScreen, ALaterStartWithAProfileContinuesIntoTheMainMenu) {
    StoreProfileOfAnEarlierRun();
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    Prefs::SetInt(TutorialManager::PREF_TUTORIAL_PLAYED, 1);
    LogCapture log;
    SplashScreen& splash = Launch();
    ASSERT_TRUE(ui->StepUntil([&] { return splash.startScreenCalled; }, 600));
    ASSERT_TRUE(ui->StepUntil([&] { return Active() == "MainScene"; }, 600));
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(log.Count("Logout"), 0);  // no new game
    EXPECT_EQ(Prefs::GetInt(TutorialManager::PREF_TUTORIAL_PLAYED), 1);
    EXPECT_EQ(Prefs::GetInt(AdManager::PREF_PERSONAL_ADS_ASKED), 1);
}

// The next scene is ready long before, yet shows only after the 2 s fade and the 0.2 s pause.
TEST_F(StartScreen, TheNextSceneShowsOnlyAfterTheFadeAndThePause) {
    StoreProfileOfAnEarlierRun();
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    SplashScreen& splash = Launch();
    ASSERT_TRUE(ui->StepUntil([&] { return splash.startScreenCalled; }, 600));
    CanvasGroup& fade = *splash.fadeAwayContainer;
    int frames = 0;
    float alphaAtOneSecond = -1;
    while (Active() == SplashScreen::NAME && frames < 400) {
        ui->Frames(1);
        ++frames;
        if (frames == 60) alphaAtOneSecond = fade.alpha;
        if (frames == 120) {
            EXPECT_FLOAT_EQ(fade.alpha, 0);  // the fade is over, the pause is not
            EXPECT_EQ(menuBuilds, 1);        // built in the background, held back
        }
    }
    EXPECT_EQ(Active(), "MainScene");
    // The ease-in circular curve has barely begun at half time.
    EXPECT_GT(alphaAtOneSecond, 0.8f);
    EXPECT_LT(alphaAtOneSecond, 1);
    EXPECT_GE(frames, FADE_FRAMES);
    EXPECT_LE(frames, FADE_FRAMES + 3);
}

TEST_F(StartScreen, AModuleThatCannotLoadShowsItsErrorAndQuits) {
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    cardInstanceManager->cardDataPath = dataFolder / "no-cards.json";
    SplashScreen& splash = Launch();
    ASSERT_TRUE(ui->StepUntil([&] { return splash.errorDialog != nullptr; }, 600));
    ui->Frames(30);
    EXPECT_TRUE(live->Failed());
    EXPECT_NE(splash.errorDialog->message->text.find("no-cards.json"), std::string::npos);
    EXPECT_EQ(splash.errorDialog->title->text, widgets::Localized(LoadErrorDialog::TITLE_KEY));
    EXPECT_FALSE(splash.loadingSpinner->activeInHierarchy());
    EXPECT_FALSE(splash.startScreenCalled);
    EXPECT_EQ(Active(), SplashScreen::NAME);
    EXPECT_FALSE(engine->QuitRequested());
    ui->Click(*splash.errorDialog->quitButton);
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(StartScreen, TheQuitButtonQuits) {
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    SplashScreen& splash = Launch();
    ui->Frames(5);
    ui->Click(*splash.quitButton);
    EXPECT_TRUE(engine->QuitRequested());
}

// The loading with the question, and a line of the intro, in every screenshot setting and the small windows.
TEST_F(StartScreen, TheScreensPassTheLayoutCheck) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        // Each setting is a first start: no stored profile, no preferences.
        engine.reset();
        Restart();
        SingletonsWrapper::instance = nullptr;
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        Prefs::DeleteAll();
        Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, setting.language);
        SplashScreen& splash = Launch(&sdl);
        ui->Settle(90);
        ASSERT_TRUE(splash.personalDataDialog->shell->IsOpen());
        test::ExpectCleanLayout(*engine);
        test::ExpectLegibleTexts(*engine, setting);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("start_screen_question")));

        ui->Click(*splash.personalDataDialog->agreeButton);
        ASSERT_TRUE(WaitForLine());
        ui->Settle(1);
        EXPECT_EQ(Story().text->text, widgets::Localized("story_intro_0"));
        test::ExpectCleanLayout(*engine);
        test::ExpectLegibleTexts(*engine, setting);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("start_screen_intro")));

        // The farmhand answers from the right.
        for (int line = 0; line < 2; ++line) {
            ui->Click(*Story().nextStepButton);
            ASSERT_TRUE(WaitForLine());
        }
        ui->Settle(1);
        EXPECT_TRUE(Story().speakerRight->activeInHierarchy());
        test::ExpectCleanLayout(*engine);
        test::ExpectLegibleTexts(*engine, setting);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("start_screen_intro_answer")));
        engine.reset();
    }, test::EVERY_WINDOW_SETTING);
}

// A run whose scenes lack the main menu keeps the start screen (and says why) instead of fading to nothing.
TEST_F(StartScreen, WithoutAMainMenuTheScreenStays) {
    StoreProfileOfAnEarlierRun();
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    LogCapture log;
    engine = std::make_unique<Engine>();
    engine->SetRenderer(&nullRenderer);
    SplashScreen::Register(engine->scenes);
    GameObject& loaderObject = engine->scenes.PersistentScene().CreateObject("Singletons");
    loaderObject.SetActive(false);
    live = &loaderObject.AddComponent<SingletonsWrapper>();
    modules.Wire(*live);
    loaderObject.SetActive(true);
    engine->scenes.LoadScene(SplashScreen::NAME);
    ui = std::make_unique<test::UiDriver>(*engine);
    ui->Frames(1);
    ASSERT_TRUE(ui->StepUntil([&] { return Splash().startScreenCalled; }, 600));
    ui->Seconds(3);
    EXPECT_EQ(Active(), SplashScreen::NAME);
    EXPECT_FLOAT_EQ(Splash().fadeAwayContainer->alpha, 1);
    EXPECT_EQ(log.Count("SplashScreen: cannot open MainScene"), 1);
}

}  // namespace
}  // namespace arvolt
