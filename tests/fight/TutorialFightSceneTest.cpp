/*
 * Plays the tutorial fight with real content, driving the engine frame by frame and acting as the
 * player through mouse drags, taps and button presses. StartTutorial prepares the managers' state
 * and loads the fight scene; after that the tests wait for a tutorial step, compare what the scene
 * shows and permits, then act to bring on the next step. One test follows the whole tutorial from
 * a table and goes on into normal play, the other tries a forbidden drop. The helpers read the
 * live scene, so they need StartTutorial to have run first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fight/CardClickHandler.h"
#include "fight/CardEnterHandler.h"
#include "fight/CardUiManager.h"
#include "fight/DeckInitManager.h"
#include "fight/FightManager.h"
#include "fight/FightScene.h"
#include "fight/TutorialFightHandler.h"
#include "fight/MatchCardDetailDialog.h"
#include "fight/MatchInput.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {


// The first match of a new player, played step by step through the event system with the game's content.
class TutorialFightSceneTest : public ModuleFixture {
protected:
    // Paths, preferences and Time are set through static calls, outside any one engine, so they
    // are put in a known state before a test starts.
    TutorialFightSceneTest() {
        Paths::SetStreamingAssetsPath(ARVOLT_SOURCE_CONTENT_DIR);
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        Time::Reset();
    }
    ~TutorialFightSceneTest() override {
        // The engine goes first, while the content path it was loaded with is still set.
        engine.reset();
        Paths::ResetOverrides();
    }

    // Returns void because the ASSERT macros require it; the results are left in engine, fight and
    // tutorial.
    void StartTutorial() {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        // Stage, difficulty and step are all set before the scene is loaded, so the fight finds
        // them in place when it starts.
        stageCardManager->SetStage(stageCardManager->stageData.groups.front().stages.front());
        stageDifficultyManager->ChangeDifficulty(Stage::Difficulty::TUTORIAL);
        tutorialManager->tutorialStep = 0;
        // A fixed seed makes the random choices repeat from run to run.
        Random::InitState(7);
        engine = std::make_unique<Engine>();
        // The scene has to be registered before it can be loaded by name.
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        // Lets the loaded scene run for two frames before its objects are looked up.
        Frames(2);
        fight = engine->scenes.ActiveScene().Find("Canvas/Content")->GetComponent<FightManager>();
        ASSERT_NE(fight, nullptr);
        tutorial = fight->gameObject().GetComponent<TutorialFightHandler>();
        ASSERT_NE(tutorial, nullptr);
    }

    void Frames(int n) { test::StepFrames(*engine, n, false); }
    template <class Condition>
    bool FramesUntil(Condition condition, int maxFrames = 6000) {
        // The frame limit turns a tutorial that hangs into a failed assertion instead of an
        // endless loop.
        return test::StepUntil(*engine, condition, maxFrames, false);
    }
    void Drag(Vec2 from, Vec2 to) { test::DragWithMouse(*engine, from, to, false); }
    void Tap(Vec2 at) { test::TapWithMouse(*engine, at, false); }

    // Slots are gathered in ascending order, as DropableFields does with fields, so both lists
    // compare directly with those in the walk table.
    std::vector<int> DragableSlots() const {
        std::vector<int> slots;
        for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot)
            if (fight->playerDeckManager->deckCardClickHandlers[static_cast<size_t>(slot)]->dragable) slots.push_back(slot);
        return slots;
    }
    std::vector<int> DropableFields() const {
        std::vector<int> fields;
        for (int field = 0; field < FightManager::PLACEMENTS; ++field)
            if (fight->gameFieldCards[static_cast<size_t>(field)]->gameObject().GetComponent<CardEnterHandler>()->dropable)
                fields.push_back(field);
        return fields;
    }
    std::string ShownText() const {
        // The box may be at the top or bottom, with or without a button, each with its own Text.
        // The first one active in the hierarchy wins; with none active the result is empty, which
        // matches a table text of -1.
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
    // The localised text of "tut_<n>".
    static std::string Tut(int n) { return LocalizationManager::instance->GetLocalizedValue("tut_" + std::to_string(n)); }
    // The player's turn with the hand open and the who-starts display gone.
    bool PlayerMayMove() const {
        return fight->playerTurn && !fight->placementRunning && fight->playerDeckManager->activate &&
               !fight->playerDeckManager->lockContainerTrigger && !fight->playerDeckManager->lockContainerAll->activeSelf() &&
               !fight->playerDecisionContainer->activeSelf();
    }
    static Vec2 Centre(const GameObject& object) {
        const RectF r = object.transform.WorldBounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    int StepNow() const { return tutorialManager->tutorialStep; }
    bool StepShown(int step) const { return StepNow() == step && (step >= 31 || !ShownText().empty() || !tutorial->descriptionContainerBottom->activeSelf()); }

    std::unique_ptr<Engine> engine;
    // Both point to components owned by the engine's scene: null until StartTutorial has found
    // them, and not to be used once the engine is reset.
    FightManager* fight = nullptr;
    TutorialFightHandler* tutorial = nullptr;
};

// One step of the walk through: the text it shows (-1: no box), the cards and fields it allows, and what the
// player does; a computer step is left to the scripted opponent.
struct Expect {
    int step;
    // The number in the "tut_" key, which is not the step number: step 4 shows text 3.
    int text;
    // Slots and fields are compared as complete lists, so a card or field allowed by mistake fails
    // as surely as a missing one.
    std::vector<int> slots;
    std::vector<int> fields;
    enum class Do { GOT_IT, DRAG, WAIT, OPEN_DETAIL, CLOSE_DETAIL } action;
    // Slot and field matter to DRAG alone; the other actions leave them at -1.
    int fromSlot = -1;
    int toField = -1;
};

TEST_F(TutorialFightSceneTest, PlaysEveryStepWithItsTextAndAllowedCardsAndFinishesIntoEasyPlay) {
    using Do = Expect::Do;
    // Steps 2, 5, 24 and 28 have no row, as they pass between a drag and the next row. The lists
    // hold for the moment before the player acts, so a row can drop on a field it does not list:
    // step 4 drops on field 2 with no field open yet.
    const std::vector<Expect> walk = {
        {0, 0, {}, {}, Do::GOT_IT},
        {1, 1, {0, 1}, {3}, Do::DRAG, 0, 3},  // drag start moves to step 2, the drop to 3
        {3, -1, {}, {}, Do::WAIT},
        {4, 3, {1}, {}, Do::DRAG, 1, 2},
        {6, -1, {}, {}, Do::WAIT},
        {7, 5, {}, {}, Do::OPEN_DETAIL},
        {8, 6, {}, {}, Do::GOT_IT},
        {9, 7, {}, {}, Do::GOT_IT},
        {10, 8, {}, {}, Do::GOT_IT},
        {11, 9, {}, {}, Do::GOT_IT},
        {12, 10, {}, {}, Do::GOT_IT},
        {13, 11, {}, {}, Do::GOT_IT},
        {14, 12, {}, {}, Do::GOT_IT},
        {15, 13, {}, {}, Do::GOT_IT},
        {16, 14, {}, {}, Do::GOT_IT},
        {17, 15, {}, {}, Do::CLOSE_DETAIL},
        {18, 16, {}, {}, Do::GOT_IT},
        {19, 17, {2}, {7}, Do::DRAG, 2, 7},
        {20, -1, {}, {}, Do::WAIT},
        {21, 18, {}, {}, Do::GOT_IT},
        {22, 19, {}, {}, Do::GOT_IT},
        {23, 20, {4}, {}, Do::DRAG, 4, 10},  // the drag start opens field 10
        {25, -1, {}, {}, Do::WAIT},
        {26, 22, {}, {}, Do::GOT_IT},
        {27, 23, {5}, {8}, Do::DRAG, 5, 8},
        {29, -1, {}, {}, Do::WAIT},
        {30, 25, {3, 6, 7}, {}, Do::GOT_IT},  // from here the hand lock frees the hand again
    };
    StartTutorial();
    for (const Expect& e : walk) {
        SCOPED_TRACE("step " + std::to_string(e.step));
        // Waits for exactly this step, so a tutorial that runs past it fails here too, with the
        // step it reached in the message.
        ASSERT_TRUE(FramesUntil([&] { return StepNow() == e.step; })) << "stuck at step " << StepNow();
        // Let the step's pause run out.
        Frames(70);
        // The step must outlast those 70 frames without any input, including the steps that wait
        // for the opponent.
        ASSERT_EQ(StepNow(), e.step);
        EXPECT_EQ(ShownText(), e.text < 0 ? "" : Tut(e.text));
        EXPECT_EQ(DragableSlots(), e.slots);
        EXPECT_EQ(DropableFields(), e.fields);
        switch (e.action) {
            case Do::GOT_IT:
                ASSERT_NE(ShownGotIt(), nullptr);
                ShownGotIt()->Press();
                break;
            case Do::DRAG:
                // Without a button, dragging the card is the way on.
                EXPECT_EQ(ShownGotIt(), nullptr);
                // The step can be reached while cards are still being placed or the hand is
                // locked, so the drag waits for the player's turn.
                ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
                Drag(FightScene::SlotCentre(false, e.fromSlot), FightScene::FieldCentre(e.toField));
                // The placement takes a while after the mouse is released; the card counts as
                // played once the field reports it.
                ASSERT_TRUE(FramesUntil([&] { return fight->gameFieldCards[static_cast<size_t>(e.toField)]->IsCardSet(); }));
                break;
            case Do::OPEN_DETAIL:
                Tap(FightScene::SlotCentre(false, 2));
                break;
            case Do::CLOSE_DETAIL:
                ASSERT_TRUE(tutorial->detailDialog->IsShown());
                // Closes the dialog with a real tap on the middle of its button, so the button
                // must also be reachable by the pointer.
                Tap(Centre(tutorial->dialogButton->gameObject()));
                break;
            // Nothing to do: the wait at the top of the next round gives the opponent up to 6000
            // frames.
            case Do::WAIT: break;
        }
    }
    ASSERT_TRUE(FramesUntil([&] { return StepNow() == 31; }));
    Frames(2);
    EXPECT_EQ(ShownText(), "");
    // Finishing the tutorial switches the difficulty that StartTutorial had set to TUTORIAL.
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::EASY);
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    // The walk played slots 0, 1, 2, 4 and 5, so these three are left.
    EXPECT_EQ(DragableSlots(), (std::vector<int>{3, 6, 7}));
    EXPECT_EQ(DropableFields().size(), 16u);
    // The walk and the opponent have filled several fields, so the first free one is searched for
    // rather than fixed. The search relies on at least one being free.
    int empty = 0;
    while (fight->gameFieldCards[static_cast<size_t>(empty)]->IsCardSet()) ++empty;
    Drag(FightScene::SlotCentre(false, 6), FightScene::FieldCentre(empty));
    EXPECT_TRUE(FramesUntil([&] { return fight->gameFieldCards[static_cast<size_t>(empty)]->IsCardSet(); }));
}

TEST_F(TutorialFightSceneTest, AWallDraggedToAnotherFieldThanThreeIsRefused) {
    StartTutorial();
    // The first text box takes some frames to appear, so the test waits for its button before
    // pressing it.
    ASSERT_TRUE(FramesUntil([&] { return ShownGotIt() != nullptr; }));
    ShownGotIt()->Press();
    ASSERT_TRUE(FramesUntil([&] { return StepNow() == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return PlayerMayMove(); }));
    EXPECT_EQ(DragableSlots(), (std::vector<int>{0, 1}));
    EXPECT_EQ(DropableFields(), (std::vector<int>{3}));
    // Slot 0 may be dragged, but field 3 is the one open, so the drop on 5 must be refused.
    Drag(FightScene::SlotCentre(false, 0), FightScene::FieldCentre(5));
    // Gives a wrongly accepted card time to land before the field is checked.
    Frames(60);
    EXPECT_FALSE(fight->gameFieldCards[5]->IsCardSet());
    // Starting the drag moved the step from 1 to 2; an accepted drop would have taken it to 3.
    EXPECT_EQ(StepNow(), 2);  // the drag started; the card went back to the hand
}

}  // namespace
}  // namespace arvolt
