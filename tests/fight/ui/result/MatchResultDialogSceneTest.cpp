/*
 * Drives the result dialog through a running engine with simulated frames and clicks, and checks
 * what a player would see: the grow-in, the coin count, the reward video, the restart and continue
 * buttons, the view of the board and the leaderboard change. SetUpDialog only displays amounts
 * that were booked before, while ShowMatchEnd books and displays in one call. The tests advance
 * time step by step and look at the dialog's parts between the steps, so many checks depend on how
 * much time has passed since set-up. The last test draws the same scene with the SDL renderer and
 * saves screenshots.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/MatchResultDialog.h"
#include "shell/DialogBackgroundManager.h"
#include "shop/HouseAdOverlay.h"
#include "support/LayoutCheck.h"
#include "support/ModuleFixture.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/UiNavigator.h"

namespace arvolt {
namespace {

constexpr float STEP = test::UiDriver::STEP;
using Result = MatchResultDialog::FightResult;

// The dialog over a stand-in of the match board, as the match scene shows it.
void BuildResultScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.SetAnchors({0, 0}, {0, 0});
    canvas.transform.SetPivot({0, 0});
    canvas.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
    canvas.AddComponent<Image>("fight_background");
    GameObject& board = DialogBackgroundManager::Place(canvas, "Board", {560, 140, 800, 800});
    board.AddComponent<Image>("board_frame");
    // Lays out 4 x 4 fields, with the column from field % 4 and the row from field / 4. Field 5 is
    // column 1, row 1, and so sits at 40 + 182 = 222 in both directions. The pitch of 182 leaves a
    // gap of 6 between fields of 176. Fields 0, 3, 6 and so on show a card, the others an empty
    // field.
    for (int field = 0; field < 16; ++field) {
        GameObject& f = DialogBackgroundManager::Place(board, "Field " + std::to_string(field),
                                                       {40.0f + field % 4 * 182, 40.0f + field / 4 * 182, 176, 176});
        f.AddComponent<Image>(field % 3 == 0 ? "card_" + std::to_string(field + 3) : "board_field");
    }
    // Built after the board so that the dialog lies above it; the show-board test relies on the
    // dim catching presses over the fields.
    MatchResultDialog::Build(canvas);
}

// Loads the modules, registers three scenes and opens "ResultTest" with a dialog that is not yet
// set up. "FightScene" builds the same content, so Dialog() also works after a restart.
// "MainScene" stays empty and is just counted, so Dialog() must not be called once it is active.
class ResultDialogScreen : public ModuleFixture {
protected:
    ResultDialogScreen() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        UseFixtureContent();
        EXPECT_TRUE(LoadModule(*localizationManager));
        EXPECT_TRUE(LoadModule(*cardInstanceManager));
        EXPECT_TRUE(LoadModule(*questManager));
        EXPECT_TRUE(LoadModule(*playerManager, 3));
        playerManager->SaveNewPlayerStats();
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        EXPECT_TRUE(LoadModule(*adManager));
        engine.SetRenderer(&renderer);
        engine.scenes.Register("ResultTest", &BuildResultScene);
        engine.scenes.Register("FightScene", [this](Scene& s) {
            ++fightSceneBuilds;
            BuildResultScene(s);
        });
        engine.scenes.Register("MainScene", [this](Scene&) { ++mainSceneBuilds; });
        engine.scenes.LoadScene("ResultTest");
        Frames(2);
    }
    // The path override is shared state that outlives the test, so it is taken back here for the
    // tests that follow.
    ~ResultDialogScreen() override { Paths::ResetOverrides(); }

    // Looks the dialog up afresh on each call, because loading a scene replaces it. A reference
    // kept across LoadScene would point into the old scene. The result of Find is used unchecked,
    // so the active scene must contain the dialog.
    MatchResultDialog& Dialog() {
        return *engine.scenes.ActiveScene().Find(std::string("Canvas/") + MatchResultDialog::NAME)
                    ->GetComponent<MatchResultDialog>();
    }
    GameObject& Panel() { return *Dialog().dialog; }
    void Frames(int n) { ui.Frames(n); }
    void Seconds(float s) { ui.Seconds(s); }
    void Click(Button& button) { ui.Click(button); }
    int Money() { return playerManager->playerStats->money; }

    // The order matters: the engine gets a pointer to the renderer, and the driver is built on the
    // engine. Members are destroyed in reverse, so the driver goes first and the renderer last.
    NullRenderer renderer;
    Engine engine;
    test::UiDriver ui{engine, true};
    int fightSceneBuilds = 0;
    int mainSceneBuilds = 0;
};

TEST_F(ResultDialogScreen, TheDialogGrowsInWithAnEaseOutQuintInThreeQuartersOfASecond) {
    Dialog().SetUpDialog(Result::DRAW, -1, -1, false, 8, 8);
    EXPECT_TRUE(Dialog().dialogBackgroundManager->dialogContainer->activeInHierarchy());
    EXPECT_EQ(Panel().transform.localScale().x, 0);
    // This frame and the 0.375 s less one step add up to exactly 0.375 s, half of the 0.75 s
    // animation.
    Frames(1);
    Seconds(0.375f - STEP);
    // Half the time: 1 - 0.5^5 of the way.
    EXPECT_NEAR(Panel().transform.localScale().x, 0.96875f, 0.01f);
    Seconds(0.375f);
    EXPECT_FLOAT_EQ(Panel().transform.localScale().x, 1);
    EXPECT_FLOAT_EQ(Panel().transform.localScale().y, 1);
}

TEST_F(ResultDialogScreen, AVictoryCountsTheWonCoinsIntoTheBalanceOneAtATime) {
    const int before = Money();
    // The dialog does not book this money itself. It takes the 145 off the current balance to get
    // the number its count starts from, which is why the balance text below shows the value from
    // before the booking.
    playerManager->IncreaseMoney(145);  // booked before the dialog opens
    Dialog().SetUpDialog(Result::VICTORY, 145, 150, false, 6, 10);
    EXPECT_EQ(Dialog().resultText->text, "Victory!");
    EXPECT_EQ(Dialog().resultIcon->sprite, "result_victory");
    EXPECT_TRUE(Dialog().resultGlow->activeSelf());
    EXPECT_TRUE(Dialog().colon->gameObject().activeSelf());
    EXPECT_FALSE(Dialog().restartButton->gameObject().activeSelf());
    EXPECT_TRUE(Dialog().adContainer->activeSelf());
    EXPECT_EQ(Dialog().rewardMoneyText->text, "+150");
    EXPECT_EQ(Dialog().watchAdText->text, "Watch a video");
    EXPECT_EQ(Dialog().continueText->text, "Continue");
    EXPECT_EQ(Dialog().extraMoneyText->text, "+145");
    EXPECT_EQ(Dialog().currentPlayerMoneyText->text, std::to_string(before));
    // Half a second is enough for the points to have grown in, yet too early for the coins. The
    // next half second completes the one-second wait, and the count starts.
    Seconds(0.5f);
    EXPECT_EQ(Dialog().enemyPoints->text, "6");
    EXPECT_EQ(Dialog().playerPoints->text, "10");
    EXPECT_FLOAT_EQ(Dialog().playerPoints->transform().localScale().x, 1);
    EXPECT_FALSE(Dialog().animationRunning);  // the count waits a second first
    Seconds(0.5f);
    EXPECT_TRUE(Dialog().animationRunning);
    EXPECT_TRUE(Dialog().extramoneyContainer->activeSelf());
    // One coin per 0.01 s: at 60 frames a second, one coin each frame.
    const int start = std::stoi(Dialog().currentPlayerMoneyText->text);
    Frames(30);
    const int counted = std::stoi(Dialog().currentPlayerMoneyText->text) - before;
    EXPECT_EQ(counted - (start - before), 30);
    EXPECT_EQ(Dialog().extraMoneyText->text, "+" + std::to_string(145 - counted));
    // The coin rises towards the balance again and again, in its own column: never over the points.
    EXPECT_LT(Dialog().animationCoin->transform.anchoredPosition().y, Dialog().initPostion.y);
    const RectF enemyPoints = Dialog().enemyPoints->gameObject().transform.WorldBounds();
    const RectF playerPoints = Dialog().playerPoints->gameObject().transform.WorldBounds();
    const RectF balanceCoin = Dialog().moneyContainer->Find("BalanceCoin")->transform.WorldBounds();
    // At least 30 of the 145 coins are counted by now, so at one coin a frame the rest fits into
    // 120 frames. The limit also ends the loop if the animation never stops.
    for (int frame = 0; frame < 120 && Dialog().animationRunning; ++frame) {
        const RectF coin = Dialog().animationCoin->transform.WorldBounds();
        EXPECT_FALSE(test::layout_check::Overlap(coin, enemyPoints)) << "frame " << frame;
        EXPECT_FALSE(test::layout_check::Overlap(coin, playerPoints)) << "frame " << frame;
        EXPECT_NEAR(coin.Center().x, balanceCoin.Center().x, 1);  // straight up to the balance's coin
        Frames(1);
    }
    Seconds(3);
    EXPECT_FALSE(Dialog().animationRunning);
    EXPECT_EQ(Dialog().currentPlayerMoneyText->text, std::to_string(before + 145));
    EXPECT_EQ(Dialog().extraMoneyText->text, "");  // counted out: no "+0" left
    EXPECT_FALSE(Dialog().extramoneyContainer->activeSelf());
    EXPECT_EQ(Money(), before + 145);
}

TEST_F(ResultDialogScreen, TheVideoStopsTheCountAndItsRewardIsBookedOnceFromTheBalanceAtSetUp) {
    playerManager->IncreaseMoney(145);
    const int balance = Money();
    Dialog().SetUpDialog(Result::VICTORY, 145, 150, false, 6, 10);
    // The count starts one second after set-up and needs 145 frames, about 2.4 s, so at 1.5 s it
    // is in the middle. The test depends on this, hence the ASSERT.
    Seconds(1.5f);
    ASSERT_TRUE(Dialog().animationRunning);
    Click(*Dialog().adButton);
    const std::string stoppedAt = Dialog().currentPlayerMoneyText->text;
    GameObject* overlay = engine.scenes.ActiveScene().Find(HouseAdOverlay::NAME);
    ASSERT_NE(overlay, nullptr);
    Seconds(1);
    EXPECT_EQ(Dialog().currentPlayerMoneyText->text, stoppedAt);  // the count stopped where it was
    // Steps until the overlay has removed itself at the end of the video. The 600 frames, 10 s at
    // 60 a second, keep a stuck overlay from hanging the test.
    for (int frame = 0; frame < 600 && engine.scenes.ActiveScene().Find(HouseAdOverlay::NAME); ++frame) Frames(1);
    EXPECT_EQ(engine.scenes.ActiveScene().Find(HouseAdOverlay::NAME), nullptr);
    EXPECT_EQ(Money(), balance + 150);
    EXPECT_FALSE(Dialog().adContainer->activeSelf());
    EXPECT_EQ(Dialog().extraMoneyText->text, "+150");
    // The new count starts from the full balance at set-up, with the 145 included, and not from
    // the number where the first count stopped. The text therefore jumps ahead to balance and then
    // counts the 150 on top.
    EXPECT_EQ(Dialog().currentPlayerMoneyText->text, std::to_string(balance));
    // The 150 coins take 2.5 s at one a frame, so 5 s leave ample room for the wait before them.
    Seconds(5);
    EXPECT_EQ(Dialog().currentPlayerMoneyText->text, std::to_string(balance + 150));
    adManager->onReward.Invoke(10);  // a second reward notification books nothing
    EXPECT_EQ(Money(), balance + 150);
}

// A video closed before its end pays nothing: the balance stays, the offer stays for another go, and only a video
// watched to its end pays its bonus, once.
TEST_F(ResultDialogScreen, AVideoClosedBeforeItsEndPaysNothing) {
    playerManager->IncreaseMoney(145);
    Dialog().SetUpDialog(Result::VICTORY, 145, 150, false, 6, 10);
    Seconds(4);  // the count has run out
    const int balance = Money();
    int rewards = 0;
    adManager->onReward.AddListener([&](float) { ++rewards; });
    Click(*Dialog().adButton);
    GameObject* overlay = engine.scenes.ActiveScene().Find(HouseAdOverlay::NAME);
    ASSERT_NE(overlay, nullptr);
    // Long enough for the Skip button to appear, but short of the video's end. The ASSERT on
    // Elapsed() guards the second half: had the video run out, the reward would be due and the
    // test would check the wrong case.
    Seconds(HouseAdOverlay::SKIP_AFTER + 0.5f);
    HouseAdOverlay* video = overlay->GetComponent<HouseAdOverlay>();
    ASSERT_LT(video->Elapsed(), HouseAdOverlay::VIDEO_LENGTH);
    ASSERT_TRUE(overlay->Find("Skip")->activeInHierarchy());
    Click(*overlay->Find("Skip")->GetComponent<Button>());
    Frames(2);
    EXPECT_EQ(engine.scenes.ActiveScene().Find(HouseAdOverlay::NAME), nullptr);
    // Gives a late reward time to arrive before the test concludes that none was sent.
    Seconds(3);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Money(), balance);
    EXPECT_EQ(Dialog().currentPlayerMoneyText->text, std::to_string(balance));
    EXPECT_TRUE(Dialog().adContainer->activeSelf());
    // Watched to the end, the next one pays.
    Click(*Dialog().adButton);
    ASSERT_TRUE(ui.StepUntil([&] { return engine.scenes.ActiveScene().Find(HouseAdOverlay::NAME) == nullptr; }, 1200));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Money(), balance + 150);
}

TEST_F(ResultDialogScreen, DefeatsAndSurrendersOfferTheRestartAndShowNoMoney) {
    struct Case {
        const char* name;
        bool surrender;
        bool online;
    };
    // The draw has the same flags as the plain defeat, so the loop tells it apart by its name.
    // Each case loads the scene anew to start with a dialog that has not been set up before.
    for (const Case c : {Case{"defeat", false, false}, Case{"surrender", true, false}, Case{"online", false, true},
                         Case{"draw", false, false}}) {
        const bool draw = std::string(c.name) == "draw";
        engine.scenes.LoadScene("ResultTest");
        Frames(1);
        const int before = Money();
        if (c.surrender) {
            Dialog().ShowSurrender(c.online);
        } else {
            // Offline cases pass -1 for money and video, the online defeat 0 and 100. The checks
            // below expect the money and video areas to stay hidden in either case, so the offer
            // of 100 does not show after a defeat.
            Dialog().SetUpDialog(draw ? Result::DRAW : Result::DEFEAT, c.online ? 0 : -1, c.online ? 100 : -1,
                                 c.online, draw ? 8 : 10, draw ? 8 : 6);
        }
        Seconds(3);
        EXPECT_EQ(Dialog().resultText->text, draw ? "Draw" : "Defeat") << c.name;
        EXPECT_EQ(Dialog().resultIcon->sprite, draw ? "result_draw" : "result_defeat") << c.name;
        EXPECT_FALSE(Dialog().resultGlow->activeSelf()) << c.name;
        EXPECT_EQ(Dialog().restartButton->gameObject().activeSelf(), !c.online) << c.name;
        EXPECT_EQ(Dialog().restartText->text, "Try again") << c.name;
        EXPECT_FALSE(Dialog().moneyContainer->activeSelf()) << c.name;
        EXPECT_FALSE(Dialog().adContainer->activeSelf()) << c.name;
        // A surrender hides the points by leaving their scale at 0; the objects are not switched
        // off. A check of activeSelf would therefore not tell the two states apart.
        EXPECT_EQ(Dialog().playerPoints->transform().localScale().x, c.surrender ? 0 : 1) << c.name;
        EXPECT_EQ(Money(), before) << c.name;
        // With nothing between them, a surrender's buttons stand right below its title, and a match without
        // money has them right below its points, in a shorter panel; only online (its leaderboard row) keeps the
        // full panel.
        const RectF title = Dialog().resultText->gameObject().transform.WorldBounds();
        const RectF points = Dialog().playerPoints->gameObject().parent()->transform.WorldBounds();
        const RectF button = Dialog().continueButton->gameObject().transform.WorldBounds();
        const Theme& theme = Theme::Standard();
        // Compares two truth values: the panel is lower than the theme's full height exactly when
        // the match was not online.
        EXPECT_EQ(Panel().transform.Size().y < theme.resultDialog.y, !c.online) << c.name;
        if (c.surrender) {
            EXPECT_NEAR(button.y - (title.y + title.h), 2 * theme.gap, 1) << c.name;
        } else if (!c.online) {
            EXPECT_NEAR(button.y - (points.y + points.h), 2 * theme.gap, 1) << c.name;
        } else {
            EXPECT_GT(button.y - (title.y + title.h), Theme::LineHeight(theme.score)) << c.name;  // the points lie between
        }
        EXPECT_EQ(test::LayoutProblems(Panel(), renderer), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(ResultDialogScreen, TheMatchEndIsBookedAndShownAndASurrenderBooksNothing) {
    Stage stage;
    stage.stageId = "4_2";
    stage.stageMoney = 40;
    // The fixture does not load the stage managers, so this test does it before it sets the stage
    // and the difficulty.
    ASSERT_TRUE(LoadModule(*stageDifficultyManager));
    stageCardManager->Load();
    stageCardManager->SetStage(stage);
    stageDifficultyManager->difficulty = Stage::Difficulty::HARD;
    // The points are close, 3 against 2, and the stage is set up for a reward, so that the missing
    // booking can be put down to the surrender alone.
    FightManager::MatchEnd surrender{.enemyScore = 3, .playerScore = 2, .score = 1, .surrender = true};
    const int before = Money();
    auto booking = Dialog().ShowMatchEnd(surrender);
    EXPECT_EQ(booking.money, -1);
    Seconds(2);
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Dialog().resultText->text, "Defeat");
    EXPECT_EQ(Dialog().enemyPoints->transform().localScale().x, 0);  // hidden points
    EXPECT_TRUE(playerManager->playerStats->stagesPlayed.empty());

    engine.scenes.LoadScene("ResultTest");
    Frames(1);
    // Using the player's own deck rarity for the enemy rules out a rarity bonus. What remains is
    // 25 + 3 x 40 = 145 for a first win on HARD, and the video offers 150. The surrender before it
    // has not used up the first win, as it recorded no stage.
    const int deckRarity = playerManager->playerStats->GetCurrentDeckRarity();
    booking = Dialog().ShowMatchEnd(
        {.enemyScore = 6, .playerScore = 10, .score = -4, .result = FightManager::Result::VICTORY,
         .enemyDeckRarity = deckRarity});
    EXPECT_EQ(booking.money, 145);
    EXPECT_EQ(booking.advertisement, 150);
    EXPECT_EQ(Money(), before + 145);
    EXPECT_EQ(Dialog().extraMoneyText->text, "+145");
    EXPECT_EQ(Dialog().rewardMoneyText->text, "+150");
}

TEST_F(ResultDialogScreen, RestartReplaysTheMatchAndContinueActivatesTheMainScene) {
    Dialog().SetUpDialog(Result::DRAW, -1, -1, false, 8, 8);
    Seconds(1);
    // Setting up the dialog already starts loading the main scene, so its builder has run once
    // while "ResultTest" is still the active scene. Continue then merely has to let the waiting
    // scene in.
    EXPECT_EQ(mainSceneBuilds, 1);  // loading in the background, held back
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "ResultTest");
    Click(*Dialog().restartButton);
    Seconds(0.6f);
    EXPECT_EQ(fightSceneBuilds, 1);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "FightScene");

    // The restart has opened a new scene with a fresh dialog, which is set up again for the other
    // button. The stage is set first so that the last check can show that continue clears it.
    Stage stage;
    stage.stageId = "1_1";
    stageCardManager->Load();
    stageCardManager->SetStage(stage);
    Dialog().SetUpDialog(Result::VICTORY, 0, -1, false, 6, 10);
    Seconds(1);
    Click(*Dialog().continueButton);
    Seconds(0.6f);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "MainScene");
    EXPECT_EQ(stageCardManager->GetStage(), nullptr);
}

// The main menu is another feature's place: the dialog asks the navigator for it and names no scene.
class RecordingNavigator : public UiNavigator {
public:
    std::vector<Place> prepared;
    std::vector<Place> opened;
    bool CanOpen(Place) const override { return true; }
    void Open(Place place) override { opened.push_back(place); }
    // Returns no operation, so there is no waiting scene to activate. The dialog has to cope with
    // the null pointer and call Open when the player continues, which the test then finds in
    // opened.
    std::shared_ptr<AsyncOperation> Prepare(Place place) override {
        prepared.push_back(place);
        return nullptr;
    }
};

TEST_F(ResultDialogScreen, ContinueAndRestartGoThroughTheNavigator) {
    RecordingNavigator navigator;
    UiNavigator::SetCurrent(&navigator);
    // Takes the navigator out again when the test ends, also on an early return. It is declared
    // after navigator and so is destroyed before it, which means the current navigator never
    // points to a dead object.
    struct Reset {
        ~Reset() { UiNavigator::SetCurrent(nullptr); }
    } reset;
    Dialog().SetUpDialog(Result::DRAW, -1, -1, false, 8, 8);
    Seconds(1);
    EXPECT_EQ(navigator.prepared, std::vector<UiNavigator::Place>{UiNavigator::Place::MAIN_MENU});
    Click(*Dialog().continueButton);
    Seconds(0.6f);
    EXPECT_EQ(navigator.opened, std::vector<UiNavigator::Place>{UiNavigator::Place::MAIN_MENU});

    Dialog().SetUpDialog(Result::DRAW, -1, -1, false, 8, 8);
    Seconds(1);
    Click(*Dialog().restartButton);
    Seconds(0.6f);
    // The list goes on from the first half of the test, so it holds the main menu from continue
    // and then the match from restart. The build counters stay at 0 because the recorder opens no
    // scene, and the dialog loads none past it.
    EXPECT_EQ(navigator.opened,
              (std::vector<UiNavigator::Place>{UiNavigator::Place::MAIN_MENU, UiNavigator::Place::MATCH}));
    EXPECT_EQ(mainSceneBuilds, 0);
    EXPECT_EQ(fightSceneBuilds, 0);
}

// The final board can be looked at: the panel and the dim step aside and a button above the board brings the result
// back, as Escape does; the board still takes no presses while the result is on.
TEST_F(ResultDialogScreen, ShowBoardStepsThePanelAsideAndEscapeOrTheButtonBringsTheResultBack) {
    Dialog().SetUpDialog(Result::DEFEAT, -1, -1, false, 9, 7);
    Seconds(1);
    // A kept reference is fine here, since this test loads no other scene.
    MatchResultDialog& d = Dialog();
    ASSERT_TRUE(d.showBoardButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(d.showResultButton->gameObject().activeInHierarchy());
    EXPECT_EQ(d.dim->color, Theme::Standard().colors.dim);

    // Runs the whole round trip twice, once per way back. The second pass also shows that the
    // board can be opened again after the result has returned.
    for (bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "back by Escape" : "back by the button");
        Click(*d.showBoardButton);
        EXPECT_TRUE(d.boardShown);
        EXPECT_FALSE(d.dialog->activeInHierarchy());
        // The dim becomes transparent but stays active, which is what lets it go on catching the
        // presses.
        EXPECT_EQ(d.dim->color.a, 0);
        ASSERT_TRUE(d.showResultButton->gameObject().activeInHierarchy());
        // The clear dim still lies over the board: a press there reaches nothing of the match.
        const Vec2 field = engine.scenes.ActiveScene().Find("Canvas/Board/Field 5")->transform.WorldBounds().Center();
        EXPECT_EQ(engine.events.Raycast(field), &d.dim->gameObject());
        // The button stands clear of the board, above it.
        EXPECT_LT(d.showResultButton->transform().WorldBounds().y + d.showResultButton->transform().WorldBounds().h,
                  engine.scenes.ActiveScene().Find("Canvas/Board")->transform.WorldBounds().y + 1);
        if (byEscape) {
            ui.Escape();
        } else {
            Click(*d.showResultButton);
        }
        EXPECT_FALSE(d.boardShown);
        EXPECT_TRUE(d.dialog->activeInHierarchy());
        EXPECT_EQ(d.dim->color, Theme::Standard().colors.dim);
        EXPECT_FALSE(d.showResultButton->gameObject().activeInHierarchy());
    }
    // Escape on the result itself leaves it as it is: the dialog has no way back, and takes the key.
    ui.Escape();
    EXPECT_TRUE(d.dialog->activeInHierarchy());
    EXPECT_TRUE(d.shell->IsOpen());
    EXPECT_TRUE(d.shell->OnCancel());
}

TEST_F(ResultDialogScreen, TheLeaderboardScoreTurnsGreenWhenItRoseAndSlidesIntoPlace) {
    Dialog().SetUpDialog(Result::VICTORY, 100, -1, true, 6, 10);
    // ShowScoreChange runs as a routine over several frames. Its first part takes effect at once:
    // the container is on and the new score already has its colour, as 1225 is above 1200, but the
    // new score is still hidden.
    Dialog().Run(Dialog().ShowScoreChange("1200", "1225"));
    EXPECT_TRUE(Dialog().scoreContainer->activeSelf());
    EXPECT_FALSE(Dialog().newScoreRect->activeSelf());
    EXPECT_EQ(Dialog().newScore->color, Theme::Standard().colors.better);
    // After a good second the new score is switched on. Another second covers the change-over, in
    // which the old score shrinks to 0 and the new one slides until its left offset is 0.
    Seconds(1.1f);
    EXPECT_TRUE(Dialog().newScoreRect->activeSelf());
    Seconds(1);
    EXPECT_FLOAT_EQ(Dialog().oldScore->transform().localScale().x, 0);
    EXPECT_NEAR(Dialog().newScoreRect->transform.offsetMin().x, 0, 0.01f);
}

// The result dialog rendered offscreen during the coin count-up and while the video plays, kept for people.
TEST(ResultDialogScreenshot, VictoryWithCoinsAndTheHouseVideo) {
    // A plain TEST has no fixture, so this local type makes one by hand. TestBody is pure virtual
    // in the gtest base and needs a body before an object can be created. The using lines make the
    // fixture's protected members public for the code below.
    struct Modules : ModuleFixture {
        void TestBody() override {}
        using ModuleFixture::adManager;
        using ModuleFixture::cardInstanceManager;
        using ModuleFixture::localizationManager;
        using ModuleFixture::playerManager;
        using ModuleFixture::questManager;
        using ModuleFixture::UseFixtureContent;
        using ModuleFixture::LoadModule;
    } modules;
    Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
    modules.UseFixtureContent();
    ASSERT_TRUE(Modules::LoadModule(*modules.localizationManager));
    ASSERT_TRUE(Modules::LoadModule(*modules.cardInstanceManager));
    ASSERT_TRUE(Modules::LoadModule(*modules.questManager));
    ASSERT_TRUE(Modules::LoadModule(*modules.playerManager, 3));
    modules.playerManager->SaveNewPlayerStats();
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    ASSERT_TRUE(Modules::LoadModule(*modules.adManager));

    // Each setting gets its own engine and driver, but the modules are shared by all of them. The
    // balance therefore grows by 145 with every pass, which does no harm, as the dialog derives
    // its starting number from the current balance.
    arvolt::test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const arvolt::test::ScreenshotSetting& setting) {
        Engine engine;
        engine.SetRenderer(&sdl);
        engine.scenes.Register("ResultTest", &BuildResultScene);
        engine.scenes.LoadScene("ResultTest");
        test::UiDriver ui(engine, true);
        ui.Frames(1);
        auto& dialog = *engine.scenes.ActiveScene().Find(std::string("Canvas/") + MatchResultDialog::NAME)
                            ->GetComponent<MatchResultDialog>();
        modules.playerManager->IncreaseMoney(145);
        dialog.SetUpDialog(Result::VICTORY, 145, 150, false, 6, 10);
        ui.Settle(100);
        arvolt::test::ExpectCleanLayout(engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("result_victory")));
        ui.Click(*dialog.showBoardButton);
        ui.Settle(2);
        arvolt::test::ExpectCleanLayout(engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("result_show_board")));
        ui.Click(*dialog.showResultButton);
        // Starts the video directly, without a click on the offer. The result has to be brought
        // back first, because the previous picture left the board in view.
        dialog.ShowAd();
        ui.Settle(200);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("result_house_video")));
        // Another match, given up.
        engine.scenes.LoadScene("ResultTest");
        ui.Frames(1);
        engine.scenes.ActiveScene().Find(std::string("Canvas/") + MatchResultDialog::NAME)
            ->GetComponent<MatchResultDialog>()
            ->ShowSurrender(false);
        ui.Settle(60);
        arvolt::test::ExpectCleanLayout(engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("result_surrender")));
        // An online match whose server could not be reached any more: its own title, nothing booked.
        engine.scenes.LoadScene("ResultTest");
        ui.Frames(1);
        engine.scenes.ActiveScene().Find(std::string("Canvas/") + MatchResultDialog::NAME)
            ->GetComponent<MatchResultDialog>()
            ->ShowMatchEnd(FightManager::MatchEnd{.surrender = true, .connectionLost = true, .online = true});
        ui.Settle(60);
        arvolt::test::ExpectCleanLayout(engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("result_connection_lost")));
        // A draw: points, no money.
        engine.scenes.LoadScene("ResultTest");
        ui.Frames(1);
        engine.scenes.ActiveScene().Find(std::string("Canvas/") + MatchResultDialog::NAME)
            ->GetComponent<MatchResultDialog>()
            ->SetUpDialog(Result::DRAW, -1, -1, false, 8, 8);
        ui.Settle(60);
        arvolt::test::ExpectCleanLayout(engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("result_draw")));
    });
    // There is no fixture destructor for this test that takes back the content path set at the
    // top, so it happens here.
    Paths::ResetOverrides();
}

}  // namespace
}  // namespace arvolt
