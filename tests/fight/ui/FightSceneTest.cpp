#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/CardEnterHandler.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchSettingsHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "fight/ui/MatchSceneFixture.h"
#include "fight/MatchMessageQueue.h"
#include "fight/ui/MatchCardDetailDialog.h"
#include "fight/ui/MatchResultDialog.h"
#include "ui/DialogShell.h"
#include "ui/Widgets.h"
#include "fight/ui/TutorialFightHandler.h"
#include "rules/fight/AttackResolver.h"
#include "rules/puzzles/PuzzleGeneratorResult.h"
#include "app/DevelopmentStart.h"
#include "shell/SingletonsWrapper.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"
#include "ui/Theme.h"

namespace arvolt {
namespace {

constexpr float STEP = test::UiDriver::STEP;
using Speed = FightSettings::AnimationSpeed;

// The match scene over the whole module set with the game's content, played through the event system.
class FightSceneTest : public test::MatchSceneFixture {
protected:

    // Loads the modules, sets up a story match at the difficulty and loads the scene.
    void StartMatch(Stage::Difficulty difficulty, Speed speed, uint64_t seed) {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        ASSERT_FALSE(stageCardManager->stageData.groups.empty());
        stageCardManager->SetStage(stageCardManager->stageData.groups.front().stages.front());
        stageDifficultyManager->ChangeDifficulty(difficulty);
        fightSettings->SetAnimationTime(speed);
        Random::InitState(seed);
        engine = std::make_unique<Engine>();
        if (renderer) engine->SetRenderer(renderer);
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        Frames(1);
        fight = engine->scenes.ActiveScene().Find("Canvas/Content")->GetComponent<FightManager>();
        ASSERT_NE(fight, nullptr);
        fight->onPlacementResolved.AddListener([this](int field, const PlacementResolution&) { CheckPlacement(field); });
        fight->onMatchEnd.AddListener([this](const FightManager::MatchEnd& end) {
            matchEnd = end;
            matchEndTime = Time::time;
        });
        Frames(1);
        before = fight->CurrentBoard();
    }

    // Every placement's owners must be what the battle rules make of the board before it.
    void CheckPlacement(int field) {
        const CardUiManager& view = *fight->gameFieldCards[static_cast<size_t>(field)];
        Board expected = before;
        expected[field] = BoardCard::FromCard(*view.GetCard());
        AttackResolver::SimulatePlacement(expected, field);
        const Board now = fight->CurrentBoard();
        for (int f = 0; f < FightManager::PLACEMENTS; ++f) {
            EXPECT_EQ(now[f].owner, expected[f].owner) << "field " << f << " after placing on " << field;
            const CardUiManager& shown = *fight->gameFieldCards[static_cast<size_t>(f)];
            if (now[f].owner != Card::Owner::NONE_CARD) {
                EXPECT_EQ(shown.cardBackground->sprite, now[f].owner == Card::Owner::PLAYER_CARD
                                                             ? CardUiManager::BLUE_BACKGROUND
                                                             : CardUiManager::RED_BACKGROUND);
            }
        }
        ++placements;
        resolvedTime = Time::time;
        before = now;
    }

    // The player's input; frames are not drawn, a screenshot draws the one it keeps.
    test::UiDriver Ui() { return MatchSceneFixture::Ui(); }
    void Frames(int n) { Ui().Frames(n); }
    template <class Condition>
    bool FramesUntil(Condition condition, int maxFrames = 20000) {
        return Ui().StepUntil(condition, maxFrames);
    }
    void Drag(Vec2 from, Vec2 to) { Ui().Drag(from, to); }

    MatchResultDialog* ResultDialog() const {
        GameObject* dialog =
            engine->scenes.ActiveScene().Find(std::string("Canvas/Content/Dialogs/") + MatchResultDialog::NAME);
        return dialog ? dialog->GetComponent<MatchResultDialog>() : nullptr;
    }

    bool PlayerMayMove() const {
        return fight->playerTurn && !fight->placementRunning && !fight->matchOver &&
               !fight->playerDeckManager->lockContainerTrigger && fight->playerDeckManager->activate;
    }

    std::vector<int> DragableSlots() const { return DragableSlotsOf(*fight); }

    std::vector<int> EmptyFields() const {
        std::vector<int> fields;
        for (int field = 0; field < FightManager::PLACEMENTS; ++field)
            if (!fight->gameFieldCards[static_cast<size_t>(field)]->IsCardSet()) fields.push_back(field);
        return fields;
    }

    // The player drags one allowed card onto an empty field.
    void PlayerMove(int pick) {
        const std::vector<int> slots = DragableSlots();
        const std::vector<int> fields = EmptyFields();
        ASSERT_FALSE(slots.empty());
        ASSERT_FALSE(fields.empty());
        const int slot = slots[static_cast<size_t>(pick) % slots.size()];
        const int field = fields[static_cast<size_t>(pick * 7) % fields.size()];
        const int turn = fight->currentTurn;
        Drag(FightScene::SlotCentre(false, slot), FightScene::FieldCentre(field));
        ASSERT_TRUE(FramesUntil([&] { return fight->currentTurn > turn; }, 4000));
        EXPECT_TRUE(fight->playerDeckManager->deckCardManagers[static_cast<size_t>(slot)]->disabled);
    }

    // Plays the match to its end with the player's drags; returns the number of player moves.
    int PlayToTheEnd() {
        int moves = 0;
        while (!matchEnd) {
            if (!FramesUntil([&] { return matchEnd.has_value() || PlayerMayMove(); }, 20000)) {
                ADD_FAILURE() << "the match stalled at turn " << fight->currentTurn;
                return moves;
            }
            if (matchEnd) break;
            PlayerMove(moves++);
            if (::testing::Test::HasFatalFailure()) return moves;
        }
        return moves;
    }

