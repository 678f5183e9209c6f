/*
 * Drives the tutorial's story scenes in the menu from the step counter and completion flag held in
 * the shared TutorialManager. Build creates both scenes under one root, Start makes the first
 * check, and HandleTutorialSteps picks what to show from the current step. The offer's two
 * callbacks then either start the match or mark the tutorial as complete.
 */
#include "menu/ui/TutorialMenuHandler.h"

#include "engine/core/GameObject.h"
#include "shell/TutorialManager.h"
#include "ui/UiNavigator.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr const char* FARMER = "speaker_elder";
constexpr const char* FARMHAND = "speaker_hero";
constexpr const char* FARMER_NAME = "story_speaker_farmer";
constexpr const char* FARMHAND_NAME = "story_speaker_farmhand";

}  // namespace

// The flag and both speaker strings change together: true goes with the farmer, false with the
// farmhand.
std::vector<StoryOverlayHandler::Line> TutorialMenuHandler::OfferStory() {
    return {
        {"story_tutorial_offer_0", true, FARMER, FARMER_NAME},
        {"story_tutorial_offer_1", false, FARMHAND, FARMHAND_NAME},
        {"story_tutorial_offer_2", true, FARMER, FARMER_NAME},
    };
}

std::vector<StoryOverlayHandler::Line> TutorialMenuHandler::ClosingStory() {
    return {
        {"story_tutorial_done_0", true, FARMER, FARMER_NAME},
        {"story_tutorial_done_1", false, FARMHAND, FARMHAND_NAME},
        {"story_tutorial_done_2", true, FARMER, FARMER_NAME},
        {"story_tutorial_done_3", true, FARMER, FARMER_NAME},
        {"story_tutorial_done_4", false, FARMHAND, FARMHAND_NAME},
    };
}

// Both overlays must be set before HandleTutorialSteps runs, since it uses them without a null
// check.
TutorialMenuHandler& TutorialMenuHandler::Build(GameObject& layer) {
    GameObject& root = layout::Child(layer, NAME, layout::Full());
    auto& t = root.AddComponent<TutorialMenuHandler>();
    t.fightTutorialCancel = &StoryOverlayHandler::Build(root);
    t.fightTutorialCancel->gameObject().name = "FightTutorialOffer";
    t.fightTutorialCancel->SetLines(OfferStory());
    t.storyOverlayHandlerFightDone = &StoryOverlayHandler::Build(root);
    t.storyOverlayHandlerFightDone->gameObject().name = "FightTutorialDone";
    t.storyOverlayHandlerFightDone->SetLines(ClosingStory());
    return t;
}

void TutorialMenuHandler::Start() {
    if (TutorialManager::instance && !TutorialManager::instance->IsTutorialComplete()) {
        HandleTutorialSteps();
    }
}

void TutorialMenuHandler::HandleTutorialSteps() {
    TutorialManager* tutorial = TutorialManager::instance;
    if (!tutorial) {
        return;
    }
    const int step = tutorial->tutorialStep;
    // -1 means the closing steps were already handled, so nothing is shown again.
    if (step == -1) {
        return;
    }
    // Steps 0 to 30 all lead to the offer; at step 5, say, a second call finds it open and leaves
    // it alone. Step 31 matches no branch here.
    if (step <= LAST_OFFER_STEP && !tutorial->IsTutorialComplete() && !fightTutorialCancel->IsOpen()) {
        fightTutorialCancel->OpenDialog([this] { OpenFightTutorial(); }, [this] { CancelFightTutorial(); });
    }
    if (step == COMPLETION_STEP) {
        tutorial->SetTutorialComplete();
        tutorial->tutorialStep = -1;
    } else if (step == CLOSING_WORDS_STEP) {
        // Completion is recorded before the closing words open, so it does not depend on the
        // player reading them to the end.
        tutorial->SetTutorialComplete();
        tutorial->tutorialStep = -1;
        storyOverlayHandlerFightDone->OpenDialog([this] { IncreaseTutorialStep(); }, nullptr);
    }
}

void TutorialMenuHandler::OpenFightTutorial() {
    // Cleared before navigating, so the flag is already down when the match opens.
    if (TutorialManager::instance) TutorialManager::instance->SetTutorialIncomplete();
    UiNavigator& navigator = UiNavigator::Current();
    if (navigator.CanOpen(UiNavigator::Place::MATCH)) navigator.Open(UiNavigator::Place::MATCH);
}

void TutorialMenuHandler::CancelFightTutorial() {
    if (TutorialManager::instance) TutorialManager::instance->SetTutorialComplete();
}

}  // namespace arvolt
