/*
 * Runs the scripted match as a walk through a fixed table of steps. Update polls the trigger of
 * the shown step, while GOT_IT steps wait for the button in the box; both routes call
 * IncreaseTutorialStep, which moves the counter in TutorialManager and then sets up the new step.
 * A step with a wait first locks the hand and hides the boxes, and Update applies it once the time
 * has run out. Applying a step decides which hand cards can be dragged or clicked and which fields
 * take a drop. The last step unlocks the cards and ends the run.
 */
#include "fight/FightTutorialManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/CardClickHandler.h"
#include "fight/CardEnterHandler.h"
#include "fight/CardUiManager.h"
#include "fight/DeckInitManager.h"
#include "fight/FightManager.h"
#include "fight/MatchCardDetailDialog.h"
#include "shell/LocalizationManager.h"
#include "shell/TutorialManager.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

namespace {

using Box = FightTutorialManager::Box;
using Advance = FightTutorialManager::Advance;
using Step = FightTutorialManager::Step;

// A step that only shows text: its three lists are empty, so no hand card can be clicked and no
// field takes a drop.
Step Say(float wait, int text, Box box, bool gotIt, Advance advance) { return {wait, text, box, gotIt, {}, {}, {}, advance}; }

// A step for one move of the player, applied without a pause and without a button, so only its
// trigger can end it.
Step Play(int text, Box box, std::vector<int> slots, std::vector<int> fields, Advance advance) {
    return {0, text, box, false, std::move(slots), std::move(fields), {}, advance};
}

// Shows no box and keeps the hand locked until the given trigger arrives.
Step Hide(Advance advance) { return {0, -1, Box::NONE, false, {}, {}, {}, advance}; }

// The wall drags (steps 1, 4) keep the walls' field open so that the drag is not refused on the way there.
const std::vector<Step>& Table() {
    // Built once on first use, so the references that StepAt hands out stay valid. An entry's
    // position is its step number: inserting one shifts all later steps against the counter in
    // TutorialManager and its LAST_FIGHT_TUTORIAL_STEP. A typical move takes three entries: step 1
    // shows text 1 until a card from slot 0 or 1 is picked up, step 2 shows text 2 until it is
    // placed on field 3, and step 3 hides the box until the computer has moved.
    static const std::vector<Step> table = {
        Say(0.5f, 0, Box::BOTTOM, true, Advance::GOT_IT),                      // 0
        Play(1, Box::BOTTOM, {0, 1}, {3}, Advance::DRAG_START),                // 1
        Play(2, Box::BOTTOM, {0, 1}, {3}, Advance::DROP),                      // 2
        Hide(Advance::COMPUTER_MOVE),                                          // 3
        Play(3, Box::BOTTOM, {0, 1}, {}, Advance::DRAG_START),                 // 4
        Play(4, Box::BOTTOM, {0, 1}, {1, 2}, Advance::DROP),                   // 5
        Hide(Advance::COMPUTER_MOVE),                                          // 6
        {0, 5, Box::BOTTOM, false, {}, {}, {2}, Advance::DETAIL_OPEN},         // 7
        Say(1.0f, 6, Box::BOTTOM, true, Advance::GOT_IT),                      // 8
        Say(0.5f, 7, Box::BOTTOM, true, Advance::GOT_IT),                      // 9
        Say(0.5f, 8, Box::TOP, true, Advance::GOT_IT),                         // 10
        Say(0.5f, 9, Box::TOP, true, Advance::GOT_IT),                         // 11
        Say(0.5f, 10, Box::TOP, true, Advance::GOT_IT),                        // 12
        Say(0, 11, Box::TOP, true, Advance::GOT_IT),                           // 13
        Say(0, 12, Box::TOP, true, Advance::GOT_IT),                           // 14
        Say(0.5f, 13, Box::BOTTOM, true, Advance::GOT_IT),                     // 15
        Say(0.5f, 14, Box::BOTTOM, true, Advance::GOT_IT),                     // 16
        Say(0.5f, 15, Box::BOTTOM, false, Advance::DETAIL_CLOSE),              // 17
        Say(0.5f, 16, Box::BOTTOM, true, Advance::GOT_IT),                     // 18
        Play(17, Box::BOTTOM, {2}, {7}, Advance::DROP),                        // 19
        Hide(Advance::COMPUTER_MOVE),                                          // 20
        Say(0, 18, Box::TOP, true, Advance::GOT_IT),                           // 21
        Say(0, 19, Box::TOP, true, Advance::GOT_IT),                           // 22
        Play(20, Box::TOP, {4}, {10}, Advance::DRAG_START),                    // 23
        Play(21, Box::TOP, {4}, {10}, Advance::DROP),                          // 24
        Hide(Advance::COMPUTER_MOVE),                                          // 25
        Say(0, 22, Box::TOP, true, Advance::GOT_IT),                           // 26
        Play(23, Box::TOP, {5}, {8}, Advance::DRAG_START),                     // 27
        Play(24, Box::TOP, {5}, {8}, Advance::DROP),                           // 28
        Hide(Advance::COMPUTER_MOVE),                                          // 29
        Say(0, 25, Box::TOP, true, Advance::GOT_IT),                           // 30
        Hide(Advance::NONE),                                                   // 31
    };
    return table;
}

// A hand card that is still to be played; a placed card's view may still report the drag that placed it.
bool InHand(const CardClickHandler& click) {
    return click.cardUiManager != nullptr && click.cardUiManager->IsCardSet() && !click.cardUiManager->disabled;
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

std::string Localized(const std::string& key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}

// Creates one description box at the given vertical position and hands its text and button back
// through the reference parameters. The text runs from 30 to 1210 and the button from 1230 to
// 1470, inside a box 1500 wide.
GameObject& BuildBox(GameObject& layer, const char* name, float top, Text*& text, Button*& button) {
    GameObject& box = layer.CreateChild(name);
    box.transform.SetAnchors({0, 0}, {0, 0});
    box.transform.SetPivot({0, 0});
    box.transform.SetSize({1500, 230});
    box.transform.SetAnchoredPosition({210, top});
    Image& panel = box.AddComponent<Image>("description_box");
    panel.type = Image::Type::SLICED;
    panel.sliceBorder = 40;
    GameObject& label = box.CreateChild("Text");
    label.transform.SetAnchors({0, 0}, {0, 0});
    label.transform.SetPivot({0, 0});
    label.transform.SetSize({1180, 190});
    label.transform.SetAnchoredPosition({30, 20});
    text = &label.AddComponent<Text>("", 40.0f, Color::FromRgb(0x3B2A17));
    text->wrap = true;
    GameObject& gotIt = box.CreateChild("GotIt");
    gotIt.transform.SetAnchors({0, 0}, {0, 0});
    gotIt.transform.SetPivot({0, 0});
    gotIt.transform.SetSize({240, 110});
    gotIt.transform.SetAnchoredPosition({1230, 60});
    gotIt.AddComponent<Image>("", Color::FromRgb(0x3F8F4A));
    button = &gotIt.AddComponent<Button>();
    GameObject& caption = gotIt.CreateChild("Caption");
    caption.transform.Stretch();
    Text& captionText = caption.AddComponent<Text>(Localized("tut_got_it_button"), 40.0f, Color::FromRgb(0xF2EBDD));
    captionText.alignment = Text::Alignment::CENTER;
    // The caption covers the whole button, so it is taken out of pointer hits to leave them to the
    // button.
    captionText.raycastTarget = false;
    // Both boxes start hidden; ShowBox turns one on when a step needs it.
    box.SetActive(false);
    return box;
}

}  // namespace

const Step& FightTutorialManager::StepAt(int step) {
    const auto& table = Table();
    // Clamping keeps the lookup inside the 32 entries: -1, the value before the first step, gives
    // entry 0, and 40 would give entry 31.
    return table.at(static_cast<size_t>(std::clamp(step, 0, static_cast<int>(table.size()) - 1)));
}

FightTutorialManager& FightTutorialManager::Attach(FightManager& fight, GameObject& layer, MatchCardDetailDialog& detail) {
    auto& tutorial = fight.gameObject().AddComponent<FightTutorialManager>();
    tutorial.fightManager = &fight;
    tutorial.detailDialog = &detail;
    tutorial.bottomBox = &BuildBox(layer, "TutorialBottom", 850, tutorial.bottomText, tutorial.bottomButton);
    tutorial.topBox = &BuildBox(layer, "TutorialTop", 20, tutorial.topText, tutorial.topButton);
    tutorial.bottomButton->onClick.AddListener([&tutorial] { tutorial.IncreaseTutorialStep(); });
    tutorial.topButton->onClick.AddListener([&tutorial] { tutorial.IncreaseTutorialStep(); });
    // The callback ignores its arguments, so a placement by either side sets the flag. Whose move
    // it was follows from the order of the steps.
    fight.onPlacementResolved.AddListener([&tutorial](int, const PlacementResolution&) { tutorial.placementSeen = true; });
    return tutorial;
}

void FightTutorialManager::Start() {
    // IncreaseTutorialStep reads TutorialManager::instance without a null check of its own and
    // relies on this test having passed.
    running = fightManager != nullptr && TutorialManager::instance != nullptr && StageDifficultyManager::instance != nullptr &&
              StageDifficultyManager::instance->difficulty == Stage::Difficulty::TUTORIAL;
    if (!running) return;
    for (int field = 0; field < FIELDS; ++field) {
        CardUiManager* view = fightManager->gameFieldCards[static_cast<size_t>(field)];
        // The handlers are looked up once, and later used without null checks, so each field's
        // view must carry both of them.
        gameFieldCardClickHandler[static_cast<size_t>(field)] = view->gameObject().GetComponent<CardClickHandler>();
        gameFieldCardEnterHandler[static_cast<size_t>(field)] = view->gameObject().GetComponent<CardEnterHandler>();
    }
    for (int slot = 0; slot < HAND_SLOTS; ++slot)
        deckCardClickHandler[static_cast<size_t>(slot)] = fightManager->playerDeckManager->deckCardClickHandlers[static_cast<size_t>(slot)];
    // Locks the fields as well as the hand. HandleTutorialSteps alone would leave the fields open
    // during the first step's half second of waiting, because it locks only the hand before a
    // pause.
    EnableAllCards(false);
    HandleTutorialSteps();
}

void FightTutorialManager::EnableAllCards(bool enable) {
    for (CardClickHandler* click : gameFieldCardClickHandler) click->clickable = enable;
    // Played cards stay where they are, as under the hand lock.
    for (CardClickHandler* click : deckCardClickHandler) {
        click->clickable = enable;
        // Unlike clicking, dragging also needs the card to be still in the hand, even when
        // everything is being unlocked.
        click->dragable = enable && InHand(*click);
    }
    for (CardEnterHandler* enter : gameFieldCardEnterHandler) enter->dropable = enable;
}

void FightTutorialManager::IncreaseTutorialStep() {
    // Once the run has ended, a late press on a box button no longer moves the counter.
    if (!running || TutorialManager::instance->tutorialStep > TutorialManager::LAST_FIGHT_TUTORIAL_STEP) return;
    TutorialManager::instance->IncreaseTutorialStep();
    HandleTutorialSteps();
}

void FightTutorialManager::HandleTutorialSteps() {
    const int step = TutorialManager::instance->tutorialStep;
    if (step < 0 || step > TutorialManager::LAST_FIGHT_TUTORIAL_STEP) return;
    shownStep = step;
    // Cleared for each new step, so that a placement counts only for the step during which it
    // arrives.
    placementSeen = false;
    // Locks the hand right away, so that no card can be picked up while the step is still waiting.
    // A card in the middle of a drag is spared.
    for (CardClickHandler* click : deckCardClickHandler)
        if (!click->IsDragging()) click->clickable = click->dragable = false;
    const Step& current = StepAt(step);
    // Step 8, for example, hides the box of step 7, waits one second and only then shows text 6.
    if (current.wait > 0) {
        // The previous box goes away at once; the new one comes after the pause.
        ShowBox(Box::NONE, -1, false);
        waitLeft = current.wait;
        pending = true;
        return;
    }
    pending = false;
    ApplyStep(current);
}

void FightTutorialManager::ApplyStep(const Step& step) {
    // The last step ignores its table entry and hands the match over to normal play. Moving the
    // difficulty from TUTORIAL to EASY also changes what KIManager passes to the opponent rules
    // from its next turn on.
    if (shownStep == TutorialManager::LAST_FIGHT_TUTORIAL_STEP) {
        EnableAllCards(true);
        ShowBox(Box::NONE, -1, false);
        if (StageDifficultyManager::instance) StageDifficultyManager::instance->ChangeDifficulty(Stage::Difficulty::EASY);
        running = false;
        return;
    }
    ShowBox(step.box, step.text, step.gotIt);
    for (int slot = 0; slot < HAND_SLOTS; ++slot) {
        CardClickHandler* click = deckCardClickHandler[static_cast<size_t>(slot)];
        // A card being dragged stays draggable, or the step change would cancel the drag.
        click->dragable = InHand(*click) && (click->IsDragging() || Contains(step.dragSlots, slot));
        // Step 7 is the only entry that lets a hand card be clicked: slot 2, whose detail dialog
        // is that step's trigger.
        click->clickable = Contains(step.clickSlots, slot);
    }
    // Each field is written, not just the listed ones, so fields opened by the previous step close
    // again.
    for (int field = 0; field < FIELDS; ++field)
        gameFieldCardEnterHandler[static_cast<size_t>(field)]->dropable = Contains(step.dropFields, field);
}

void FightTutorialManager::ShowBox(Box box, int text, bool gotIt) {
    bottomBox->SetActive(box == Box::BOTTOM);
    topBox->SetActive(box == Box::TOP);
    // The text number is used only when a box is shown, which is why -1 can go together with
    // Box::NONE.
    if (box == Box::NONE) return;
    Text* label = box == Box::BOTTOM ? bottomText : topText;
    label->text = Localized("tut_" + std::to_string(text));
    (box == Box::BOTTOM ? bottomButton : topButton)->gameObject().SetActive(gotIt);
}

bool FightTutorialManager::TriggerReached(const Step& step) const {
    switch (step.advance) {
        case Advance::DRAG_START:
            // One dragged card out of the listed slots is enough. The InHand test matters in step
            // 4, which lists slots 0 and 1 again after one of them was played in step 2.
            for (int slot : step.dragSlots)
                if (InHand(*deckCardClickHandler[static_cast<size_t>(slot)]) &&
                    deckCardClickHandler[static_cast<size_t>(slot)]->IsDragging())
                    return true;
            return false;
        case Advance::DROP:
        // Both triggers share one flag. The drop that ends step 2 is cleared when step 3 begins,
        // so step 3 waits for the next placement, the computer's.
        case Advance::COMPUTER_MOVE: return placementSeen;
        case Advance::DETAIL_OPEN: return detailDialog != nullptr && detailDialog->IsShown();
        // This tests the present state, not the moment of closing. If the dialog was closed during
        // an earlier step, step 17 passes on the first check after it has been applied.
        case Advance::DETAIL_CLOSE: return detailDialog != nullptr && !detailDialog->IsShown();
        // GOT_IT steps are moved on by the button's listener, so polling must not report them as
        // reached.
        case Advance::GOT_IT:
        case Advance::NONE: return false;
    }
    return false;
}

void FightTutorialManager::Update() {
    if (!running) return;
    if (pending) {
        // Counts down in frame times: with frames of 0.2 seconds, a wait of 0.5 goes to 0.3, 0.1
        // and then below zero, so the step is applied in the third frame.
        waitLeft -= Time::deltaTime;
        if (waitLeft > 0) return;
        pending = false;
        ApplyStep(StepAt(shownStep));
        // The trigger of a step that has just been applied is first checked in the next frame.
        return;
    }
    if (TriggerReached(StepAt(shownStep))) IncreaseTutorialStep();
}

}  // namespace arvolt