    Renderer* renderer = nullptr;  // the screenshots' renderer, which also measures texts for the layout check
    FightManager* fight = nullptr;
    Board before;
    int placements = 0;
    double resolvedTime = 0;
    std::optional<FightManager::MatchEnd> matchEnd;
    double matchEndTime = 0;
};

class FightSceneMatch : public FightSceneTest, public ::testing::WithParamInterface<Stage::Difficulty> {};

// Whole matches at speed NONE against each opponent: every placement as the rules make it, the score text in
// player:enemy order, sixteen placements, the result of the full board and the result dialog.
TEST_P(FightSceneMatch, PlaysAWholeMatchByDragging) {
    for (uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartMatch(GetParam(), Speed::NONE, seed);
        if (HasFatalFailure()) return;
        const int moves = PlayToTheEnd();
        ASSERT_TRUE(matchEnd);
        EXPECT_EQ(moves, 8);
        EXPECT_EQ(placements, 16);
        EXPECT_EQ(fight->currentTurn, 16);
        EXPECT_EQ(matchEnd->enemyScore + matchEnd->playerScore, 16);  // a full board, walls included
        EXPECT_EQ(matchEnd->enemyScore, before.CountOwned(Card::Owner::ENEMY_CARD));
        EXPECT_EQ(matchEnd->playerScore, before.CountOwned(Card::Owner::PLAYER_CARD));
        EXPECT_EQ(matchEnd->result, FightManager::ResultOf(matchEnd->enemyScore - matchEnd->playerScore, -1));
        EXPECT_EQ(fight->scoreText->text, FightManager::ScoreText(matchEnd->playerScore, matchEnd->enemyScore));
        EXPECT_FALSE(matchEnd->surrender);
        Frames(60);
        auto* dialog = engine->scenes.ActiveScene().Find(std::string("Canvas/Content/Dialogs/") + MatchResultDialog::NAME);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->activeInHierarchy());
        EXPECT_FALSE(fight->scoreText->gameObject().activeSelf());  // hidden under the result dialog
        // A second match in the same test starts from fresh modules.
        engine.reset();
        Restart();
        placements = 0;
        matchEnd.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOpponent, FightSceneMatch,
                         ::testing::Values(Stage::Difficulty::EASY, Stage::Difficulty::MEDIUM, Stage::Difficulty::HARD),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

TEST(FightSceneScore, ReadsPlayerFirstInTheSidesColours) {
    const Theme& theme = Theme::Standard();
    ASSERT_EQ(theme.colors.player, Color::FromRgb(0x2F6FD0));
    ASSERT_EQ(theme.colors.enemy, Color::FromRgb(0xC8413B));
    EXPECT_EQ(FightManager::ScoreText(10, 6), "<color=#2F6FD0>10</color>:<color=#C8413B>6</color>");
    EXPECT_EQ(FightManager::ScoreText(3, 5), "<color=#2F6FD0>3</color>:<color=#C8413B>5</color>");
    EXPECT_EQ(FightManager::ResultOf(0, -1), FightManager::Result::DRAW);
    EXPECT_EQ(FightManager::ResultOf(-2, -1), FightManager::Result::VICTORY);
    EXPECT_EQ(FightManager::ResultOf(3, -1), FightManager::Result::DEFEAT);
    // The server's end replaces the board count.
    EXPECT_EQ(FightManager::ResultOf(-8, FightManager::LOCAL_PLAYER_LOST), FightManager::Result::DEFEAT);
    EXPECT_EQ(FightManager::ResultOf(8, FightManager::OPPONENT_LOST), FightManager::Result::VICTORY);
}

// The hand lock: walls first, nothing off turn, a locked card does not move; the enemy's hand shows backs.
TEST_F(FightSceneTest, WallsFirstAndLockedCardsStayPut) {
    StartMatch(Stage::Difficulty::EASY, Speed::NONE, 11);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    EXPECT_EQ(DragableSlots(), (std::vector<int>{0, 1}));
    for (CardUiManager* enemyCard : fight->enemyDeckManager->deckCardManagers) {
        EXPECT_EQ(enemyCard->cardSkin->sprite, CardUiManager::UNKNOWN_CARD);
        EXPECT_FALSE(enemyCard->valueContainer->activeSelf());
    }
    for (CardClickHandler* handler : fight->enemyDeckManager->deckCardClickHandlers) {
        EXPECT_FALSE(handler->dragable);
        EXPECT_FALSE(handler->clickable);
    }
    // A card behind the lock does not move and places nothing.
    CardUiManager& locked = *fight->playerDeckManager->deckCardManagers[4];
    const Vec2 home = locked.transform().anchoredPosition();
    const int turn = fight->currentTurn;
    Drag(FightScene::SlotCentre(false, 4), FightScene::FieldCentre(5));
    Frames(5);
    EXPECT_EQ(fight->currentTurn, turn);
    EXPECT_EQ(locked.transform().anchoredPosition(), home);
    EXPECT_FALSE(fight->gameFieldCards[5]->IsCardSet());
    EXPECT_TRUE(fight->gameFieldCards[5]->gameObject().GetComponent<CardEnterHandler>()->dropable);

    // One wall placed: only the other wall may be dragged.
    Drag(FightScene::SlotCentre(false, 0), FightScene::FieldCentre(EmptyFields().front()));
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    EXPECT_EQ(DragableSlots(), (std::vector<int>{1}));
    Drag(FightScene::SlotCentre(false, 1), FightScene::FieldCentre(EmptyFields().front()));
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    EXPECT_EQ(DragableSlots(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(fight->playerDeckManager->lockVisible);
    // Dropping on an occupied field leaves the card in the hand.
    int taken = -1;
    for (int field = 0; field < FightManager::PLACEMENTS; ++field)
        if (fight->gameFieldCards[static_cast<size_t>(field)]->IsCardSet()) taken = field;
    ASSERT_GE(taken, 0);
    const int turnBefore = fight->currentTurn;
    Drag(FightScene::SlotCentre(false, 2), FightScene::FieldCentre(taken));
    Frames(3);
    EXPECT_EQ(fight->currentTurn, turnBefore);
    EXPECT_FALSE(fight->playerDeckManager->deckCardManagers[2]->disabled);
}

// Signing in during a match rebuilds both hands (the login notification): the cards already on the board stay
// there and their hand slots stay used.
TEST_F(FightSceneTest, ALoginDuringTheMatchLeavesPlayedCardsOnTheBoard) {
    StartMatch(Stage::Difficulty::EASY, Speed::NONE, 11);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    Drag(FightScene::SlotCentre(false, 0), FightScene::FieldCentre(EmptyFields().front()));
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove() && fight->currentTurn >= 2; }));
    const int rarity = fight->playerDeckManager->deckRarity();
    const std::vector<int> emptyBefore = EmptyFields();
    std::vector<bool> enemyUsed;
    for (CardUiManager* view : fight->enemyDeckManager->deckCardManagers) enemyUsed.push_back(view->disabled);
    ASSERT_EQ(std::count(enemyUsed.begin(), enemyUsed.end(), true), fight->currentTurn - 1);  // all but our wall

    playerManager->onPlayerLogin.Invoke();
    Frames(3);
    const CardUiManager& played = *fight->playerDeckManager->deckCardManagers[0];
    EXPECT_TRUE(played.disabled);
    EXPECT_FALSE(played.gameObject().activeSelf());
    EXPECT_EQ(fight->playerDeckManager->deckRarity(), rarity);
    for (size_t slot = 0; slot < enemyUsed.size(); ++slot)
        EXPECT_EQ(fight->enemyDeckManager->deckCardManagers[slot]->disabled, enemyUsed[slot]) << "enemy slot " << slot;
    EXPECT_EQ(EmptyFields(), emptyBefore);
    // The next lock (the player's turn start) offers only the other wall.
    fight->LockDecks();
    Frames(2);
    EXPECT_EQ(DragableSlots(), (std::vector<int>{1}));
    Drag(FightScene::SlotCentre(false, 0), FightScene::FieldCentre(EmptyFields().front()));
    Frames(5);
    EXPECT_EQ(EmptyFields(), emptyBefore);
}

// Escape opens the in-fight settings, which pause the match (nothing can be dragged); Escape again resumes it.
TEST_F(FightSceneTest, EscapePausesAndResumes) {
    StartMatch(Stage::Difficulty::EASY, Speed::NONE, 11);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    bool pausedSeen = false;
    fight->onPauseChange.AddListener([&](bool paused) { pausedSeen = paused; });
    MatchSettingsHandler* settings = fight->dialogLayer->GetComponentInChildren<MatchSettingsHandler>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsOpen());
    Ui().Escape();
    Frames(2);
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_TRUE(fight->paused);
    EXPECT_TRUE(pausedSeen);
    EXPECT_TRUE(DragableSlots().empty());
    EXPECT_TRUE(fight->playerDeckManager->lockVisible);
    Ui().Escape();
    Frames(2);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(fight->paused);
    EXPECT_EQ(DragableSlots(), (std::vector<int>{0, 1}));
}

// Escape closes a card's detail popup first, as its close button does; the settings open only on the next Escape.
TEST_F(FightSceneTest, EscapeClosesTheCardPopupBeforeItOpensTheSettings) {
    StartMatch(Stage::Difficulty::EASY, Speed::NONE, 11);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    auto* popup = engine->scenes.ActiveScene()
                      .Find(std::string("Canvas/Content/Dialogs/") + MatchCardDetailDialog::NAME)
                      ->GetComponent<MatchCardDetailDialog>();
    MatchSettingsHandler* settings = fight->dialogLayer->GetComponentInChildren<MatchSettingsHandler>();
    ASSERT_NE(settings, nullptr);
    // The walls first; then the hand is free and a tap on a card in it opens the popup.
    for (int move = 0; move < 2; ++move) {
        PlayerMove(move);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    }
    Ui().Tap(FightScene::SlotCentre(false, 2));
    Frames(30);
    ASSERT_TRUE(popup->IsShown());
    Ui().Escape();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(fight->paused);
    Ui().Escape();
    EXPECT_TRUE(settings->IsOpen());
}

// Surrender ends the match as a defeat with hidden points and nothing booked; in the tutorial it only moves the
// tutorial to its last fight step (the main menu stores it as played from there).
TEST_F(FightSceneTest, SurrenderShowsADefeatAndBooksNothing) {
    struct Case {
        Stage::Difficulty difficulty;
        int tutorialStep;
    };
    for (const Case c : {Case{Stage::Difficulty::MEDIUM, 0},
                         Case{Stage::Difficulty::TUTORIAL, TutorialManager::LAST_FIGHT_TUTORIAL_STEP}}) {
        SCOPED_TRACE("difficulty " + std::to_string(static_cast<int>(c.difficulty)));
        StartMatch(c.difficulty, Speed::NONE, 12);
        ASSERT_FALSE(HasFatalFailure());
        Frames(30);
        auto* tutorial = fight->gameObject().GetComponent<TutorialFightHandler>();
        const bool inTutorial = c.difficulty == Stage::Difficulty::TUTORIAL;
        if (inTutorial) {
            // Step 0 with its text and, 5 s later, its pointer, once the who-starts display has gone.
            ASSERT_TRUE(FramesUntil([&] { return !fight->playerDecisionContainer->activeSelf(); }));
            Frames(6 * 60);
            ASSERT_TRUE(tutorial->descriptionContainerBottom->activeSelf());
            ASSERT_EQ(tutorial->currentTutorialArrowContainer, 0);
        }
        const PlayerStats stats = *playerManager->playerStats;
        fight->Surrender();
        if (inTutorial) {
            // Nothing of the broken-off step stays over the result dialog.
            EXPECT_FALSE(tutorial->descriptionContainerBottom->activeSelf());
            EXPECT_FALSE(tutorial->descriptionContainerTop->activeSelf());
            EXPECT_EQ(tutorial->currentTutorialArrowContainer, -1);
            EXPECT_FALSE(tutorial->tutorialContainers[0]->activeSelf());
        }
        ASSERT_TRUE(matchEnd);
        EXPECT_TRUE(matchEnd->surrender);
        EXPECT_EQ(matchEnd->result, FightManager::Result::DEFEAT);
        EXPECT_EQ(tutorialManager->tutorialStep, c.tutorialStep);
        EXPECT_FALSE(tutorialManager->IsTutorialComplete());
        Frames(60);
        EXPECT_EQ(playerManager->playerStats->money, stats.money);
        EXPECT_EQ(playerManager->playerStats->stagesPlayed, stats.stagesPlayed);
        EXPECT_EQ(playerManager->playerStats->dailyStages, stats.dailyStages);
        auto* dialog = ResultDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
        EXPECT_EQ(dialog->resultText->text, "Defeat");
        EXPECT_EQ(dialog->enemyPoints->gameObject().transform.localScale(), (Vec2{0, 0}));
        EXPECT_FALSE(dialog->colon->gameObject().activeSelf());
        EXPECT_EQ(dialog->playerPoints->gameObject().transform.localScale(), (Vec2{0, 0}));
        EXPECT_FALSE(PlayerMayMove());
        engine.reset();
        Restart();
        matchEnd.reset();
    }
}

// At speed NORMAL on the fixed step: the who-starts display, the thinking pause, the four animations and the
// second before the result.
TEST_F(FightSceneTest, TimingAtNormalSpeed) {
    StartMatch(Stage::Difficulty::EASY, Speed::NORMAL, 11);
    ASSERT_FALSE(HasFatalFailure());
    const float t = 0.2f;  // NORMAL: direction attack
    CardUiManager& view = *fight->gameFieldCards[15];
    auto frames = [&](Task<bool> animation) {
        view.Run(std::move(animation));
        int n = 0;
        while (view.RunningTaskCount() > 0 && n < 1000) {
            Frames(1);
            ++n;
        }
        return n;
    };
    // Each animation takes its length to within a frame per tween of its chain.
    EXPECT_NEAR(frames(view.StartDirectionAttackAnimation(Card::Direction::DIRECTION_N, false)), 2.75f * t * 60, 4);
    EXPECT_NEAR(frames(view.StartAttackAnimation(false)), 1.5f * fightSettings->GetAttackAnimationTime() * 60, 3);
    EXPECT_NEAR(frames(view.StartCaptureAnimation(false)), 2 * fightSettings->GetCaptureAnimationTime() * 60, 3);
    EXPECT_NEAR(frames(view.StartDefendingAnimation(false)), 2 * fightSettings->GetDefendingAnimationTime() * 60, 3);
    EXPECT_EQ(view.GetCard()->playerCard, Card::Owner::PLAYER_CARD);  // the capture flipped the blank card's side
    view.GetCard()->playerCard = Card::Owner::NONE_CARD;
    view.ChangeUiBasedOnCard();

    // The computer thinks 2 s before each of its moves.
    int enemyMoves = 0;
    double enemyTurnStart = 0;
    while (enemyMoves < 3 && !matchEnd) {
        ASSERT_TRUE(FramesUntil([&] {
            return matchEnd.has_value() || PlayerMayMove() ||
                   (!fight->playerTurn && !fight->placementRunning && fight->enemyDeckManager->activate);
        }));
        if (PlayerMayMove()) {
            PlayerMove(enemyMoves);
            continue;
        }
        enemyTurnStart = Time::time;
        const int turn = fight->currentTurn;
        ASSERT_TRUE(FramesUntil([&] { return fight->placementRunning || fight->currentTurn > turn; }));
        EXPECT_NEAR(Time::time - enemyTurnStart, fightSettings->kiThinkingAnimationTime, 2.5 * STEP);
        ASSERT_TRUE(FramesUntil([&] { return fight->currentTurn > turn; }));
        ++enemyMoves;
    }
    // The result comes 1 s after the last resolution.
    PlayToTheEnd();
    ASSERT_TRUE(matchEnd);
    EXPECT_NEAR(matchEndTime - resolvedTime, FightManager::END_GAME_DELAY, 2.5 * STEP);
}

// The generator's switch names what it cannot be combined with; it picks the match scene itself.
TEST(PuzzleGeneratorStart, TheCommandLineNamesWhatDoesNotGoWithIt) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {{"--puzzle-generator", "--difficulty", "HARD"}, std::nullopt},
        {{"--scene", "FightScene", "--puzzle-generator"}, std::nullopt},
        {{"--puzzle-generator", "--stage", "1_1"}, "--puzzle-generator plays its own puzzles, without --stage or --puzzle"},
        {{"--puzzle", "PE_1", "--puzzle-generator"}, "--puzzle-generator plays its own puzzles, without --stage or --puzzle"},
        {{"--puzzle-generator", "--difficulty", "TUTORIAL"}, "--puzzle-generator cannot play the tutorial"},
        {{"--puzzle-generator", "--scene", "Gallery"}, "--puzzle-generator runs in --scene FightScene"},
    };
    for (const Case& c : cases) {
        DevelopmentStart::Options options;
        EXPECT_EQ(DevelopmentStart::Parse(c.arguments, options), c.problem) << c.arguments[0] << " " << c.arguments[1];
        if (!c.problem) {
            EXPECT_TRUE(options.puzzleGenerator);
            EXPECT_EQ(options.scene, FightScene::NAME);
        }
    }
}

