#pragma once
// The main menu's part of the tutorial: while the first match has not been played to its end it offers to play it
// as a short story scene (continue starts it, cancel marks the tutorial as played, so it is never offered again),
// and back from the first match it tells the closing words as another and marks the tutorial as played. The main
// menu raises the shared step each time the main page or the bag opens while the tutorial is not complete.
#include <vector>

#include "story/ui/StoryOverlayHandler.h"
#include "ui/TutorialHandler.h"

namespace arvolt {

class GameObject;

class TutorialMenuHandler : public TutorialHandler {
public:
    static constexpr const char* NAME = "TutorialMenu";
    static constexpr int LAST_OFFER_STEP = 30;
    static constexpr int CLOSING_WORDS_STEP = 32;
    static constexpr int COMPLETION_STEP = 43;

    StoryOverlayHandler* fightTutorialCancel = nullptr;           // the offer: continue or cancel
    StoryOverlayHandler* storyOverlayHandlerFightDone = nullptr;  // the closing words: continue only

    // The lines of the two scenes: the farmer and the farmhand of the intro, after the first match and when it was
    // broken off.
    static std::vector<StoryOverlayHandler::Line> OfferStory();
    static std::vector<StoryOverlayHandler::Line> ClosingStory();

    // The two scenes, hidden, over the layer.
    static TutorialMenuHandler& Build(GameObject& layer);

    void HandleTutorialSteps() override;
    void OpenFightTutorial();
    void CancelFightTutorial();

protected:
    void Start() override;
};

}  // namespace arvolt
