// A new player's whole first start, played through real input with the game's own scenes: the start screen and the
// personal-ads question, the new game's intro story line by line, the fight tutorial played to its end, the result,
// the main menu with the closing words, the settings and options (speed, volumes, resolution, language) and back;
// then a second start on the same profile continues into the section the player left open. The walk runs in each
// language; each stop is shot at 1920x1080 and passes the layout check. And the time a new player needs from the
// start to the tutorial's first card on the board: the game's own time (loading, fades, typing, animations at the
// default speed) and the player's (reaction and reading), held under a minute.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "base/Random.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/SdlRenderer.h"
#include "engine/task/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fight/FightSettings.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/CardEnterHandler.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchResultDialog.h"
#include "fight/ui/TutorialFightHandler.h"
#include "fight/ui/TutorialWalk.h"
#include "menu/ui/MainScene.h"
#include "menu/ui/TutorialMenuHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "settings/ui/OptionsHandler.h"
#include "shop/ui/PersonalAdsDialog.h"
#include "splash/ui/SplashScreen.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"
#include "ui/Widgets.h"
#include "support/LayoutCheck.h"
#include "support/ModuleFixture.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt {
namespace {

using Do = test::Expect::Do;

class FirstStart : public ModuleFixture, public ::testing::WithParamInterface<int> {
protected:
    FirstStart() {
        setting.language = GetParam();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        Time::Reset();
        Random::InitState(7);
        std::filesystem::create_directories(test::ArtefactsDir());
        std::string error;
        sdl = SdlRenderer::Create({.width = 1920, .height = 1080}, error);
        EXPECT_TRUE(sdl) << error;
        // After the window, which puts itself in as the display: the headless one stands in for a monitor's modes.
        display.modes = {{1280, 720, 60}, {1920, 1080, 60}};
        display.current = {1920, 1080, 60};
        Display::Install(&display);
    }
    ~FirstStart() override {
        engine.reset();
        Display::Uninstall(&display);
        Paths::ResetOverrides();
    }

    // A run of the game over the modules of the set: the loader in the persistent scene, then the start scene. The
    // machine speaks the run's language; nothing stored chooses one on a first start.
    void Launch() {
        engine.reset();
        localizationManager->systemLanguage = setting.language;
        engine = std::make_unique<Engine>();
        engine->SetRenderer(sdl.get());
        RegisterGameScenes(engine->scenes);
        GameObject& loaderObject = engine->scenes.PersistentScene().CreateObject("Singletons");
        loaderObject.SetActive(false);
        live = &loaderObject.AddComponent<SingletonsWrapper>();
        modules.Wire(*live);
        loaderObject.SetActive(true);
        engine->scenes.LoadScene(SplashScreen::NAME);
        ui = std::make_unique<test::UiDriver>(*engine);
        ui->Frames(1);
    }

    std::string Active() const { return engine->scenes.ActiveScene().name(); }
    SplashScreen& Splash() { return *engine->scenes.ActiveScene().Find("Canvas")->GetComponent<SplashScreen>(); }
    MainScene& Menu() { return *engine->scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>(); }
    StoryOverlayHandler& Story() { return *Splash().storyOverlayHandler; }

    // The stop as it shows: clean in the layout check and kept as a picture.
    void Stop(const std::string& name) {
        SCOPED_TRACE(name);
        ui->Settle(1);
        test::ExpectCleanLayout(*engine);
        EXPECT_TRUE(sdl->SaveScreenshot(setting.File("first_start_" + name)));
    }

    bool PlayerMayMove() const {
        return fight->playerTurn && !fight->placementRunning && fight->playerDeckManager->activate &&
               !fight->playerDeckManager->lockContainerTrigger &&
               !fight->playerDeckManager->lockContainerAll->activeSelf() &&
               !fight->playerDecisionContainer->activeSelf();
    }
    Button* ShownGotIt() const {
        for (Button* button : {tutorial->gotItButtonBottom, tutorial->gotItButtonTop})
            if (button->gameObject().activeInHierarchy()) return button;
        return nullptr;
    }
    bool FieldSet(int field) const { return fight->gameFieldCards[static_cast<size_t>(field)]->IsCardSet(); }

