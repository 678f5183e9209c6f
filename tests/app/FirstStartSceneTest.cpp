// A new player's whole first start, played through real input with the game's own scenes: the start screen and the
// personal-ads question, the new game's intro story line by line, the fight tutorial played to its end, the result,
// the main menu with the closing words, the settings and options (speed, volumes, resolution, language) and back;
// then a second start on the same profile continues into the section the player left open. The walk runs in each
// language; each stop is shot at 1920x1080 and passes the layout check. And the time a new player needs from the
// start to the tutorial's first card on the board: the game's own time (loading, fades, typing, animations at the
// default speed) and the player's (reaction and reading), held under a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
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

// What a new player spends on the way to the first card: the game's own time, as the frames it runs (loading,
// fades, typing, the tutorial's pauses and animations at the default speed, with each control used in the frame
// it is ready), plus the player's own: a reaction for every click, key or drag, and the reading of each text shown.
// A text is read at an adult's average pace while the game shows it (a story line as it types), so only what is
// left to read once its control is ready adds to the game's time. The privacy question is skimmed for its gist
// before the answer; a player who reads it word for word is counted too, and told, but not held to the minute.
struct PlayerTime {
    static constexpr double SECONDS_PER_ACTION = 1.5;  // to find the control and click, press or drag it
    static constexpr double READING_WPM = 240;         // words a minute, the average of adults reading new text
    static constexpr double SKIMMING_WPM = 700;        // words a minute, skimming for the gist
    static constexpr double LIMIT = 60;                // seconds from the start to the first card placed

    int actions = 0;
    int words = 0;
    int texts = 0;
    double gameSeconds = 0;
    double leftToRead = 0;        // reading after the texts' controls were ready
    double leftToReadFully = 0;   // the same with the privacy question read word for word

    static int Words(const std::string& text) {
        std::istringstream in(text);
        int count = 0;
        for (std::string word; in >> word;)
            if (std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isalnum(c) || c >= 0x80; }))
                ++count;
        return count;
    }
    // A text shown for shownSeconds before its control was ready, read at wpm (or, fully, at the reading pace).
    void Read(const std::string& text, double shownSeconds, double wpm = READING_WPM) {
        const int n = Words(text);
        words += n;
        ++texts;
        leftToRead += std::max(0.0, n * 60 / wpm - shownSeconds);
        leftToReadFully += std::max(0.0, n * 60 / READING_WPM - shownSeconds);
    }
    double Total() const { return gameSeconds + actions * SECONDS_PER_ACTION + leftToRead; }
    double TotalReadingEverything() const { return gameSeconds + actions * SECONDS_PER_ACTION + leftToReadFully; }
};