// The puzzle generator's development run, started as `arvolt --puzzle-generator` starts it: the match scene plays
// each candidate with the computer on both sides, books every match on its candidate without a result dialog and
// loads itself again, with the same candidate or, once that was won or its attempts are used up, a new one.
TEST_F(FightSceneTest, ThePuzzleGeneratorPlaysItsCandidatesMatchAfterMatch) {
    DevelopmentStart::Options options;
    const std::vector<std::string_view> arguments = {"--puzzle-generator"};
    ASSERT_EQ(DevelopmentStart::Parse(arguments, options), std::nullopt);
    EXPECT_EQ(options.scene, FightScene::NAME);
    LogCapture log;
    Random::InitState(5);
    puzzleManager->maxAttempts = 1;  // two matches per candidate at most, so a few matches see retries and new ones
    engine = std::make_unique<Engine>();
    FightScene::Register(engine->scenes);
    GameObject& loaderObject = engine->scenes.PersistentScene().CreateObject("Singletons");
    loaderObject.SetActive(false);
    SingletonsWrapper& live = loaderObject.AddComponent<SingletonsWrapper>();
    modules.Wire(live);
    loaderObject.SetActive(true);
    engine->scenes.PersistentScene().CreateObject("DevelopmentStart").AddComponent<DevelopmentStart>(live, options);

    // Each match with its candidate as it was at the first placement and once the match was booked.
    struct Match {
        std::shared_ptr<PuzzleGeneratorResult> candidate;
        PuzzleGeneratorResult before, after;
        std::optional<Puzzle> played;
        int score = 0;  // enemy cards - player cards after the last placement
        int placements = 0;
        bool switches = false;
    };
    std::vector<Match> matches;
    int resultDialogs = 0;
    engine->scenes.sceneLoaded.AddListener([&](Scene& scene) {
        if (!matches.empty() && matches.back().candidate) matches.back().after = *matches.back().candidate;
        FightManager* match = nullptr;
        for (const auto& root : scene.Roots())
            if (!match) match = root->GetComponentInChildren<FightManager>();
        ASSERT_NE(match, nullptr);
        const size_t index = matches.size();
        matches.emplace_back();
        match->onMatchEnd.AddListener([&](const FightManager::MatchEnd&) { ++resultDialogs; });
        match->onPlacementResolved.AddListener([&, match, index](int, const PlacementResolution&) {
            Match& m = matches[index];
            if (!m.candidate) {
                m.candidate = puzzleManager->lastGeneratedPuzzleResult;
                m.before = *m.candidate;
                m.played = puzzleManager->activePuzzle;
                m.switches = match->debugPuzzleGenerator && match->debugFakePlayer && match->debugNoCoinAnimation;
            }
            const Board board = match->CurrentBoard();
            m.score = board.CountOwned(Card::Owner::ENEMY_CARD) - board.CountOwned(Card::Owner::PLAYER_CARD);
            ++m.placements;
        });
    });
    constexpr size_t PLAYED = 4;
    ASSERT_TRUE(FramesUntil([&] { return matches.size() > PLAYED; }, 6000)) << matches.size() << " matches";

    int newCandidates = 1;
    for (size_t i = 0; i < PLAYED; ++i) {
        SCOPED_TRACE("match " + std::to_string(i));
        const Match& m = matches[i];
        ASSERT_NE(m.candidate, nullptr);
        EXPECT_TRUE(m.switches);
        EXPECT_EQ(m.placements, FightManager::PLACEMENTS);
        ASSERT_TRUE(m.played);
        EXPECT_EQ(m.played->playerCardIds, m.candidate->puzzle.playerCardIds);
        EXPECT_EQ(m.played->enemyCardIds, m.candidate->puzzle.enemyCardIds);
        EXPECT_EQ(m.after.winAttempts, m.before.winAttempts + 1);
        EXPECT_EQ(m.after.won, m.score < 0);
        EXPECT_EQ(m.after.scoreSum, m.before.scoreSum + m.score);
        if (i + 1 == PLAYED) break;
        const Match& next = matches[i + 1];
        ASSERT_NE(next.candidate, nullptr);
        if (m.after.won || m.after.winAttempts >= 2 * puzzleManager->maxAttempts) {
            EXPECT_NE(next.candidate, m.candidate);
            EXPECT_EQ(next.before.winAttempts, 0);
            ++newCandidates;
        } else {
            EXPECT_EQ(next.candidate, m.candidate);
            EXPECT_TRUE(next.played->playerTurn);  // the retry lets the player side start
        }
    }
    const Match& last = matches[PLAYED - 1];
    if (last.after.won || last.after.winAttempts >= 2 * puzzleManager->maxAttempts) ++newCandidates;
    EXPECT_GE(newCandidates, 2);
    EXPECT_EQ(puzzleManager->counter, newCandidates);
    EXPECT_EQ(static_cast<int>(puzzleManager->currentResults.size()), newCandidates);
    EXPECT_EQ(log.Count("GeneratePuzzle for allCards Step: "), newCandidates);
    EXPECT_EQ(log.Count("GeneratePuzzle for allCards Step: 1/100"), 1);
    EXPECT_EQ(resultDialogs, 0);
    EXPECT_EQ(fightSettings->currentAnimationSpeed, Speed::NONE);
    EXPECT_EQ(Prefs::GetString(FightSettings::PREF_ANIMATION_TIME), "NORMAL");  // the stored choice stays
}

