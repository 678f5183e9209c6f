/*
 * Plays a scripted tutorial from two constant tables, one of steps and one of arrows that the
 * steps name by position. Attach builds the boxes and arrows and subscribes to match events; SetUp
 * then caches the card handlers and locks the input. HandleTutorialSteps reads the step number
 * from TutorialManager and runs that row as a coroutine, which shows the box, grants input and
 * starts the arrows. Update polls the shown step's trigger and calls IncreaseTutorialStep when it
 * fires. The running flag gates these entry points, and a new step stops the previous step's
 * coroutine first.
 */
#include "fight/ui/TutorialFightHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/CanvasSize.h"
#include "engine/core/GameObject.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/CardEnterHandler.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchCardDetailDialog.h"
#include "fight/ui/KIManager.h"
#include "shell/LocalizationManager.h"
#include "shell/TutorialManager.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

namespace {

using Box = TutorialFightHandler::Box;
using Advance = TutorialFightHandler::Advance;
using Step = TutorialFightHandler::Step;
using Arrow = TutorialFightHandler::Arrow;
using Target = TutorialFightHandler::Target;
using Movement = TutorialHandler::Movement;

// A step with a pause begins by hiding its boxes; the pointer follows the box unless pointerWait says otherwise.
// The captured card stays marked (arrow 17) while step 23 marks the hand card that takes revenge (arrow 16).
const std::vector<Step>& Table() {
    // A row's position is its step number, so inserting or removing one shifts the steps after it,
    // and DETAIL_CLOSE_STEP has to keep pointing at the DETAIL_CLOSE row. The table is static, so
    // the references StepAt hands out stay valid while a step's coroutine is suspended.
    static const std::vector<Step> table = {
        {.wait = 0.5f, .box = Box::BOTTOM, .text = 0, .gotIt = true, .pointerWait = 5, .container = 0, .arrows = {0, 1},
         .advance = Advance::GOT_IT},                                                                         // 0
        {.box = Box::BOTTOM, .text = 1, .dragSlots = {0, 1}, .dropFields = {3}, .advance = Advance::DRAG_START},  // 1
        {.hideContainer = 0, .box = Box::BOTTOM, .text = 2, .container = 1, .arrows = {2}, .dragSlots = {0, 1},
         .dropFields = {3}, .advance = Advance::DROP},                                                             // 2
        {.hideContainer = 1, .advance = Advance::COMPUTER_MOVE},                                                   // 3
        {.box = Box::BOTTOM, .text = 3, .container = 0, .arrows = {0, 1}, .onlyCardsInHand = true,
         .dragSlots = {0, 1}, .advance = Advance::DRAG_START},                                                     // 4
        {.hideContainer = 0, .box = Box::BOTTOM, .text = 4, .container = 2, .arrows = {3, 4}, .dragSlots = {0, 1},
         .dropFields = {1, 2}, .advance = Advance::DROP},                                                          // 5
        {.hideContainer = 2, .advance = Advance::COMPUTER_MOVE},                                                   // 6
        {.box = Box::BOTTOM, .text = 5, .container = 3, .arrows = {5}, .clickSlots = {2},
         .advance = Advance::DETAIL_OPEN},                                                                         // 7
        {.hideContainer = 3, .wait = 1, .box = Box::BOTTOM, .text = 6, .gotIt = true, .container = 4, .arrows = {6},
         .advance = Advance::GOT_IT},                                                                              // 8
        {.hideContainer = 4, .wait = 0.5f, .box = Box::BOTTOM, .text = 7, .gotIt = true, .container = 5,
         .arrows = {7}, .advance = Advance::GOT_IT},                                                               // 9
        {.hideContainer = 5, .wait = 0.5f, .box = Box::TOP, .text = 8, .gotIt = true, .container = 6, .arrows = {8},
         .advance = Advance::GOT_IT},                                                                              // 10
        {.hideContainer = 6, .wait = 0.5f, .box = Box::TOP, .text = 9, .gotIt = true, .container = 7, .arrows = {9},
         .advance = Advance::GOT_IT},                                                                              // 11
        {.hideContainer = 7, .wait = 0.5f, .box = Box::TOP, .text = 10, .gotIt = true, .container = 8,
         .arrows = {10, 11}, .advance = Advance::GOT_IT},                                                          // 12
        {.box = Box::TOP, .text = 11, .gotIt = true, .advance = Advance::GOT_IT},                                  // 13
        {.box = Box::TOP, .text = 12, .gotIt = true, .advance = Advance::GOT_IT},                                  // 14
        {.hideContainer = 8, .wait = 0.5f, .box = Box::BOTTOM, .text = 13, .gotIt = true, .container = 9,
         .arrows = {12}, .advance = Advance::GOT_IT},                                                              // 15
        {.hideContainer = 9, .wait = 0.5f, .box = Box::BOTTOM, .text = 14, .gotIt = true, .container = 10,
         .arrows = {13}, .advance = Advance::GOT_IT},                                                              // 16
        {.hideContainer = 10, .wait = 0.5f, .box = Box::BOTTOM, .text = 15, .container = 11, .arrows = {14},
         .activateDialogButton = true, .advance = Advance::DETAIL_CLOSE},                                          // 17
        {.hideContainer = 11, .wait = 0.5f, .box = Box::BOTTOM, .text = 16, .gotIt = true, .container = 3,
         .arrows = {5}, .advance = Advance::GOT_IT},                                                               // 18
        {.hideContainer = 3, .box = Box::BOTTOM, .text = 17, .container = 12, .arrows = {15}, .dragSlots = {2},
         .dropFields = {7}, .advance = Advance::DROP},                                                             // 19
        {.hideContainer = 12, .advance = Advance::COMPUTER_MOVE},                                                  // 20
        {.box = Box::TOP, .text = 18, .gotIt = true, .advance = Advance::GOT_IT},                                  // 21
        {.box = Box::TOP, .text = 19, .gotIt = true, .container = 13, .arrows = {17}, .advance = Advance::GOT_IT},  // 22
        {.box = Box::TOP, .text = 20, .container = 13, .arrows = {16}, .dragSlots = {4},
         .advance = Advance::DRAG_START},                                                                          // 23
        {.hideContainer = 13, .box = Box::TOP, .text = 21, .container = 14, .arrows = {18}, .dragSlots = {4},
         .dropFields = {10}, .advance = Advance::DROP},                                                            // 24
        {.hideContainer = 14, .advance = Advance::COMPUTER_MOVE},                                                  // 25
        {.box = Box::TOP, .text = 22, .gotIt = true, .advance = Advance::GOT_IT},                                  // 26
        {.box = Box::TOP, .text = 23, .container = 15, .arrows = {19}, .dragSlots = {5}, .dropFields = {8},
         .advance = Advance::DRAG_START},                                                                          // 27
        {.hideContainer = 15, .box = Box::TOP, .text = 24, .container = 16, .arrows = {20}, .dragSlots = {5},
         .dropFields = {8}, .advance = Advance::DROP},                                                             // 28
        {.hideContainer = 16, .advance = Advance::COMPUTER_MOVE},                                                  // 29
        {.box = Box::TOP, .text = 25, .gotIt = true, .advance = Advance::GOT_IT},                                  // 30
        {.advance = Advance::NONE},                                                                                // 31
    };
    return table;
}

// Arrows at cards point from where they rest into the card; arrows at texts stop short of them.
const std::vector<Arrow>& Arrows() {
    // Steps name these rows by position, so the order matters. The row count has to equal ARROWS
    // and the first number of each row has to stay below CONTAINERS, because BuildArrows loops
    // over the one and indexes with the other.
    static const std::vector<Arrow> arrows = {
        {0, Movement::UP, Target::HAND_SLOT, 0},        // the walls
        {0, Movement::UP, Target::HAND_SLOT, 1},
        {1, Movement::RIGHT, Target::FIELD, 3},         // the first wall's field
        {2, Movement::UP, Target::FIELD, 2},            // the second wall's fields
        {2, Movement::UP, Target::FIELD, 1},
        {3, Movement::DOWN, Target::HAND_SLOT, 2},      // the first card
        {4, Movement::LEFT, Target::DETAIL_ATTACK},
        {5, Movement::RIGHT, Target::DETAIL_ATTACK_TYPE},
        {6, Movement::LEFT, Target::DETAIL_PHY_DEF},
        {7, Movement::RIGHT, Target::DETAIL_MAG_DEF},
        {8, Movement::UP, Target::DETAIL_CARD_ARROW, static_cast<int>(Card::Direction::DIRECTION_S)},
        {8, Movement::RIGHT, Target::DETAIL_CARD_ARROW, static_cast<int>(Card::Direction::DIRECTION_W)},
        {9, Movement::RIGHT, Target::DETAIL_RARITY},
        {10, Movement::LEFT, Target::DETAIL_STARS},
        {11, Movement::RIGHT, Target::DETAIL_CLOSE},
        {12, Movement::RIGHT, Target::FIELD, 7},        // where the first card goes
        {13, Movement::DOWN, Target::HAND_SLOT, 4},     // the card that takes revenge
        {13, Movement::RIGHT, Target::FIELD, 7},        // the captured card
        {14, Movement::UP, Target::FIELD, 10},
        {15, Movement::RIGHT, Target::HAND_SLOT, 5},
        {16, Movement::UP, Target::FIELD, 8},
    };
    return arrows;
}

// These three are the insets BuildArrows passes to AimPoint; the sign decides whether the tip lies
// inside the target or short of it.
constexpr float CARD_INSET = 30;
constexpr float CARD_ARROW_INSET = 6;
constexpr float TEXT_GAP = -10;

// A hand card that is still to be played; a placed card's view may still report the drag that placed it.
bool InHand(const CardClickHandler& click) {
    // A view without a card, or one that is disabled, counts as not in hand. The null test comes
    // first because the other two read through the pointer.
    return click.cardUiManager != nullptr && click.cardUiManager->IsCardSet() && !click.cardUiManager->disabled;
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

// Out-of-range numbers are clamped instead of failing: -1 gives step 0 and 40 gives step 31.
// Update relies on this, as shownStep is -1 until the first step is handled.
const Step& TutorialFightHandler::StepAt(int step) {
    const auto& table = Table();
    return table.at(static_cast<size_t>(std::clamp(step, 0, static_cast<int>(table.size()) - 1)));
}

// Clamped like StepAt, so -1 gives arrow 0 and 30 gives arrow 20.
const Arrow& TutorialFightHandler::ArrowAt(int arrow) {
    const auto& arrows = Arrows();
    return arrows.at(static_cast<size_t>(std::clamp(arrow, 0, static_cast<int>(arrows.size()) - 1)));
}

// Anchored to the top right corner; the offset is negative in x and positive in y because y grows
// downwards, which moves the box inwards by the margin on both sides.
layout::Area TutorialFightHandler::TopOverPopup() { return layout::Full().At({1, 0}, BOX_SIZE, {-BOX_MARGIN, BOX_MARGIN}); }

// The width comes from the board, not from BOX_SIZE: it runs from the left edge of field 0 to the
// right edge of field 3. Only the height is shared with the other boxes. The box begins BOX_MARGIN
// above the board's top edge.
layout::Area TutorialFightHandler::TopOverBoard() {
    const float left = FightScene::FieldCentre(0).x - FightScene::CARD_SIZE / 2;
    const float right = FightScene::FieldCentre(3).x + FightScene::CARD_SIZE / 2;
    return layout::Full().At({0, 0}, {right - left, BOX_SIZE.y}, {left, FightScene::BOARD_TOP_LEFT.y - BOX_MARGIN});
}

layout::Area TutorialFightHandler::BottomOverBoard() {
    return layout::Full().At({1, 1}, BOX_SIZE, {-BOX_MARGIN, -BOX_MARGIN});
}

// Gathers fields from three sources without removing duplicates, which is harmless because Covers
// only asks whether at least one is hit. Step 5 with last placed field 3 gives 1, 2 from its
// drops, then 2, 1 from arrows 3 and 4, then 3. A negative lastPlacedField adds nothing.
std::vector<int> TutorialFightHandler::FieldsOfStep(const Step& step, int lastPlacedField) {
    std::vector<int> fields = step.dropFields;
    for (int arrow : step.arrows) {
        const Arrow& a = ArrowAt(arrow);
        if (a.target == Target::FIELD) fields.push_back(a.index);
    }
    if (lastPlacedField >= 0) fields.push_back(lastPlacedField);
    return fields;
}

// Resolves the place against the full canvas and tests it for overlap with each field's card
// square, which reaches half a card from the centre on every side. The comparisons are strict, so
// a box that merely touches a field's edge does not cover it. An empty list gives false.
bool TutorialFightHandler::Covers(const layout::Area& place, const std::vector<int>& fields) {
    const RectF box = place.In({CANVAS_WIDTH, CANVAS_HEIGHT});
    for (int field : fields) {
        const Vec2 c = FightScene::FieldCentre(field);
        const float half = FightScene::CARD_SIZE / 2;
        if (box.x < c.x + half && c.x - half < box.x + box.w && box.y < c.y + half && c.y - half < box.y + box.h)
            return true;
    }
    return false;
}

// The box switches sides only if that frees the fields: a BOTTOM step moves to TOP when
// bottomCovers is true and topCovers is false. If both places cover a field, or neither does, the
// step keeps its own box, since a switch would gain nothing.
TutorialFightHandler::Box TutorialFightHandler::BoxOverBoard(const Step& step, int lastPlacedField) {
    if (step.box == Box::NONE) return Box::NONE;
    const std::vector<int> fields = FieldsOfStep(step, lastPlacedField);
    const bool bottomCovers = Covers(BottomOverBoard(), fields);
    const bool topCovers = Covers(TopOverBoard(), fields);
    if (step.box == Box::BOTTOM && bottomCovers && !topCovers) return Box::TOP;
    if (step.box == Box::TOP && topCovers && !bottomCovers) return Box::BOTTOM;
    return step.box;
}

// Creates the component on the fight object and wires it in a fixed order. The fight manager, the
// dialog and the overlay have to be set before BuildArrows, because ArrowTarget and the arrow
// groups read them. The popup, the hand and the board must already be built, as their objects are
// looked up here to aim the arrows. The listeners keep references to the component and the fight
// manager, so both have to outlive the subscriptions.
TutorialFightHandler& TutorialFightHandler::Attach(FightManager& fight, GameObject& layer, MatchCardDetailDialog& detail) {
    auto& tutorial = fight.gameObject().AddComponent<TutorialFightHandler>();
    tutorial.fightManager = &fight;
    tutorial.detailDialog = &detail;
    tutorial.dialogButton = detail.closeButton;
    GameObject& overlay = layer.CreateChild("Tutorial");
    overlay.transform.Stretch();
    tutorial.overlay = &overlay;
    // The top box's place given here is only a start value; ShowBox sets it anew each time it
    // shows that box, depending on whether the popup is open.
    tutorial.BuildDescriptionBoxes(overlay, BottomOverBoard(), TopOverPopup());
    tutorial.BuildArrows();
    fight.tutorialHandler = &tutorial;
    if (fight.kIManager) fight.kIManager->tutorialHandler = &tutorial;
    // Only the player's own drops move a step on; the computer's moves do it after their scripted pauses.
    fight.onPlacementResolved.AddListener([&tutorial, &fight](int, const PlacementResolution&) {
        if (fight.playerTurn) tutorial.placementSeen = true;
    });
    // A surrendered tutorial match ends mid-step: its texts and arrows must not stay over the result dialog.
    fight.onMatchEnd.AddListener([&tutorial](const FightManager::MatchEnd&) { tutorial.StopTutorial(); });
    return tutorial;
}

GameObject& TutorialFightHandler::ArrowTarget(const Arrow& arrow) const {
    // Targets without an index carry -1, which would turn into a huge number as size_t, so it is
    // raised to 0; their cases do not use it. The lookups below are not range-checked, so hand
    // slots, fields and directions in the arrow table have to exist.
    const size_t index = static_cast<size_t>(std::max(arrow.index, 0));
    switch (arrow.target) {
        case Target::HAND_SLOT: return fightManager->playerDeckManager->deckCardManagers[index]->gameObject();
        case Target::FIELD: return fightManager->gameFieldCards[index]->gameObject();
        case Target::DETAIL_CARD_ARROW: return detailDialog->cardView->directionImages[index]->gameObject();
        case Target::DETAIL_ATTACK: return *detailDialog->valueRows[0];
        case Target::DETAIL_ATTACK_TYPE: return *detailDialog->valueRows[1];
        case Target::DETAIL_PHY_DEF: return *detailDialog->valueRows[2];
        case Target::DETAIL_MAG_DEF: return *detailDialog->valueRows[3];
        case Target::DETAIL_RARITY: return detailDialog->rarityText->gameObject();
        case Target::DETAIL_STARS: return *detailDialog->starsContainer;
        case Target::DETAIL_CLOSE: return detailDialog->closeButton->gameObject();
    }
    // Reached only by a value outside the listed targets; it gives the function a result on every
    // path.
    return detailDialog->gameObject();
}

void TutorialFightHandler::BuildArrows() {
    // The groups come first because each arrow is built into one of them by its number.
    for (int container = 0; container < CONTAINERS; ++container) BuildArrowContainer(*overlay);
    // BuildArrow is not told the arrow's number, so arrows have to be built in table order:
    // StopArrow and MoveArrowAnimation later address them by that same number.
    for (int index = 0; index < ARROWS; ++index) {
        const Arrow& arrow = ArrowAt(index);
        // Hand slots and fields take the card inset, a direction arrow on the popup's card the
        // smaller one, and everything else the gap. Arrow 2 at field 3 gets 30, arrow 10 gets 6
        // and arrow 6 at the attack row gets -10.
        const float inset = arrow.target == Target::HAND_SLOT || arrow.target == Target::FIELD ? CARD_INSET
                            : arrow.target == Target::DETAIL_CARD_ARROW                          ? CARD_ARROW_INSET
                                                                                                 : TEXT_GAP;
        BuildArrow(*tutorialContainers[static_cast<size_t>(arrow.container)],
                   AimPoint(ArrowTarget(arrow), arrow.movement, inset), arrow.movement);
    }
}

void TutorialFightHandler::Start() { SetUp(); }

void TutorialFightHandler::SetUp() {
    // Both Start and HandleTutorialSteps call this, in either order, so the work must happen once.
    // A second pass after the first step would lock the cards again and take back the input that
    // step had granted.
    if (setUp) return;
    setUp = true;
    // Decided once, by the difficulty at this moment. If it is false, the handler arrays stay
    // empty and HandleTutorialSteps, Update and StopTutorial return without touching them.
    running = fightManager != nullptr && TutorialManager::instance != nullptr && StageDifficultyManager::instance != nullptr &&
              StageDifficultyManager::instance->difficulty == Stage::Difficulty::TUTORIAL;
    if (!running) return;
    // The handlers are cached by field number so that steps can switch them by index.
    // EnableAllCards and ApplyInput use the entries without a null test, so each field object has
    // to carry both components.
    for (int field = 0; field < FIELDS; ++field) {
        CardUiManager* view = fightManager->gameFieldCards[static_cast<size_t>(field)];
        gameFieldCardClickHandler[static_cast<size_t>(field)] = view->gameObject().GetComponent<CardClickHandler>();
        gameFieldCardEnterHandler[static_cast<size_t>(field)] = view->gameObject().GetComponent<CardEnterHandler>();
    }
    for (int slot = 0; slot < HAND_SLOTS; ++slot)
        deckCardClickHandler[static_cast<size_t>(slot)] = fightManager->playerDeckManager->deckCardClickHandlers[static_cast<size_t>(slot)];
    // The popup stays open while the texts explain it, until the step that asks to close it.
    dialogButton->gameObject().SetActive(false);
    detailDialog->closeOnTapOutside = false;
    // Gives the popup the means to advance the tutorial when it is closed at step 17, since
    // TriggerReached does not watch for that close.
    detailDialog->tutorialHandler = this;
    detailDialog->tutorialStepToTrigger = DETAIL_CLOSE_STEP;
    // Everything starts locked; from here on a card or field opens only when a step grants it.
    EnableAllCards(false);
}

// Does nothing once the tutorial is over, so the match end that follows a completed tutorial is
// harmless. The tasks are stopped before the boxes are hidden, because a step still in its pause
// would otherwise show its box afterwards. Clearing running last ends the polling in Update.
void TutorialFightHandler::StopTutorial() {
    if (!running) return;
    StopAllTasks();
    HideBottomDescription();
    HideTopDescription();
    if (currentTutorialArrowContainer >= 0) DisableTutorialArrowContainer(currentTutorialArrowContainer);
    running = false;
}

// Switches clicking, dragging and dropping for the whole board and hand. The handler arrays have
// to be filled by SetUp first, as each entry is used without a null test.
void TutorialFightHandler::EnableAllCards(bool enable) {
    for (CardClickHandler* click : gameFieldCardClickHandler) click->clickable = enable;
    // Played cards stay where they are, as under the hand lock.
    for (CardClickHandler* click : deckCardClickHandler) {
        click->clickable = enable;
        click->dragable = enable && InHand(*click);
    }
    for (CardEnterHandler* enter : gameFieldCardEnterHandler) enter->dropable = enable;
}

void TutorialFightHandler::HandleTutorialSteps() {
    // Without the who-starts display the match controller asks for the first step before this component starts.
    SetUp();
    const int step = TutorialManager::instance ? TutorialManager::instance->tutorialStep : -1;
    if (!running || step < 0 || step > TutorialManager::LAST_FIGHT_TUTORIAL_STEP) return;
    // Set before the step's pause begins, so Update already watches the new step's trigger while
    // its box is still hidden.
    shownStep = step;
    // Cleared per step, or the drop that ended one step would also complete the next one that
    // waits for a drop.
    placementSeen = false;
    // The hand is locked again at each step, except for a card in mid-drag: step 1 ends the moment
    // a drag starts, so step 2 begins with that card still held by the player.
    for (CardClickHandler* click : deckCardClickHandler)
        if (!click->IsDragging()) click->clickable = click->dragable = false;
    // A step left early takes its pauses with it, so nothing of it shows up later.
    StopAllTasks();
    // Has to come after StopAllTasks, which would otherwise stop this step too.
    Run(RunStep(step));
}

// Runs one step in order: hide the old arrow group, pause, show the box, grant input, wait again
// if asked, then start the arrows. A step without waits gets through all of this without
// suspending.
Task<> TutorialFightHandler::RunStep(int step) {
    const Step& current = StepAt(step);
    if (current.hideContainer >= 0) DisableTutorialArrowContainer(current.hideContainer);
    if (current.wait > 0) {
        HideBottomDescription();
        HideTopDescription();
        co_await WaitForSeconds(current.wait);
    }
    // The closing step only hands the match back: it undoes the hand lock set at its start, lets
    // the popup close on a tap outside again and leaves the TUTORIAL difficulty. With running
    // cleared, Update stops polling and later step requests are ignored.
    if (step == TutorialManager::LAST_FIGHT_TUTORIAL_STEP) {
        EnableAllCards(true);
        HideBottomDescription();
        HideTopDescription();
        detailDialog->closeOnTapOutside = true;
        if (StageDifficultyManager::instance) StageDifficultyManager::instance->ChangeDifficulty(Stage::Difficulty::EASY);
        running = false;
        co_return;
    }
    ShowBox(current);
    // Input opens before the pointer wait, so the player need not wait for the arrows. Step 0
    // shows its box after 0.5 seconds and its arrows 5 seconds later; if the player presses on in
    // between, the next step stops this task and those arrows do not appear.
    ApplyInput(current);
    if (current.pointerWait > 0) co_await WaitForSeconds(current.pointerWait);
    ShowPointer(current);
}

// While the popup is open the step's own box is used unchanged, because BoxOverBoard only weighs
// board fields. Without a fight manager, -1 stands for no placed card.
void TutorialFightHandler::ShowBox(const Step& step) {
    const bool overPopup = detailDialog && detailDialog->IsShown();
    // Over the board a box gives way to the fields its step is about.
    const Box box = overPopup ? step.box : BoxOverBoard(step, fightManager ? fightManager->lastPlacedField : -1);
    switch (box) {
        case Box::BOTTOM: EnableBottomDescription(step.gotIt, step.text); break;
        case Box::TOP:
            // Over the card popup the box takes the top of the screen (the popup's dim covers the score anyway);
            // over the board it stands under the score, on the board's first row, clear of both side panels.
            layout::Apply(descriptionContainerTop->transform, overPopup ? TopOverPopup() : TopOverBoard());
            EnableTopDescription(step.gotIt, step.text);
            break;
        case Box::NONE:
            HideBottomDescription();
            HideTopDescription();
            break;
    }
}

void TutorialFightHandler::ShowPointer(const Step& step) {
    if (step.container < 0) return;
    // A change of group stops the new group's arrows before it is shown, as a group can return:
    // group 0 appears at step 0 and again at step 4. If the group is already showing, nothing is
    // reset, so at step 23 arrow 16 joins arrow 17, which step 22 started.
    if (currentTutorialArrowContainer != step.container) {
        if (currentTutorialArrowContainer >= 0) DisableTutorialArrowContainer(currentTutorialArrowContainer);
        // A group shown again shows only the arrows this step moves.
        for (int index = 0; index < ARROWS; ++index)
            if (ArrowAt(index).container == step.container) StopArrow(index);
        EnableTutorialArrowContainer(step.container);
    }
    for (int index : step.arrows) {
        const Arrow& arrow = ArrowAt(index);
        // At step 4 one of the walls from slots 0 and 1 has already been played, so only the arrow
        // at the slot still in hand moves.
        if (step.onlyCardsInHand && arrow.target == Target::HAND_SLOT && !SlotInHand(arrow.index)) continue;
        MoveArrowAnimation(index, arrow.container, arrow.movement);
    }
}

void TutorialFightHandler::ApplyInput(const Step& step) {
    // The step's start locked the hand; a step only grants, so the walls-first lock applied since (the turn start
    // of the player's first turn) still holds. A card being dragged stays draggable, or the step change would
    // cancel the drag.
    for (int slot = 0; slot < HAND_SLOTS; ++slot) {
        CardClickHandler* click = deckCardClickHandler[static_cast<size_t>(slot)];
        // The InHand test keeps played cards fixed even when the step lists their slot: step 4
        // names slots 0 and 1, but only the wall not yet placed becomes draggable.
        if (InHand(*click) && (click->IsDragging() || Contains(step.dragSlots, slot))) click->dragable = true;
        if (Contains(step.clickSlots, slot)) click->clickable = true;
    }
    // Unlike the hand, fields are set outright, so a field not listed is closed. Step 2 opens
    // field 3 alone, and step 3, with an empty list, closes it before the computer moves.
    for (int field = 0; field < FIELDS; ++field)
        gameFieldCardEnterHandler[static_cast<size_t>(field)]->dropable = Contains(step.dropFields, field);
    // This only switches the button on. SetUp hid it, and step 17 is the one row that asks for it,
    // so the popup cannot be closed with it before its texts are done.
    if (step.activateDialogButton) dialogButton->gameObject().SetActive(true);
}

// The range test comes first because an arrow's index may be its default of -1, which must not
// reach the array.
bool TutorialFightHandler::SlotInHand(int slot) const {
    return slot >= 0 && slot < HAND_SLOTS && InHand(*deckCardClickHandler[static_cast<size_t>(slot)]);
}

// Tells whether the player has done what the step waits for. It changes nothing, so Update can ask
// again on each call.
bool TutorialFightHandler::TriggerReached(const Step& step) const {
    switch (step.advance) {
        case Advance::DRAG_START:
            // One listed card being dragged is enough. Slots whose card has been played are left
            // out, so the drag that placed a card cannot set off a later step.
            for (int slot : step.dragSlots)
                if (SlotInHand(slot) && deckCardClickHandler[static_cast<size_t>(slot)]->IsDragging()) return true;
            return false;
        // The field is not compared here: the step's dropFields already limit where a card can
        // land, so a resolved placement on the player's turn is enough.
        case Advance::DROP: return placementSeen;
        case Advance::DETAIL_OPEN: return detailDialog->IsShown();
        // The popup's close advances the tutorial itself, the computer does after the pause that follows its
        // move; the got-it buttons are bound to IncreaseTutorialStep.
        case Advance::COMPUTER_MOVE:
        case Advance::DETAIL_CLOSE:
        case Advance::GOT_IT:
        case Advance::NONE: return false;
    }
    return false;
}

// Before the first step is handled, shownStep is -1 and StepAt yields step 0. That step waits for
// its button, so TriggerReached returns false and nothing advances too early.
void TutorialFightHandler::Update() {
    if (!running) return;
    // The popup moves to the top when it opens; the texts and arrows about it belong above it.
    if (detailDialog->IsShown() && overlay->GetSiblingIndex() < detailDialog->gameObject().GetSiblingIndex())
        overlay->SetAsLastSibling();
    if (TriggerReached(StepAt(shownStep))) IncreaseTutorialStep();
}

}  // namespace arvolt