    // What the player does at one step of the walk through, by pointer as on a screen.
    void Act(const test::Expect& e) {
        const Vec2 from = FightScene::SlotCentre(false, e.slot);
        switch (e.action) {
            case Do::GOT_IT:
                ASSERT_TRUE(ui->StepUntil([&] { return ShownGotIt() != nullptr; }, 600));
                ui->Click(*ShownGotIt());
                break;
            case Do::DRAG_BEGIN:
                ASSERT_TRUE(ui->StepUntil([&] { return PlayerMayMove(); }, 6000));
                ui->Press(from);
                for (int i = 1; i <= 3; ++i) ui->MoveTo(from + Vec2{40.0f * i, 0});
                break;
            case Do::DROP: {
                const Vec2 to = FightScene::FieldCentre(e.field);
                for (int i = 1; i <= 4; ++i) ui->MoveTo(to);
                ui->Release(to);
                ASSERT_TRUE(ui->StepUntil([&] { return FieldSet(e.field); }, 6000));
                break;
            }
            case Do::DRAG:
                ASSERT_TRUE(ui->StepUntil([&] { return PlayerMayMove(); }, 6000));
                ui->Drag(from, FightScene::FieldCentre(e.field));
                ASSERT_TRUE(ui->StepUntil([&] { return FieldSet(e.field); }, 6000));
                break;
            case Do::OPEN_DETAIL: ui->Tap(FightScene::SlotCentre(false, 2)); break;
            case Do::CLOSE_DETAIL:
                ASSERT_TRUE(ui->StepUntil([&] { return tutorial->dialogButton->gameObject().activeInHierarchy(); }, 600));
                ui->Tap(tutorial->dialogButton->gameObject());
                break;
            case Do::WAIT: break;
        }
    }

    // After the tutorial's last step: the rest of the hand onto the empty fields until the match is over.
    void PlayOut() {
        for (int turn = 0; turn < 20 && !fight->matchOver; ++turn) {
            ASSERT_TRUE(ui->StepUntil([&] { return fight->matchOver || PlayerMayMove(); }, 6000));
            if (fight->matchOver) break;
            int slot = -1, field = -1;
            for (int s = 0; s < DeckInitManager::SLOT_COUNT && slot < 0; ++s)
                if (fight->playerDeckManager->deckCardManagers[static_cast<size_t>(s)]->IsCardSet()) slot = s;
            for (int f = 0; f < FightManager::PLACEMENTS && field < 0; ++f)
                if (!FieldSet(f)) field = f;
            ASSERT_GE(slot, 0);
            ASSERT_GE(field, 0);
            ui->Drag(FightScene::SlotCentre(false, slot), FightScene::FieldCentre(field));
            ASSERT_TRUE(ui->StepUntil([&] { return FieldSet(field); }, 6000));
        }
        ASSERT_TRUE(ui->StepUntil([&] { return fight->matchOver; }, 6000));
    }

    void Pick(Dropdown& dropdown, int index) {
        ui->Tap(dropdown.gameObject());
        ASSERT_TRUE(dropdown.IsExpanded());
        GameObject* item = dropdown.ListObject()->Find("Item " + std::to_string(index));
        ASSERT_NE(item, nullptr);
        ui->Tap(*item);
        ui->Frames(1);
    }

    // The language's place in the options' language list.
    static int LanguageItem(int language) { return language == LocalizationManager::LANGUAGE_GERMAN ? 1 : 0; }

