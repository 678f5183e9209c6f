/*
 * Builds card views on a canvas, gives them cards and checks sprites, texts, positions and
 * animation lengths, then feeds pointer events to the drag and drop handlers. A view takes a card
 * through SetCard and shows it once ChangeUiBasedOnCard runs, so the tests call that again after
 * changing a card or its board position. Animations run as tasks on the view and advance only when
 * the engine is stepped, which lets the tests measure them in frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "cards/CardInstanceManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/CardEnterHandler.h"
#include "cards/view/CardUiManager.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;

// Card views on a bare canvas with the game's card catalogue.
class CardViewTest : public ModuleFixture {
protected:
    // The content path is set before the card module loads, so that the load already sees it, and
    // the clock is reset so that no time carries over from an earlier test.
    CardViewTest() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        Time::Reset();
        EXPECT_TRUE(LoadModule(*cardInstanceManager));
        canvas = &engine.scenes.ActiveScene().CreateObject("Canvas");
        canvas->transform.Stretch();
    }
    // The path override is static state and would otherwise reach the tests that run after this
    // one.
    ~CardViewTest() override { Paths::ResetOverrides(); }

    // One engine step passes before the view is handed out, so a test meets it after its first
    // frame.
    CardUiManager& View(Vec2 centre = {500, 500}) {
        CardUiManager& view = CardUiManager::Build(*canvas, "Card", centre, 200);
        engine.Step(STEP);
        return view;
    }
    // Returns a copy of the catalogue card with the owner set, so a test may change it without
    // touching the catalogue.
    Card Make(const char* id, Card::Owner owner) {
        std::optional<Card> card = cardInstanceManager->GetInstanceOfCard(id);
        EXPECT_TRUE(card) << id;
        card->playerCard = owner;
        return *card;
    }
    int ShownArrows(const CardUiManager& view) const {
        int shown = 0;
        for (Image* arrow : view.directionImages) shown += arrow->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    // Starts the animation and steps the engine until the view has no running task. The limit of
    // 1000 frames, about 16.7 seconds at this step, turns an animation that never ends into a
    // failed comparison instead of a hanging test.
    int FramesOf(CardUiManager& view, Task<bool> animation) {
        view.Run(std::move(animation));
        int frames = 0;
        while (view.RunningTaskCount() > 0 && frames < 1000) {
            engine.Step(STEP);
            ++frames;
        }
        return frames;
    }

    Engine engine;
    // Belongs to the engine's active scene, which created it.
    GameObject* canvas = nullptr;
};

TEST_F(CardViewTest, EnemyHandCardShowsItsBackUntilItLiesOnTheBoard) {
    CardUiManager& view = View();
    EXPECT_EQ(view.cardBackground->sprite, CardUiManager::VIOLET_BACKGROUND);  // a blank card from the start
    EXPECT_FALSE(view.IsCardSet());
    view.SetCard(Make("1_1", Card::Owner::ENEMY_CARD), false, false);
    view.ChangeUiBasedOnCard();
    EXPECT_EQ(view.cardSkin->sprite, CardUiManager::UNKNOWN_CARD);
    EXPECT_EQ(view.cardBackground->sprite, CardUiManager::RED_BACKGROUND);
    EXPECT_FALSE(view.valueContainer->activeSelf());
    EXPECT_FALSE(view.cardFrame->gameObject().activeSelf());

    // A board position alone turns the enemy card face up; the card itself is the same as before.
    view.gameFieldPos = 3;
    view.ChangeUiBasedOnCard();
    EXPECT_EQ(view.cardSkin->sprite, view.GetCard()->skin);
    EXPECT_TRUE(view.valueContainer->activeSelf());
    EXPECT_TRUE(view.cardFrame->gameObject().activeSelf());
    EXPECT_EQ(view.cardValueTexts[0]->text, std::to_string(view.GetCard()->attackPower));
    EXPECT_EQ(view.cardValueTexts[1]->text, view.GetCard()->GetAttackTypeAsString());
    EXPECT_EQ(view.cardValueTexts[2]->text, std::to_string(view.GetCard()->phyDef));
    EXPECT_EQ(view.cardValueTexts[3]->text, std::to_string(view.GetCard()->magDef));
}

TEST_F(CardViewTest, PuzzleAndDebugShowEnemyFacesAndWallsShowNoValues) {
    CardUiManager& puzzle = View();
    // An enemy card without a board position, as in the test above, but with the last argument
    // true, and now the face shows.
    puzzle.SetCard(Make("2_1", Card::Owner::ENEMY_CARD), false, true);
    puzzle.ChangeUiBasedOnCard();
    EXPECT_EQ(puzzle.cardSkin->sprite, puzzle.GetCard()->skin);
    EXPECT_TRUE(puzzle.valueContainer->activeSelf());

    CardUiManager& wall = View({900, 500});
    wall.SetCard(Make("0_Wall", Card::Owner::PLAYER_CARD), false, false);
    wall.ChangeUiBasedOnCard();
    EXPECT_EQ(wall.cardBackground->sprite, CardUiManager::BLUE_BACKGROUND);
    EXPECT_TRUE(wall.cardSkin->gameObject().activeSelf());
    EXPECT_FALSE(wall.valueContainer->activeSelf());
    EXPECT_FALSE(wall.cardFrame->gameObject().activeSelf());
}

TEST_F(CardViewTest, ShowsExactlyTheCardsArrows) {
    CardUiManager& view = View();
    Card card = Make("1_1", Card::Owner::PLAYER_CARD);
    // The catalogue's own arrows are replaced, so the expected count does not depend on the game's
    // data.
    card.directions = std::vector<Card::Direction>{Card::Direction::DIRECTION_N, Card::Direction::DIRECTION_SE};
    view.SetCard(card, false, false);
    view.ChangeUiBasedOnCard();
    EXPECT_EQ(ShownArrows(view), 2);
    // The value of a direction is also its index in directionImages, so reordering either one
    // breaks the match.
    EXPECT_TRUE(view.directionImages[static_cast<size_t>(Card::Direction::DIRECTION_N)]->gameObject().activeSelf());
    EXPECT_TRUE(view.directionImages[static_cast<size_t>(Card::Direction::DIRECTION_SE)]->gameObject().activeSelf());
}

TEST_F(CardViewTest, LeansFifteenUnitsTowardsItsTarget) {
    CardUiManager& view = View({500, 500});
    // Canvas y points down: north is up the screen.
    struct Case {
        Card::Direction direction;
        Vec2 offset;
    };
    // Diagonals move 15 on both axes rather than 15 along the diagonal. From (500, 500), north
    // gives (500, 485) and south-east gives (515, 515).
    const Case cases[] = {{Card::Direction::DIRECTION_N, {0, -15}},   {Card::Direction::DIRECTION_NE, {15, -15}},
                          {Card::Direction::DIRECTION_E, {15, 0}},    {Card::Direction::DIRECTION_SE, {15, 15}},
                          {Card::Direction::DIRECTION_S, {0, 15}},    {Card::Direction::DIRECTION_SW, {-15, 15}},
                          {Card::Direction::DIRECTION_W, {-15, 0}},   {Card::Direction::DIRECTION_NW, {-15, -15}}};
    for (const Case& c : cases)
        EXPECT_EQ(view.GetDirectionMovement(c.direction), (Vec2{500, 500} + c.offset)) << static_cast<int>(c.direction);
}

// With no settings module the fixed durations apply; with speed NONE everything is instant and the capture
// still turns the card and its background.
TEST_F(CardViewTest, BattleAnimationsTakeTheirTime) {
    CardUiManager& view = View();
    view.SetCard(Make("1_1", Card::Owner::ENEMY_CARD), false, false);
    view.gameFieldPos = 0;
    view.ChangeUiBasedOnCard();
    const auto fixed = AnimationTiming::FIXED_DURATIONS;
    // Seconds times 60 gives frames: an attack time of 0.5 s would mean 1.5 * 0.5 * 60 = 45
    // frames. The margin of 3 allows for frames spent on starting and ending the task.
    EXPECT_NEAR(FramesOf(view, view.StartAttackAnimation(false)), 1.5f * fixed.attackAnimationTime * 60, 3);
    EXPECT_NEAR(FramesOf(view, view.StartCaptureAnimation(false)), 2 * fixed.captureAnimationTime * 60, 3);
    // A capture hands the card to the other side, so the enemy's card is now the player's.
    EXPECT_EQ(view.GetCard()->playerCard, Card::Owner::PLAYER_CARD);
    EXPECT_EQ(view.cardBackground->sprite, CardUiManager::BLUE_BACKGROUND);
    EXPECT_FLOAT_EQ(view.transform().localScale().y, 1);

    // Loaded only now, because the durations above are the ones used without a settings module.
    ASSERT_TRUE(LoadModule(*fightSettings));
    fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NONE);
    // Instant animations may still take a few frames to run through their steps, hence a small
    // limit and not zero.
    EXPECT_LE(FramesOf(view, view.StartDirectionAttackAnimation(Card::Direction::DIRECTION_E, false)), 5);
    EXPECT_LE(FramesOf(view, view.StartAttackAnimation(false)), 3);
    EXPECT_LE(FramesOf(view, view.StartDefendingAnimation(false)), 3);
    EXPECT_LE(FramesOf(view, view.StartCaptureAnimation(false)), 3);
    // The second capture turns the card back to the enemy, which shows that the change works in
    // both directions.
    EXPECT_EQ(view.GetCard()->playerCard, Card::Owner::ENEMY_CARD);
    EXPECT_EQ(view.cardBackground->sprite, CardUiManager::RED_BACKGROUND);
    // The attack towards the east must leave the view where it was built, even with no time to
    // move.
    EXPECT_EQ(view.transform().anchoredPosition(), (Vec2{500, 500}));
}

// A drop target: green while an allowed card hovers over it empty, one drop only, and a card dropped on its
// own view is reported.
TEST_F(CardViewTest, DropTargetHighlightsAndTakesOneDrop) {
    // This view gets no card, which makes it the empty field that a card can be dropped on.
    CardUiManager& field = View({500, 500});
    auto& enter = field.gameObject().AddComponent<CardEnterHandler>();
    enter.cardUiManager = &field;
    auto& ownSource = field.gameObject().AddComponent<CardClickHandler>();
    ownSource.cardUiManager = &field;
    // The field's own drag handler is linked to its drop handler, so that a drop can also lock
    // dragging from this field.
    enter.cardClickListener = &ownSource;
    CardUiManager& hand = View({900, 500});
    auto& source = hand.gameObject().AddComponent<CardClickHandler>();
    source.cardUiManager = &hand;
    hand.SetCard(Make("1_1", Card::Owner::PLAYER_CARD), false, false);

    PointerEventData data;
    data.pointerDrag = &hand.gameObject();
    data.dragging = true;
    source.OnBeginDrag(data);  // locked: nothing is dragged
    enter.OnPointerEnter(data);
    EXPECT_EQ(field.cardBackground->sprite, CardUiManager::VIOLET_BACKGROUND);

    source.dragable = true;
    source.OnBeginDrag(data);
    enter.OnPointerEnter(data);
    EXPECT_EQ(field.cardBackground->sprite, CardEnterHandler::GREEN_BACKGROUND);
    enter.OnPointerExit(data);
    EXPECT_EQ(field.cardBackground->sprite, CardUiManager::VIOLET_BACKGROUND);

    // Starts after the hover steps, so the counts below cover the drops alone.
    LogCapture log;
    enter.OnDrop(data);  // no match controller in this scene
    EXPECT_EQ(log.Count("FightManger instance is not set up"), 1);
    // The drop uses up the target even though no match controller took the card, and both flags go
    // down with it.
    EXPECT_FALSE(enter.dropable);
    EXPECT_FALSE(ownSource.dragable);
    enter.OnDrop(data);
    EXPECT_EQ(log.Count("FightManger instance is not set up"), 1);  // one drop only

    // The first drop cleared both flags, so they are raised again to let a second drag and drop
    // through.
    enter.dropable = true;
    ownSource.dragable = true;
    PointerEventData own;
    // The dragged object is the field itself, so the drop meets its own view and takes the other
    // branch, with a different message.
    own.pointerDrag = &field.gameObject();
    ownSource.OnBeginDrag(own);
    enter.OnDrop(own);
    EXPECT_EQ(log.Count("deckCardManager is null"), 1);
}

}  // namespace
}  // namespace arvolt