TEST_P(FirstStart, AFreshStartReachesTheTutorialsFirstCardOnTheBoardWithinAMinute) {
    ASSERT_TRUE(sdl);
    PlayerTime player;
    Launch();
    const double start = Time::unscaledTime;
    double shownAt = 0;
    auto shownFor = [&] { return Time::unscaledTime - shownAt; };

    // The personal-ads question, answered once the panel has grown: before, its buttons are too small to be hit.
    PersonalAdsDialog& consent = *Splash().personalDataDialog;
    ASSERT_TRUE(ui->StepUntil([&] { return consent.shell->IsOpen(); }, 600));
    shownAt = Time::unscaledTime;
    ASSERT_TRUE(ui->StepUntil([&] { return consent.shell->panel->transform.localScale().x > 0.99f; }, 600));
    player.Read(consent.title->text + " " + consent.privacyDescription->text, shownFor(), PlayerTime::SKIMMING_WPM);
    ui->Click(*consent.agreeButton);
    ++player.actions;
    ASSERT_TRUE(ui->StepUntil([&] { return Splash().startScreenCalled; }, 600));

    // The intro, each line read as it types and continued once its button shows.
    const auto lines = SplashScreen::IntroStory();
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(ui->StepUntil([&] { return Story().text->gameObject().activeInHierarchy(); }, 600));
        shownAt = Time::unscaledTime;
        ASSERT_TRUE(ui->StepUntil([&] { return Story().nextStepButton->gameObject().activeInHierarchy(); }, 1200));
        EXPECT_EQ(Story().text->text, widgets::Localized(lines[i].textJson));
        player.Read(Story().text->text, shownFor());
        ui->Click(*Story().nextStepButton);
        ++player.actions;
    }

    // The match scene after its fades, and the tutorial's first steps: the welcome, the wall lifted and dropped.
    ASSERT_TRUE(ui->StepUntil([&] { return Active() == SplashScreen::FightScene; }, 600));
    ASSERT_TRUE(ui->StepUntil([&] {
        GameObject* content = engine->scenes.ActiveScene().Find("Canvas/Content");
        fight = content ? content->GetComponent<FightManager>() : nullptr;
        tutorial = fight ? fight->gameObject().GetComponent<TutorialFightHandler>() : nullptr;
        return tutorial && tutorial->Running();
    }, 600));
    auto boxText = [&]() -> Text* {
        for (Text* text : {tutorial->descriptionBottom, tutorial->descriptionBottomWithoutButton,
                           tutorial->descriptionTop, tutorial->descriptionTopWithoutButton})
            if (text->gameObject().activeInHierarchy() && !text->text.empty()) return text;
        return nullptr;
    };
    auto boxOfStep = [&](int step) {
        return ui->StepUntil([&] { return tutorialManager->tutorialStep == step && boxText() != nullptr; }, 1200);
    };
    const std::vector<test::Expect> walk = test::Walk(2);
    ASSERT_EQ(walk[0].action, Do::GOT_IT);
    ASSERT_EQ(walk[1].action, Do::DRAG_BEGIN);
    ASSERT_EQ(walk[2].action, Do::DROP);

    ASSERT_TRUE(boxOfStep(0));
    shownAt = Time::unscaledTime;
    ASSERT_TRUE(ui->StepUntil([&] { return ShownGotIt() != nullptr; }, 1200));
    player.Read(boxText()->text, shownFor());
    ui->Click(*ShownGotIt());
    ++player.actions;

    ASSERT_TRUE(boxOfStep(1));
    shownAt = Time::unscaledTime;
    ASSERT_TRUE(ui->StepUntil([&] { return PlayerMayMove(); }, 1200));
    player.Read(boxText()->text, shownFor());
    const Vec2 from = FightScene::SlotCentre(false, walk[1].slot);
    ui->Press(from);
    for (int i = 1; i <= 3; ++i) ui->MoveTo(from + Vec2{40.0f * i, 0});
    ASSERT_TRUE(boxOfStep(2));
    player.Read(boxText()->text, 0);  // read while the card is held
    ++player.actions;                 // lift, carry and drop are one drag
    const Vec2 to = FightScene::FieldCentre(walk[2].field);
    for (int i = 1; i <= 4; ++i) ui->MoveTo(to);
    ui->Release(to);
    ASSERT_TRUE(ui->StepUntil([&] { return FieldSet(walk[2].field); }, 600));
    player.gameSeconds = Time::unscaledTime - start;

    std::ostringstream figure;
    figure << std::fixed << std::setprecision(1) << player.Total() << " s = " << player.gameSeconds
           << " s of the game + " << player.actions << " actions x " << PlayerTime::SECONDS_PER_ACTION << " s + "
           << player.leftToRead << " s left to read of " << player.words << " words in " << player.texts
           << " texts; " << player.TotalReadingEverything() << " s reading the privacy question word for word";
    RecordProperty("first_card_seconds", figure.str());
    std::cout << "first card after " << figure.str() << "\n";
    EXPECT_EQ(player.actions, 8);  // the answer, five lines, the welcome and the drag
    EXPECT_EQ(player.texts, 9);
    EXPECT_LT(player.Total(), PlayerTime::LIMIT) << figure.str();
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, FirstStart,
                         ::testing::Values(LocalizationManager::LANGUAGE_ENGLISH, LocalizationManager::LANGUAGE_GERMAN),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == LocalizationManager::LANGUAGE_GERMAN ? "German" : "English";
                         });

}  // namespace
}  // namespace arvolt
