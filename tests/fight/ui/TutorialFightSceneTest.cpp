#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "engine/platform/Paths.h"
#include "base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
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
#include "fight/ui/MatchCardDetailDialog.h"
#include "fight/ui/MatchSceneFixture.h"
#include "fight/ui/TutorialWalk.h"
#include "ui/Layout.h"
#include "fight/ui/TutorialFightHandler.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

using Movement = TutorialHandler::Movement;
using Target = TutorialFightHandler::Target;

using test::Expect;
using test::Walk;

// The first match of a new player, played step by step through the event system with the game's content.
class TutorialFightSceneTest : public test::MatchSceneFixture {
protected:
    // Beside the detail popup's panel, on the dim behind it, clear of the description boxes.
    static constexpr Vec2 BESIDE_POPUP{60, 560};


    void StartTutorial() {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        stageCardManager->SetStage(stageCardManager->stageData.groups.front().stages.front());
        stageDifficultyManager->ChangeDifficulty(Stage::Difficulty::TUTORIAL);
        tutorialManager->tutorialStep = 0;
        Random::InitState(7);
        engine = std::make_unique<Engine>();
        if (renderer) engine->SetRenderer(renderer);
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        for (int frame = 0; frame < 5 && !tutorial; ++frame) {
            Frames(1);
            GameObject* content = engine->scenes.ActiveScene().Find("Canvas/Content");
            fight = content ? content->GetComponent<FightManager>() : nullptr;
            TutorialFightHandler* handler = fight ? fight->gameObject().GetComponent<TutorialFightHandler>() : nullptr;
            if (handler && handler->Running()) tutorial = handler;
        }
        ASSERT_NE(tutorial, nullptr);
        // The frame in which the who-starts display goes is the tutorial's time zero.
        ASSERT_TRUE(FramesUntil([&] { return !fight->playerDecisionContainer->activeSelf(); }));
        startTime = Time::time;
    }

    // Frames are not drawn; a screenshot draws the one it keeps.
    void Frames(int n) { Ui().Frames(n); }
    template <class Condition>
    bool FramesUntil(Condition condition, int maxFrames = 6000) {
        return Ui().StepUntil(condition, maxFrames);
    }
    void Tap(Vec2 at) { Ui().Tap(at); }
    void Drag(int slot, int field) { Ui().Drag(FightScene::SlotCentre(false, slot), FightScene::FieldCentre(field)); }
    // Lifts the slot's card and carries it three steps to the right, held.
    void DragBegin(int slot) {
        test::UiDriver ui = Ui();
        const Vec2 from = FightScene::SlotCentre(false, slot);
        ui.Press(from);
        for (int i = 1; i <= 3; ++i) ui.MoveTo(from + Vec2{40.0f * i, 0});
    }
    // Carries the held card onto the field (four frames there) and lets go.
    void DropOn(int field) {
        test::UiDriver ui = Ui();
        const Vec2 to = FightScene::FieldCentre(field);
        for (int i = 1; i <= 4; ++i) ui.MoveTo(to);
        ui.Release(to);
    }