// The online module as a test drives it: the messages it pushes, what the match sent, and a leaderboard read that
// the test completes when it likes.
class FakeMatchQueue : public MatchMessageQueue {
public:
    using Kind = Message::Kind;
    bool current = true;
    std::string own = "me";
    std::vector<Message> messages;
    std::vector<std::pair<int, std::string>> sent;
    std::vector<int> endMessages;
    bool cleared = false;
    bool lost = false;
    std::optional<std::string> rankedGameType;
    std::vector<std::string> leaderboardReads;
    Completion<std::optional<LeaderboardEntry>> leaderboardRecord;

    bool HasCurrentMatch() const override { return current; }
    const std::string& OwnUserId() const override { return own; }
    int Count() const override { return static_cast<int>(messages.size()); }
    const Message& At(int index) const override { return messages[static_cast<size_t>(index)]; }
    void SendPlacement(int field, const std::string& cardId) override { sent.emplace_back(field, cardId); }
    void SendEndGame(int result) override { endMessages.push_back(result); }
    void ClearMatch() override {
        cleared = true;
        current = false;
    }
    bool ConnectionLost() const override { return lost; }
    std::optional<std::string> RankedGameType() const override { return rankedGameType; }
    Completion<std::optional<LeaderboardEntry>> ReadOwnLeaderboardRecord(const std::string& leaderboard) override {
        leaderboardReads.push_back(leaderboard);
        return leaderboardRecord;
    }
    void Push(Kind kind, std::string userId = "", std::vector<std::string> cardIds = {}, int field = -1,
              std::string text = "") {
        messages.push_back({kind, std::move(userId), std::move(cardIds), field, std::move(text)});
    }
};