    test::ScreenshotSetting setting;  // 1920x1080, in the language of the run
    HeadlessDisplay display;
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<test::UiDriver> ui;
    SingletonsWrapper* live = nullptr;
    FightManager* fight = nullptr;
    TutorialFightHandler* tutorial = nullptr;
};

TEST_P(FirstStart, FromTheStartScreenThroughTheTutorialIntoTheMenuAndItsOptionsThenBackIntoTheStoredSection) {
    ASSERT_TRUE(sdl);
    const int language = GetParam();
    const int other = language == LocalizationManager::LANGUAGE_GERMAN ? LocalizationManager::LANGUAGE_ENGLISH
                                                                        : LocalizationManager::LANGUAGE_GERMAN;
    Launch();

    // The start screen asks the personal-ads question; the answer lets loading go on into the new game.
    PersonalAdsDialog& consent = *Splash().personalDataDialog;
    ASSERT_TRUE(ui->StepUntil([&] { return consent.shell->IsOpen(); }, 30));
    ui->Frames(60);
    Stop("question");
    ui->Click(*consent.agreeButton);
    ASSERT_TRUE(ui->StepUntil([&] { return Splash().startScreenCalled; }, 600));
    ASSERT_TRUE(playerManager->playerStats);

    // The intro story, every line typed out and continued.
    const auto lines = SplashScreen::IntroStory();
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].textJson);
        ASSERT_TRUE(ui->StepUntil([&] { return Story().nextStepButton->gameObject().activeInHierarchy(); }, 1200));
        EXPECT_EQ(Story().text->text, widgets::Localized(lines[i].textJson));
        if (i == 0) Stop("intro");
        ui->Click(*Story().nextStepButton);
    }

    // The fight tutorial, step by step as its walk through says.
    ASSERT_TRUE(ui->StepUntil([&] { return Active() == SplashScreen::FightScene; }, 600));
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::TUTORIAL);
    ASSERT_TRUE(ui->StepUntil([&] {
        GameObject* content = engine->scenes.ActiveScene().Find("Canvas/Content");
        fight = content ? content->GetComponent<FightManager>() : nullptr;
        tutorial = fight ? fight->gameObject().GetComponent<TutorialFightHandler>() : nullptr;
        return tutorial && tutorial->Running();
    }, 10));
    for (const test::Expect& e : test::Walk(2)) {
        SCOPED_TRACE("tutorial step " + std::to_string(e.step));
        ASSERT_TRUE(ui->StepUntil([&] { return tutorialManager->tutorialStep == e.step; }, 6000))
            << "stuck at step " << tutorialManager->tutorialStep;
        ui->Frames(e.step == 0 ? 340 : 70);  // the step's pauses
        if (e.step == 0) Stop("tutorial_first_card");
        if (e.step == 8) Stop("tutorial_card_detail");
        Act(e);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(ui->StepUntil(
        [&] { return tutorialManager->tutorialStep == TutorialManager::LAST_FIGHT_TUTORIAL_STEP; }, 6000));
    PlayOut();
    ASSERT_FALSE(HasFatalFailure());

    // The result, and continue into the main menu.
    auto* resultObject =
        engine->scenes.ActiveScene().Find(std::string("Canvas/Content/Dialogs/") + MatchResultDialog::NAME);
    ASSERT_NE(resultObject, nullptr);
    MatchResultDialog& result = *resultObject->GetComponent<MatchResultDialog>();
    ASSERT_TRUE(ui->StepUntil([&] {
        return result.dialogVisible && !result.animationRunning &&
               result.continueButton->gameObject().activeInHierarchy();
    }, 1800));
    ui->Frames(60);
    Stop("result");
    ui->Click(*result.continueButton);
    ASSERT_TRUE(ui->StepUntil([&] { return Active() == MainScene::NAME; }, 600));

    // The closing words of the tutorial, then the book.
    ui->Frames(60);
    StoryOverlayHandler& closing = *Menu().tutorialHandler->storyOverlayHandlerFightDone;
    ASSERT_TRUE(closing.IsOpen());
    EXPECT_TRUE(tutorialManager->IsTutorialComplete());
    const auto closingLines = TutorialMenuHandler::ClosingStory();
    for (size_t i = 0; i < closingLines.size(); ++i) {
        SCOPED_TRACE(closingLines[i].textJson);
        ASSERT_TRUE(ui->StepUntil([&] { return closing.nextStepButton->gameObject().activeInHierarchy(); }, 1200));
        EXPECT_EQ(closing.text->text, widgets::Localized(closingLines[i].textJson));
        if (i == 0) Stop("closing_words");
        ui->Click(*closing.nextStepButton);
    }
    ASSERT_TRUE(ui->StepUntil([&] { return !closing.gameObject().activeSelf(); }, 300));
    EXPECT_FALSE(closing.IsOpen());
    // The pointer rests where the story's continue button was, over the settings button it would keep raised.
    ui->MoveTo({CANVAS_WIDTH / 2, 40});
    Stop("main_menu");

    // The settings by their button, the options from there.
    GameObject* settingsButton =
        engine->scenes.ActiveScene().Find("Canvas/Book/ContentContainer/Right/MainMenuRight/SettingsButton");
    ASSERT_NE(settingsButton, nullptr);
    ui->Click(*settingsButton->GetComponent<Button>());
    ui->Frames(50);
    MainSettingsDialogHandler& settings = *Menu().settingsDialog;
    ASSERT_TRUE(settings.shell->IsOpen());
    Stop("settings");
    ui->Click(*settings.optionButton);
    ui->Frames(50);
    OptionsHandler& options = *settings.optionsDialog;
    ASSERT_TRUE(options.IsOpen());
    Stop("options");

    ui->Click(*options.speedTabs->tabs[3]);
    EXPECT_EQ(fightSettings->currentAnimationSpeed, FightSettings::AnimationSpeed::FAST);
    GameObject& musicRow = *options.musicSlider->gameObject().parent();
    ui->Click(*musicRow.Find("Up")->GetComponent<Button>());
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SoundManager::MUSIC_OPTION, 0), -10);
    GameObject& effectsRow = *options.soundFxSlider->gameObject().parent();
    ui->Click(*effectsRow.Find("Down")->GetComponent<Button>());
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SoundManager::SOUND_FX_OPTION, 0), -5);
    Pick(*options.resolutionDropdown, 0);
    EXPECT_EQ(display.current.width, 1280);
    EXPECT_EQ(Prefs::GetInt(OptionsHandler::SELECTED_RESOLUTION_WIDTH), 1280);
    ui->Frames(30);
    Stop("options_changed");

    // Another language rebuilds the menu in it; the options close with it.
    EXPECT_EQ(localizationManager->GetCurrentLanguage(), language);
    const std::string title = Menu().bookTitle->text;
    MainScene* before = &Menu();
    Pick(*options.languageDropdown, LanguageItem(other));
    ui->Frames(30);
    ASSERT_NE(&Menu(), before);
    EXPECT_EQ(localizationManager->GetCurrentLanguage(), other);
    EXPECT_EQ(Menu().bookTitle->text, other == LocalizationManager::LANGUAGE_GERMAN ? "Hauptmenü" : "Main Menu");
    EXPECT_NE(Menu().bookTitle->text, title);
    EXPECT_FALSE(Menu().settingsDialog->optionsDialog->IsOpen());

    // Back to the first language by the options once more, then out by Escape, and into the shop, left open.
    ui->Escape();
    ui->Frames(50);
    ASSERT_TRUE(Menu().settingsDialog->shell->IsOpen());
    ui->Click(*Menu().settingsDialog->optionButton);
    ui->Frames(50);
    ASSERT_TRUE(Menu().settingsDialog->optionsDialog->IsOpen());
    Pick(*Menu().settingsDialog->optionsDialog->languageDropdown, LanguageItem(language));
    ui->Frames(30);
    EXPECT_EQ(localizationManager->GetCurrentLanguage(), language);
    EXPECT_EQ(Menu().bookTitle->text, title);
    EXPECT_FALSE(Menu().settingsDialog->optionsDialog->IsOpen());
    EXPECT_FALSE(Menu().settingsDialog->shell->IsOpen());
    GameObject* shopButton =
        engine->scenes.ActiveScene().Find("Canvas/Book/ContentContainer/Right/MainMenuRight/ShopButton");
    ASSERT_NE(shopButton, nullptr);
    ui->Click(*shopButton->GetComponent<Button>());
    ui->Frames(30);
    EXPECT_EQ(Menu().currentMenu, MainScene::MainButton::SHOP);
    EXPECT_EQ(Prefs::GetString(MainScene::PREF_CURRENT_MENU), "SHOP");
    Stop("shop");
    const int money = playerManager->playerStats->money;

    // A second start on the same profile: no question, no new game. Leaving the game stored the main page as the
    // section to open, so the stored game continues there.
    engine.reset();
    Restart();
    SingletonsWrapper::instance = nullptr;
    Launch();
    ASSERT_TRUE(ui->StepUntil([&] { return Splash().startScreenCalled; }, 600));
    EXPECT_FALSE(Splash().personalDataDialogOpened);
    ASSERT_TRUE(ui->StepUntil([&] { return Active() == MainScene::NAME; }, 600));
    ui->Frames(60);
    EXPECT_TRUE(tutorialManager->IsTutorialComplete());
    EXPECT_EQ(Menu().currentMenu, MainScene::MainButton::MAIN);
    EXPECT_TRUE(Menu().mainMenuLeft->activeInHierarchy());
    EXPECT_EQ(Prefs::GetInt(OptionsHandler::SELECTED_RESOLUTION_WIDTH), 1280);
    EXPECT_EQ(fightSettings->currentAnimationSpeed, FightSettings::AnimationSpeed::FAST);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SoundManager::MUSIC_OPTION, 0), -10);
    EXPECT_FALSE(Menu().tutorialHandler->storyOverlayHandlerFightDone->IsOpen());
    EXPECT_FALSE(Menu().tutorialHandler->fightTutorialCancel->IsOpen());
    EXPECT_EQ(playerManager->playerStats->money, money);
    EXPECT_EQ(localizationManager->GetCurrentLanguage(), language);
    Stop("second_start");
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, FirstStart,
                         ::testing::Values(LocalizationManager::LANGUAGE_ENGLISH, LocalizationManager::LANGUAGE_GERMAN),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == LocalizationManager::LANGUAGE_GERMAN ? "German" : "English";
                         });

}  // namespace
}  // namespace arvolt
