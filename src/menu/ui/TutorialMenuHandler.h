#pragma once
// The main menu's part of the tutorial: while the first match has not been played to its end it offers to play it
// (continue starts it, cancel marks the tutorial as played, so it is never offered again), and back from the
// first match it tells the closing words and marks the tutorial as played. The main menu raises the shared step
// each time the main page or the bag opens while the tutorial is not complete.
#include "ui/TutorialHandler.h"

namespace arvolt {

class DialogShell;
class GameObject;

class TutorialMenuHandler : public TutorialHandler {
public:
    static constexpr const char* NAME = "TutorialMenu";
    static constexpr int LAST_OFFER_STEP = 30;
    static constexpr int CLOSING_WORDS_STEP = 32;
    static constexpr int COMPLETION_STEP = 43;

    DialogShell* fightTutorialCancel = nullptr;           // the offer: continue or cancel
    DialogShell* storyOverlayHandlerFightDone = nullptr;  // the closing words: continue only

    // The two dialogs, hidden, on the layer.
    static TutorialMenuHandler& Build(GameObject& layer);

    void HandleTutorialSteps() override;
    void OpenFightTutorial();
    void CancelFightTutorial();

protected:
    void Start() override;
};

}  // namespace arvolt