// The fight scene with an online match current in the fake online module.
class OnlineFightSceneTest : public FightSceneTest {
protected:
    void StartOnline() {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        fightSettings->SetAnimationTime(Speed::NONE);
        stageCardManager->online = true;
        engine = std::make_unique<Engine>();
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        Frames(1);  // built and awake; the controller starts in the next frame
        fight = engine->scenes.ActiveScene().Find("Canvas/Content")->GetComponent<FightManager>();
        ASSERT_NE(fight, nullptr);
        fight->matchMessages = &queue;
        fight->onMatchEnd.AddListener([this](const FightManager::MatchEnd& end) { matchEnd = end; });
        Frames(3);
    }

    // The opponent's hand and the start, with the local player moving first; returns once the player may drag.
    void BeginTurns() {
        queue.Push(FakeMatchQueue::Kind::ENEMY_DECK, "them", {"0_Wall", "0_Wall", "1_1", "2_1", "3_1", "4_1", "5_1", "6_1"});
        queue.Push(FakeMatchQueue::Kind::START, "me");
        ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }, 600));
    }

    // Plays to the end: the player drags on their turns, the opponent's placements arrive as messages on theirs.
    void PlayOnlineToTheEnd() {
        int moves = 0;
        while (!matchEnd) {
            const int turn = fight->currentTurn;
            if (PlayerMayMove()) {
                PlayerMove(moves++);
                ASSERT_FALSE(HasFatalFailure());
                continue;
            }
            ASSERT_FALSE(fight->playerTurn) << "the player's turn stalled at turn " << turn;
            const CardUiManager* card = nullptr;
            for (const CardUiManager* view : fight->enemyDeckManager->deckCardManagers)
                if (!card && !view->disabled) card = view;
            ASSERT_NE(card, nullptr);
            queue.Push(FakeMatchQueue::Kind::PLACEMENT, "them", {card->GetCard()->id}, EmptyFields().front());
            ASSERT_TRUE(FramesUntil([&] { return fight->currentTurn > turn; }, 600));
            ASSERT_TRUE(FramesUntil([&] { return matchEnd.has_value() || PlayerMayMove(); }, 600));
        }
    }

    // The scene goes first: its match controller lets go of the queue as it is torn down.
    ~OnlineFightSceneTest() override { engine.reset(); }

    FakeMatchQueue queue;
};