    std::vector<int> DragableSlots() const { return DragableSlotsOf(*fight); }
    std::vector<int> DropableFields() const {
        std::vector<int> fields;
        for (int field = 0; field < FightManager::PLACEMENTS; ++field)
            if (fight->gameFieldCards[static_cast<size_t>(field)]->gameObject().GetComponent<CardEnterHandler>()->dropable)
                fields.push_back(field);
        return fields;
    }
    std::vector<int> ShownContainers() const {
        std::vector<int> shown;
        for (size_t i = 0; i < tutorial->tutorialContainers.size(); ++i)
            if (tutorial->tutorialContainers[i]->activeInHierarchy()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    std::vector<int> ShownArrows() const {
        std::vector<int> shown;
        for (size_t i = 0; i < tutorial->arrows.size(); ++i)
            if (tutorial->arrows[i]->activeInHierarchy()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    std::string ShownText() const {
        for (Text* text : {tutorial->descriptionBottom, tutorial->descriptionBottomWithoutButton, tutorial->descriptionTop,
                           tutorial->descriptionTopWithoutButton})
            if (text->gameObject().activeInHierarchy()) return text->text;
        return "";
    }
    Button* ShownGotIt() const {
        for (Button* button : {tutorial->gotItButtonBottom, tutorial->gotItButtonTop})
            if (button->gameObject().activeInHierarchy()) return button;
        return nullptr;
    }
    // The localised text of "tut_<n>" as the walk sees it: it plays with the mouse, so the one hint that names the
    // pointer says "click".
    static std::string Tut(int n) {
        const std::string key = "tut_" + std::to_string(n);
        return LocalizationManager::instance->GetLocalizedValue(n == 5 ? key + "_click" : key);
    }
    // The player's turn with the hand open and the who-starts display gone.
    bool PlayerMayMove() const {
        return fight->playerTurn && !fight->placementRunning && fight->playerDeckManager->activate &&
               !fight->playerDeckManager->lockContainerTrigger && !fight->playerDeckManager->lockContainerAll->activeSelf() &&
               !fight->playerDecisionContainer->activeSelf();
    }
    int StepNow() const { return tutorialManager->tutorialStep; }
    bool DetailShown() const { return tutorial->detailDialog->IsShown(); }
    void SaveScreenshot(const std::string& file) {
        if (!renderer) return;
        Ui().DrawFrame();
        EXPECT_TRUE(renderer->SaveScreenshot(file));
    }

    // The object an arrow points at.
    GameObject& TargetOf(const TutorialFightHandler::Arrow& arrow) const {
        const MatchCardDetailDialog& detail = *tutorial->detailDialog;
        const size_t index = static_cast<size_t>(std::max(arrow.index, 0));
        switch (arrow.target) {
            case Target::HAND_SLOT: return fight->playerDeckManager->deckCardManagers[index]->gameObject();
            case Target::FIELD: return fight->gameFieldCards[index]->gameObject();
            case Target::DETAIL_CARD_ARROW: return detail.cardView->directionImages[index]->gameObject();
            case Target::DETAIL_ATTACK: return *detail.valueRows[0];
            case Target::DETAIL_ATTACK_TYPE: return *detail.valueRows[1];
            case Target::DETAIL_PHY_DEF: return *detail.valueRows[2];
            case Target::DETAIL_MAG_DEF: return *detail.valueRows[3];
            case Target::DETAIL_RARITY: return detail.rarityText->gameObject();
            case Target::DETAIL_STARS: return *detail.starsContainer;
            case Target::DETAIL_CLOSE: return detail.closeButton->gameObject();
        }
        return detail.gameObject();
    }

    // Plays the tutorial through to the free match after it; atStep runs once each step shows what it shows.
    void PlayTutorial(int secondWallField, const std::function<void(const Expect&)>& atStep = {}) {
        using Do = Expect::Do;
        StartTutorial();
        ASSERT_FALSE(HasFatalFailure());
        for (const Expect& e : Walk(secondWallField)) {
            SCOPED_TRACE("step " + std::to_string(e.step));
            ASSERT_TRUE(FramesUntil([&] { return StepNow() == e.step; })) << "stuck at step " << StepNow();
            if (e.step == 17) {
                // Until the step's pause is over the close button is not there and the popup stays open.
                EXPECT_FALSE(tutorial->dialogButton->gameObject().activeInHierarchy());
                Ui().Tap(tutorial->dialogButton->gameObject());
                Tap(BESIDE_POPUP);
                EXPECT_TRUE(DetailShown());
                EXPECT_EQ(StepNow(), 17);
            }
            // Let the step's pauses run out; step 0 shows its pointer 5 s after its box.
            Frames(e.step == 0 ? 340 : 70);
            ASSERT_EQ(StepNow(), e.step);
            EXPECT_EQ(ShownText(), e.text < 0 ? "" : Tut(e.text));
            EXPECT_EQ(ShownContainers(), e.container < 0 ? std::vector<int>{} : std::vector<int>{e.container});
            EXPECT_EQ(tutorial->currentTutorialArrowContainer, e.container);
            EXPECT_EQ(ShownArrows(), e.arrows);
            EXPECT_EQ(DragableSlots(), e.slots);
            EXPECT_EQ(DropableFields(), e.fields);
            if (e.step == 7) {
                // The computer's second wall took the one of fields 1 and 2 the player left.
                const CardUiManager& other = *fight->gameFieldCards[secondWallField == 1 ? 2 : 1];
                ASSERT_TRUE(other.IsCardSet());
                EXPECT_EQ(other.GetCard()->playerCard, Card::Owner::ENEMY_CARD);
                EXPECT_EQ(fight->gameFieldCards[static_cast<size_t>(secondWallField)]->GetCard()->playerCard,
                          Card::Owner::PLAYER_CARD);
            }
            if (e.step >= 8 && e.step <= 17) {
                // While the texts explain the popup, neither a tap beside it nor one where its close button will
                // be closes it.
                ASSERT_TRUE(DetailShown());
                EXPECT_EQ(tutorial->dialogButton->gameObject().activeInHierarchy(), e.step == 17);
                Tap(BESIDE_POPUP);
                if (e.step < 17) Ui().Tap(tutorial->dialogButton->gameObject());
                if (e.step < 17) Ui().Escape();  // nor does Escape, which opens no settings either
                EXPECT_FALSE(fight->dialogLayer->GetComponentInChildren<MatchSettingsHandler>()->IsOpen());
                EXPECT_TRUE(DetailShown());
                EXPECT_EQ(StepNow(), e.step);
            }
            if (atStep) atStep(e);
            switch (e.action) {
                case Do::GOT_IT:
                    ASSERT_NE(ShownGotIt(), nullptr);
                    ShownGotIt()->Press();
                    break;
                case Do::DRAG_BEGIN:
                    EXPECT_EQ(ShownGotIt(), nullptr);
                    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
                    DragBegin(e.slot);
                    break;
                case Do::DROP:
                    EXPECT_EQ(ShownGotIt(), nullptr);
                    DropOn(e.field);
                    ASSERT_TRUE(FramesUntil([&] { return fight->gameFieldCards[static_cast<size_t>(e.field)]->IsCardSet(); }));
                    break;
                case Do::DRAG:
                    EXPECT_EQ(ShownGotIt(), nullptr);
                    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
                    Drag(e.slot, e.field);
                    ASSERT_TRUE(FramesUntil([&] { return fight->gameFieldCards[static_cast<size_t>(e.field)]->IsCardSet(); }));
                    break;
                case Do::OPEN_DETAIL:
                    Tap(FightScene::SlotCentre(false, 2));
                    break;
                case Do::CLOSE_DETAIL:
                    Ui().Tap(tutorial->dialogButton->gameObject());
                    EXPECT_FALSE(DetailShown());
                    break;
                case Do::WAIT: break;
            }
        }
        ASSERT_TRUE(FramesUntil([&] { return StepNow() == TutorialManager::LAST_FIGHT_TUTORIAL_STEP; }));
        Frames(2);
        EXPECT_EQ(ShownText(), "");
        EXPECT_EQ(ShownContainers(), std::vector<int>{});
        EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::EASY);
    }

    // After the tutorial: on each of the player's turns every card left in the hand may be dragged and every empty
    // field takes a drop; the cards are played out until the board is full, each on another field.
    void PlayOutFreely() {
        for (int turn = 0; !fight->matchOver; ++turn) {
            SCOPED_TRACE("free turn " + std::to_string(turn));
            ASSERT_TRUE(FramesUntil([&] { return fight->matchOver || PlayerMayMove(); }));
            if (fight->matchOver) break;
            std::vector<int> inHand, empty;
            for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot)
                if (fight->playerDeckManager->deckCardManagers[static_cast<size_t>(slot)]->IsCardSet()) inHand.push_back(slot);
            for (int field = 0; field < FightManager::PLACEMENTS; ++field)
                if (!fight->gameFieldCards[static_cast<size_t>(field)]->IsCardSet()) empty.push_back(field);
            ASSERT_FALSE(inHand.empty());
            EXPECT_EQ(DragableSlots(), inHand);
            for (int field : empty)
                EXPECT_TRUE(fight->gameFieldCards[static_cast<size_t>(field)]->gameObject().GetComponent<CardEnterHandler>()->dropable)
                    << "field " << field;
            const int slot = inHand[static_cast<size_t>(turn) % inHand.size()];
            const int field = empty[static_cast<size_t>(turn * 3) % empty.size()];
            Drag(slot, field);
            ASSERT_TRUE(FramesUntil([&] { return fight->gameFieldCards[static_cast<size_t>(field)]->IsCardSet(); }));
        }
        int placed = 0;
        for (CardUiManager* field : fight->gameFieldCards) placed += field->IsCardSet() ? 1 : 0;
        EXPECT_EQ(placed, FightManager::PLACEMENTS);
    }

    Renderer* renderer = nullptr;
    FightManager* fight = nullptr;
    TutorialFightHandler* tutorial = nullptr;
    float startTime = 0;
};

TEST_F(TutorialFightSceneTest, PlaysEveryStepWithItsTextArrowsAndAllowedCardsWithTheSecondWallOnField2) {
    PlayTutorial(2);
    ASSERT_FALSE(HasFatalFailure());
    PlayOutFreely();
}

TEST_F(TutorialFightSceneTest, PlaysEveryStepWithItsTextArrowsAndAllowedCardsWithTheSecondWallOnField1) {
    PlayTutorial(1);
    ASSERT_FALSE(HasFatalFailure());
    PlayOutFreely();
}

// A step that asks for one card to be played keeps the other hand cards shut: a tap on one of them opens no popup
// (the popup would cover the card the step points at) and the step stays where it is.
TEST_F(TutorialFightSceneTest, AStepThatAsksForACardOpensNoPopupForTheOtherHandCards) {
    using Do = Expect::Do;
    int tried = 0;
    PlayTutorial(2, [&](const Expect& e) {
        if (e.action != Do::DRAG && e.action != Do::DRAG_BEGIN) return;
        ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
        for (int slot = 0; slot < static_cast<int>(fight->playerDeckManager->deckCardManagers.size()); ++slot) {
            const CardUiManager& card = *fight->playerDeckManager->deckCardManagers[static_cast<size_t>(slot)];
            const bool asked = std::find(e.slots.begin(), e.slots.end(), slot) != e.slots.end();
            if (asked || !card.IsCardSet() || card.GetCard()->isWall || !card.gameObject().activeInHierarchy()) continue;
            SCOPED_TRACE("slot " + std::to_string(slot));
            EXPECT_FALSE(fight->playerDeckManager->deckCardClickHandlers[static_cast<size_t>(slot)]->clickable);
            Tap(FightScene::SlotCentre(false, slot));
            Frames(2);
            EXPECT_FALSE(DetailShown());
            EXPECT_EQ(StepNow(), e.step);
            ++tried;
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(tried, 0);
}

TEST_F(TutorialFightSceneTest, StepZeroShowsItsBoxAfterHalfASecondAndItsPointerFiveSecondsLater) {
    StartTutorial();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return ShownGotIt() != nullptr; }));
    EXPECT_NEAR(Time::time - startTime, 0.5f, 1.5f * test::UiDriver::STEP);
    EXPECT_EQ(ShownText(), Tut(0));
    EXPECT_EQ(ShownArrows(), std::vector<int>{});
    const float boxTime = Time::time;
    ASSERT_TRUE(FramesUntil([&] { return !ShownArrows().empty(); }));
    EXPECT_NEAR(Time::time - boxTime, 5.0f, 1.5f * test::UiDriver::STEP);
    EXPECT_EQ(ShownArrows(), (std::vector<int>{0, 1}));
}

TEST_F(TutorialFightSceneTest, TheFirstStepWaitsUntilTheWhoStartsDisplayHasGone) {
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    stageCardManager->SetStage(stageCardManager->stageData.groups.front().stages.front());
    stageDifficultyManager->ChangeDifficulty(Stage::Difficulty::TUTORIAL);
    tutorialManager->tutorialStep = 0;
    engine = std::make_unique<Engine>();
    FightScene::Register(engine->scenes);
    engine->scenes.LoadScene(FightScene::NAME);
    ASSERT_TRUE(FramesUntil([&] {
        GameObject* content = engine->scenes.ActiveScene().Find("Canvas/Content");
        fight = content ? content->GetComponent<FightManager>() : nullptr;
        return fight && fight->playerDecisionContainer->activeSelf();
    }, 5));
    tutorial = fight->gameObject().GetComponent<TutorialFightHandler>();
    ASSERT_NE(tutorial, nullptr);
    // The display runs four seconds when the player starts: neither a text nor a got-it button shows over it.
    int displayFrames = 0;
    while (fight->playerDecisionContainer->activeSelf() && displayFrames < 600) {
        EXPECT_EQ(tutorial->ShownStep(), -1);
        EXPECT_EQ(ShownText(), "");
        EXPECT_EQ(ShownGotIt(), nullptr);
        Frames(1);
        ++displayFrames;
    }
    EXPECT_NEAR(displayFrames * test::UiDriver::STEP, 4.0f, 3 * test::UiDriver::STEP);
    const float gone = Time::time;
    EXPECT_EQ(tutorial->ShownStep(), 0);
    ASSERT_TRUE(FramesUntil([&] { return ShownGotIt() != nullptr; }));
    EXPECT_NEAR(Time::time - gone, 0.5f, 1.5f * test::UiDriver::STEP);
    EXPECT_EQ(ShownText(), Tut(0));
}

// Watches the match frame by frame: when the computer puts a card down (its hand view goes) and when the tutorial leaves each step.
class TutorialClock : public Component {
public:
    FightManager* fight = nullptr;
    std::vector<float> computerMoves;
    std::map<int, float> stepLeft;

protected:
    void Update() override {
        // A placed card's hand view is disabled at once.
        int placed = 0;
        for (CardUiManager* view : fight->enemyDeckManager->deckCardManagers) placed += view->disabled ? 1 : 0;
        if (placed > this->placed) computerMoves.push_back(Time::time);
        this->placed = placed;
        const int now = TutorialManager::instance->tutorialStep;
        if (now != step && step >= 0) stepLeft[step] = Time::time;
        step = now;
    }

private:
    int placed = 0;
    int step = -1;
};

TEST_F(TutorialFightSceneTest, EachScriptedComputerMoveIsFollowedByItsPauseBeforeTheNextStep) {
    TutorialClock* clock = nullptr;
    PlayTutorial(2, [&](const Expect& e) {
        if (clock) return;
        ASSERT_EQ(e.step, 0);
        clock = &fight->gameObject().AddComponent<TutorialClock>();
        clock->fight = fight;
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(clock, nullptr);
    // The steps that wait for the computer, with the pause after its move.
    const std::pair<int, float> pauses[] = {{3, 1.5f}, {6, 1.5f}, {20, 2.5f}, {25, 3.5f}, {29, 1.5f}};
    ASSERT_GE(clock->computerMoves.size(), std::size(pauses));
    for (size_t move = 0; move < std::size(pauses); ++move) {
        const auto [step, pause] = pauses[move];
        SCOPED_TRACE("computer move " + std::to_string(move));
        ASSERT_EQ(clock->stepLeft.count(step), 1u);
        EXPECT_NEAR(clock->stepLeft[step] - clock->computerMoves[move], pause, 1.5f * test::UiDriver::STEP);
    }
}

TEST_F(TutorialFightSceneTest, GotItDuringStepZerosPauseLeavesItsPointerOut) {
    StartTutorial();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return ShownGotIt() != nullptr; }));
    ShownGotIt()->Press();
    Frames(400);
    EXPECT_EQ(StepNow(), 1);
    EXPECT_EQ(ShownText(), Tut(1));
    EXPECT_EQ(ShownArrows(), std::vector<int>{});
}

TEST_F(TutorialFightSceneTest, AnArrowSwingsFifteenUnitsAwayFromItsTargetAndBackEveryThreeQuartersOfASecond) {
    StartTutorial();
    ASSERT_FALSE(HasFatalFailure());
    // Step 2's arrow points right at field 3 and swings to the left.
    ASSERT_TRUE(FramesUntil([&] { return ShownGotIt() != nullptr; }));
    ShownGotIt()->Press();
    ASSERT_TRUE(FramesUntil([&] { return StepNow() == 1 && PlayerMayMove(); }));
    DragBegin(0);
    ASSERT_EQ(StepNow(), 2);
    ASSERT_TRUE(FramesUntil([&] { return tutorial->arrows[2]->activeInHierarchy(); }, 5));
    const GameObject& arrow = *tutorial->arrows[2];
    const Vec2 rest = tutorial->ArrowRestPosition(2);
    std::vector<Vec2> offsets;
    for (int frame = 0; frame <= 135; ++frame) {
        offsets.push_back(arrow.transform.anchoredPosition() - rest);
        Frames(1);
    }
    // 45 frames are 0.75 s: it passes the middle of its swing every 45 frames, alternately away and back, and
    // turns at rest and 15 units away.
    std::vector<int> crossings;
    float least = 0, most = -15;
    for (size_t frame = 0; frame < offsets.size(); ++frame) {
        least = std::min(least, offsets[frame].x);
        most = std::max(most, offsets[frame].x);
        EXPECT_FLOAT_EQ(offsets[frame].y, 0);
        if (frame > 0 && (offsets[frame - 1].x > -7.5f) != (offsets[frame].x > -7.5f))
            crossings.push_back(static_cast<int>(frame));
    }
    EXPECT_NEAR(least, -15, 0.05f);
    EXPECT_NEAR(most, 0, 0.05f);
    ASSERT_GE(crossings.size(), 2u);
    for (size_t i = 1; i < crossings.size(); ++i) EXPECT_NEAR(crossings[i] - crossings[i - 1], 45, 1);
}

TEST_F(TutorialFightSceneTest, EveryArrowRestsWithItsTipOnWhatItPointsAtComingFromTheSideItPointsFrom) {
    StartTutorial();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(tutorial->tutorialContainers.size(), size_t{TutorialFightHandler::CONTAINERS});
    ASSERT_EQ(tutorial->arrows.size(), size_t{TutorialFightHandler::ARROWS});
    const float reach = TutorialHandler::ARROW_TIP * TutorialHandler::ARROW_SIZE;
    for (int index = 0; index < TutorialFightHandler::ARROWS; ++index) {
        SCOPED_TRACE("arrow " + std::to_string(index));
        const TutorialFightHandler::Arrow& arrow = TutorialFightHandler::ArrowAt(index);
        const GameObject& object = *tutorial->arrows[static_cast<size_t>(index)];
        EXPECT_EQ(object.parent(), tutorial->tutorialContainers[static_cast<size_t>(arrow.container)]);
        const Vec2 way = arrow.movement == Movement::UP     ? Vec2{0, -1}
                         : arrow.movement == Movement::DOWN ? Vec2{0, 1}
                         : arrow.movement == Movement::LEFT ? Vec2{-1, 0}
                                                            : Vec2{1, 0};
        const Vec2 centre = object.transform.WorldPosition();
        const Vec2 tip = centre + way * reach;
        RectF target = TargetOf(arrow).transform.WorldBounds();
        // Texts are aimed at from just outside.
        const RectF near{target.x - 12, target.y - 12, target.w + 24, target.h + 24};
        EXPECT_TRUE(near.Contains(tip)) << "tip " << tip.x << "," << tip.y;
        EXPECT_FALSE(target.Contains(centre));
        // The swing leads away from the target.
        const Vec2 swing = tutorial->MovementOffset(arrow.movement);
        EXPECT_LT(swing.x * way.x + swing.y * way.y, 0);
    }
}

// The top box over the board stands under the score, on the board's first row: the score, both side panels and
// the rows below stay in sight. Over the card popup it takes the top of the screen, clear of the popup's panel.
TEST_F(TutorialFightSceneTest, TheTopBoxOverTheBoardLeavesTheScoreAndTheSidePanelsInSight) {
    StartTutorial();
    ASSERT_FALSE(HasFatalFailure());
    GameObject& probe = engine->scenes.ActiveScene().Find("Canvas")->CreateChild("Probe");
    layout::Apply(probe.transform, TutorialFightHandler::TopOverBoard());
    const RectF box = probe.transform.WorldBounds();
    for (const char* kept : {"Canvas/Content/ScoreBox", "Canvas/Content/EnemyPanel", "Canvas/Content/PlayerPanel",
                             "Canvas/Content/EnemyTurn", "Canvas/Content/PlayerTurn"}) {
        GameObject* o = engine->scenes.ActiveScene().Find(kept);
        ASSERT_NE(o, nullptr) << kept;
        EXPECT_FALSE(test::layout_check::Overlap(box, o->transform.WorldBounds())) << kept;
    }
    for (int field = 4; field < FightManager::PLACEMENTS; ++field)
        EXPECT_FALSE(test::layout_check::Overlap(box, fight->gameFieldCards[static_cast<size_t>(field)]->transform().WorldBounds()))
            << "field " << field;
    layout::Apply(probe.transform, TutorialFightHandler::TopOverPopup());
    const Vec2 panel = MatchCardDetailDialog::PANEL_SIZE;  // centred on the canvas once grown
    const RectF popupPanel{(CANVAS_WIDTH - panel.x) / 2, (CANVAS_HEIGHT - panel.y) / 2, panel.x, panel.y};
    EXPECT_FALSE(test::layout_check::Overlap(probe.transform.WorldBounds(), popupPanel));
}

// A box over the board never covers the fields its step is about: where a card may drop, what the step's arrows
// point at and the card placed last (the one the text talks about after the computer's move).
TEST_F(TutorialFightSceneTest, NoBoxCoversTheFieldsItsStepIsAbout) {
    int checked = 0;
    PlayTutorial(2, [&](const Expect& e) {
        if (DetailShown()) return;
        GameObject* box = nullptr;
        for (GameObject* container : {tutorial->descriptionContainerBottom, tutorial->descriptionContainerTop})
            if (container->activeInHierarchy()) box = container;
        if (!box) return;
        std::vector<int> fields = e.fields;
        for (int arrow : e.arrows)
            if (TutorialFightHandler::ArrowAt(arrow).target == Target::FIELD)
                fields.push_back(TutorialFightHandler::ArrowAt(arrow).index);
        if (fight->lastPlacedField >= 0) fields.push_back(fight->lastPlacedField);
        for (int field : fields) {
            EXPECT_FALSE(test::layout_check::Overlap(
                box->transform.WorldBounds(), fight->gameFieldCards[static_cast<size_t>(field)]->transform().WorldBounds()))
                << "step " << e.step << ": the box covers field " << field;
            ++checked;
        }
    });
    EXPECT_GT(checked, 10);
}

// The bottom box covers the board's last row and the top box its first: a step about a field there takes the other.
TEST_F(TutorialFightSceneTest, ABoxGivesWayToTheRowItsStepIsAbout) {
    using Box = TutorialFightHandler::Box;
    using Step = TutorialFightHandler::Step;
    EXPECT_EQ(TutorialFightHandler::BoxOverBoard(Step{.box = Box::BOTTOM, .dropFields = {13}}, -1), Box::TOP);
    EXPECT_EQ(TutorialFightHandler::BoxOverBoard(Step{.box = Box::BOTTOM, .dropFields = {7}}, -1), Box::BOTTOM);
    EXPECT_EQ(TutorialFightHandler::BoxOverBoard(Step{.box = Box::BOTTOM}, 14), Box::TOP) << "the card placed last";
    EXPECT_EQ(TutorialFightHandler::BoxOverBoard(Step{.box = Box::TOP}, 1), Box::BOTTOM);
    EXPECT_EQ(TutorialFightHandler::BoxOverBoard(Step{.box = Box::TOP, .dropFields = {2, 14}}, -1), Box::TOP)
        << "both rows matter: the step keeps its own box";
    for (int field = 0; field < 4; ++field) {
        EXPECT_TRUE(TutorialFightHandler::Covers(TutorialFightHandler::TopOverBoard(), {field}));
        EXPECT_FALSE(TutorialFightHandler::Covers(TutorialFightHandler::BottomOverBoard(), {field}));
        EXPECT_TRUE(TutorialFightHandler::Covers(TutorialFightHandler::BottomOverBoard(), {12 + field}));
        EXPECT_FALSE(TutorialFightHandler::Covers(TutorialFightHandler::TopOverBoard(), {12 + field}));
    }
}

TEST_F(TutorialFightSceneTest, AWallDraggedToAnotherFieldThanThreeIsRefused) {
    StartTutorial();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return ShownGotIt() != nullptr; }));
    ShownGotIt()->Press();
    ASSERT_TRUE(FramesUntil([&] { return StepNow() == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    EXPECT_EQ(DragableSlots(), (std::vector<int>{0, 1}));
    EXPECT_EQ(DropableFields(), (std::vector<int>{3}));
    Drag(0, 5);
    Frames(60);
    EXPECT_FALSE(fight->gameFieldCards[5]->IsCardSet());
    EXPECT_EQ(StepNow(), 2);  // the drag started; the card went back to the hand
}

// The steps drawn offscreen in every screenshot setting, kept as artefacts to look at, each passing the layout
// check: the arrows at the walls, at the first wall's field, at the second wall's fields, at the parts of the
// detail popup and at the card that takes revenge.
TEST_F(TutorialFightSceneTest, Screenshots) {
    const std::set<int> shots = {0, 2, 5, 7, 8, 9, 10, 11, 12, 15, 16, 17, 19, 22, 23, 24, 27, 28};
    arvolt::test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const arvolt::test::ScreenshotSetting& setting) {
        // A new start in the setting's language: fresh modules, the stored language, the first match again.
        Restart();
        tutorial = nullptr;
        fight = nullptr;
        Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, setting.language);
        renderer = &sdl;
        PlayTutorial(2, [&](const Expect& e) {
            if (!shots.count(e.step)) return;
            // The whole scene, but while the player carries a card (the drop steps) only the tutorial's boxes:
            // the carried card shows its values enlarged past its value bar.
            if (e.action == Expect::Do::DROP)
                arvolt::test::ExpectCleanLayout(*tutorial->overlay, sdl);
            else
                arvolt::test::ExpectCleanLayout(*engine);
            SaveScreenshot(setting.File("tutorial_step_" + std::to_string(e.step)));
        });
        engine.reset();
        renderer = nullptr;
    });
}

}  // namespace
}  // namespace arvolt