// An online match runs on the opponent's messages: its hand arrives, the start names who moves, its placements
// land on the board (an occupied field is ignored), ours are sent, and the server's lose message decides.
TEST_F(OnlineFightSceneTest, OnlineMatchFollowsTheMessages) {
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(fight->onlineMatch);
    EXPECT_TRUE(fight->onlineTimerContainer->activeSelf());
    EXPECT_FALSE(fight->enemyDeckManager->initialized());  // waits for the opponent's cards

    queue.Push(FakeMatchQueue::Kind::ENEMY_DECK, "them", {"0_Wall", "0_Wall", "1_1", "2_1", "3_1", "4_1", "5_1", "6_1"});
    queue.Push(FakeMatchQueue::Kind::ENEMY_NAME, "", {}, -1, "Rival");
    queue.Push(FakeMatchQueue::Kind::START, "them");
    Frames(3);
    EXPECT_TRUE(fight->enemyDeckManager->initialized());
    EXPECT_EQ(fight->onlineEnemyText->text, "Rival");
    EXPECT_FALSE(fight->playerTurn);
    Frames(5 * 60);  // the who-starts display, then no computer move: the opponent is a person
    EXPECT_EQ(fight->currentTurn, 0);

    queue.Push(FakeMatchQueue::Kind::PLACEMENT, "them", {"0_Wall"}, 5);
    Frames(5);
    EXPECT_EQ(fight->currentTurn, 1);
    ASSERT_TRUE(fight->gameFieldCards[5]->IsCardSet());
    EXPECT_EQ(fight->gameFieldCards[5]->GetCard()->playerCard, Card::Owner::ENEMY_CARD);
    EXPECT_TRUE(fight->enemyDeckManager->deckCardManagers[0]->disabled);

    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }, 60));
    Drag(FightScene::SlotCentre(false, 0), FightScene::FieldCentre(6));
    Frames(5);
    ASSERT_EQ(queue.sent.size(), 1u);
    EXPECT_EQ(queue.sent[0], (std::pair<int, std::string>{6, "0_Wall"}));
    EXPECT_EQ(fight->currentTurn, 2);

    // A field already taken, and a card the opponent has no more of, change nothing.
    queue.Push(FakeMatchQueue::Kind::PLACEMENT, "them", {"0_Wall"}, 6);
    Frames(3);
    queue.Push(FakeMatchQueue::Kind::PLACEMENT, "them", {"9_1"}, 7);
    Frames(3);
    EXPECT_EQ(fight->currentTurn, 2);
    queue.Push(FakeMatchQueue::Kind::REMAINING_TIME, "", {}, -1, "42");
    Frames(2);
    EXPECT_EQ(fight->timerText->text, "42");

    queue.Push(FakeMatchQueue::Kind::LOSE, "me");
    Frames(3);
    ASSERT_TRUE(matchEnd);
    EXPECT_EQ(matchEnd->result, FightManager::Result::DEFEAT);
    EXPECT_EQ(matchEnd->onlineLoseScore, FightManager::LOCAL_PLAYER_LOST);
    EXPECT_TRUE(matchEnd->online);
    EXPECT_EQ(fight->onlineMatchMessageQueueIndex, queue.Count());
    Frames(60);
    EXPECT_TRUE(queue.endMessages.empty());  // the server ended the match: it knows the result

    engine.reset();  // leaving the scene ends the match for this client
    EXPECT_TRUE(queue.cleared);
    EXPECT_FALSE(stageCardManager->online);
    EXPECT_TRUE(stageCardManager->onlineEnemyCards.empty());
}

// The server cannot be reached any more in the middle of a match: the match ends at once, booked like a surrender,
// and the result dialog says the connection is lost instead of naming a defeat; nothing is sent.
TEST_F(OnlineFightSceneTest, ALostConnectionEndsTheMatchWithItsOwnMessage) {
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    BeginTurns();
    ASSERT_FALSE(HasFatalFailure());
    const int money = playerManager->playerStats->money;
    queue.lost = true;
    Frames(3);
    ASSERT_TRUE(matchEnd) << "the match went on without a connection";
    EXPECT_TRUE(matchEnd->connectionLost);
    EXPECT_TRUE(matchEnd->surrender);
    EXPECT_TRUE(fight->matchOver);
    Frames(60);
    MatchResultDialog* dialog = ResultDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->shell->IsOpen());
    EXPECT_EQ(dialog->resultText->text, widgets::Localized("fight_connection_lost"));
    EXPECT_TRUE(queue.sent.empty());
    EXPECT_TRUE(queue.endMessages.empty());
    EXPECT_EQ(playerManager->playerStats->money, money);
}

// A ranked match reads the own leaderboard record before it shows the timer and names; the server's new score after
// the match then shows as a change in the result dialog, also from the starting score a first match is read at.
// Random matches read nothing, and a failed read shows no change.
TEST_F(OnlineFightSceneTest, ARankedMatchShowsTheChangeFromItsOldLeaderboardScore) {
    using Entry = MatchMessageQueue::LeaderboardEntry;
    struct Case {
        const char* name;
        std::optional<std::string> gameType;
        std::optional<Entry> record;  // what the read completes with
        std::string oldScore;         // then held by the match
        std::string newScore;         // sent by the server after the match
        std::optional<Color> newScoreColour;  // none: no change is shown
    };
    const Case cases[] = {
        {"ranked, score went down", "master", Entry{"1200", "7"}, "1200", "1180", Theme::Standard().colors.worse},
        {"ranked, a record without a score", "god", Entry{std::nullopt, std::nullopt}, "0", "25", Theme::Standard().colors.better},
        {"ranked, first match: the starting score", "rookie", Entry{"1000", std::nullopt}, "1000", "1016", Theme::Standard().colors.better},
        {"ranked, the read failed", "rookie", std::nullopt, "", "1000", std::nullopt},
        {"random", std::nullopt, std::nullopt, "", "1000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue = FakeMatchQueue{};
        queue.rankedGameType = c.gameType;
        StartOnline();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(queue.leaderboardReads, c.gameType ? std::vector<std::string>{*c.gameType} : std::vector<std::string>{});
        // A ranked match waits for the read before it shows the timer and the names.
        EXPECT_EQ(fight->onlineTimerContainer->activeSelf(), !c.gameType);
        EXPECT_EQ(fight->onlinePlayersContainer->activeSelf(), !c.gameType);
        queue.leaderboardRecord.Complete(c.record);
        Frames(2);
        EXPECT_TRUE(fight->onlineTimerContainer->activeSelf());
        EXPECT_TRUE(fight->onlinePlayersContainer->activeSelf());
        EXPECT_EQ(fight->oldLeaderBoardScore, c.oldScore);

        queue.Push(FakeMatchQueue::Kind::LOSE, "them");
        ASSERT_TRUE(FramesUntil([&] { return matchEnd.has_value(); }, 10));
        Frames(30);
        queue.Push(FakeMatchQueue::Kind::LEADERBOARD_SCORE, "", {}, -1, c.newScore);
        Frames(120);
        MatchResultDialog* dialog = ResultDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->scoreContainer->activeSelf(), c.newScoreColour.has_value());
        if (c.newScoreColour) {
            EXPECT_EQ(dialog->oldScore->text, c.oldScore);
            EXPECT_EQ(dialog->newScore->text, c.newScore);
            EXPECT_EQ(dialog->newScore->color, *c.newScoreColour);
        }
        engine.reset();
        Restart();
        matchEnd.reset();
    }
}

// The end message carries our own result and goes out once, only when the match ended on the board: after the
// server's lose message and after a surrender the server already knows.
TEST_F(OnlineFightSceneTest, TheEndMessageIsSentOnceOnlyForAMatchThatEndedOnTheBoard) {
    enum class End { BOARD, LOSE_MESSAGE, SURRENDER };
    for (const End end : {End::BOARD, End::LOSE_MESSAGE, End::SURRENDER}) {
        SCOPED_TRACE("end " + std::to_string(static_cast<int>(end)));
        queue = FakeMatchQueue{};
        StartOnline();
        ASSERT_FALSE(HasFatalFailure());
        BeginTurns();
        ASSERT_FALSE(HasFatalFailure());
        switch (end) {
            case End::BOARD:
                PlayOnlineToTheEnd();
                ASSERT_FALSE(HasFatalFailure());
                break;
            case End::LOSE_MESSAGE:
                queue.Push(FakeMatchQueue::Kind::LOSE, "them");
                break;
            case End::SURRENDER:
                fight->Surrender();
                break;
        }
        ASSERT_TRUE(FramesUntil([&] { return matchEnd.has_value(); }, 10));
        Frames(120);
        ASSERT_NE(ResultDialog(), nullptr);
        EXPECT_TRUE(ResultDialog()->dialogVisible);
        if (end == End::BOARD) {
            EXPECT_EQ(fight->currentTurn, FightManager::PLACEMENTS);
            EXPECT_EQ(queue.endMessages, std::vector<int>{static_cast<int>(matchEnd->result)});
        } else {
            EXPECT_TRUE(queue.endMessages.empty());
        }
        engine.reset();
        Restart();
        matchEnd.reset();
    }
}

// The scene drawn offscreen in every screenshot setting, each shot also passing the layout check: the who-starts
// display, mid-match, a capture in progress, a placed card's detail popup and the result dialog. Frames are drawn
// only for the shots; the layout check looks at the scene while nothing moves.
TEST_F(FightSceneTest, Screenshots) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        // A new start in the setting's language: fresh modules read the stored language.
        Restart();
        placements = 0;
        matchEnd.reset();
        Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, setting.language);
        renderer = &sdl;
        StartMatch(Stage::Difficulty::HARD, Speed::NORMAL, 11);
        ASSERT_FALSE(HasFatalFailure());
        auto shoot = [&](const std::string& name, bool checkLayout = true) {
            if (checkLayout) test::ExpectCleanLayout(*engine);
            Ui().DrawFrame();
            EXPECT_TRUE(sdl.SaveScreenshot(setting.File(name)));
        };
        Frames(150);
        EXPECT_TRUE(fight->playerDecisionContainer->activeSelf());
        shoot("fight_who_starts");

        auto capturing = [&] {
            for (CardUiManager* field : fight->gameFieldCards)
                if (field->IsCardSet() && field->transform().localScale().y < 0.6f) return true;
            return false;
        };
        bool midMatchShot = false;
        int moves = 0;
        while (!matchEnd && !capturing()) {
            ASSERT_TRUE(FramesUntil([&] { return matchEnd.has_value() || PlayerMayMove() || capturing(); }));
            if (capturing() || matchEnd) break;
            if (!midMatchShot && fight->currentTurn >= 4) {
                shoot("fight_mid_match");
                midMatchShot = true;
            }
            PlayerMove(moves++);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_TRUE(capturing()) << "no capture happened in this match";
        EXPECT_TRUE(midMatchShot);
        shoot("fight_capture", false);  // the cards are on their way

        // A tap on a placed card opens its detail popup.
        ASSERT_TRUE(FramesUntil([&] { return matchEnd.has_value() || PlayerMayMove(); }));
        int placed = -1;
        for (int field = 0; field < FightManager::PLACEMENTS; ++field) {
            const Card* card = fight->gameFieldCards[static_cast<size_t>(field)]->GetCard();
            if (card && !card->isWall && card->playerCard != Card::Owner::NONE_CARD) placed = field;
        }
        ASSERT_GE(placed, 0);
        Ui().Tap(FightScene::FieldCentre(placed));
        Frames(58);
        auto* popup = engine->scenes.ActiveScene().Find("Canvas/Content/Dialogs/CardDetailDialog");
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->activeSelf());
        shoot("fight_card_detail");
        Ui().Click(*popup->GetComponent<MatchCardDetailDialog>()->closeButton);
        Frames(30);
        EXPECT_FALSE(popup->GetComponent<MatchCardDetailDialog>()->IsShown());

        fight->Surrender();
        Frames(120);
        ASSERT_NE(ResultDialog(), nullptr);
        EXPECT_TRUE(ResultDialog()->dialogVisible);
        shoot("fight_result");
        engine.reset();
        renderer = nullptr;
    });
}

}  // namespace
}  // namespace arvolt
