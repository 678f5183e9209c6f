#include "menu/ui/TutorialMenuHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/TutorialManager.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/UiNavigator.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// A dialog with a text and one or two buttons at the bottom and no way back but its buttons.
DialogShell& BuildChoice(GameObject& layer, const std::string& name, std::string_view titleKey,
                         std::string_view textKey, bool withCancel, Button*& cancel, Button*& proceed) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        DialogShell::Build(layer, name, theme.messageDialog, theme, {.titleKey = titleKey, .closeButton = false});
    shell.onBack = nullptr;  // it has to be answered
    const auto rows = layout::Rows(layout::Full(), {layout::Fill, theme.buttonHeight}, theme.gap);
    TextStyle body = theme.body;
    body.alignment = Text::Alignment::CENTER;
    widgets::Label(*shell.content, "Text", rows[0].Inset(theme.margin), body, textKey);
    const Vec2 size{theme.buttonWidth, theme.buttonHeight};
    if (withCancel) {
        const auto buttons = layout::HStack(rows[1], 2, size, theme.buttonGap);
        cancel = &widgets::TextButton(*shell.content, "CancelButton", buttons[0], theme.secondaryButton, "cancel");
        proceed = &widgets::TextButton(*shell.content, "ContinueButton", buttons[1], theme.primaryButton, "continue");
    } else {
        proceed = &widgets::TextButton(*shell.content, "ContinueButton", rows[1].Centred(size), theme.primaryButton,
                                       "continue");
    }
    shell.defaultButton = proceed;
    return shell;
}

}  // namespace

TutorialMenuHandler& TutorialMenuHandler::Build(GameObject& layer) {
    GameObject& root = layout::Child(layer, NAME, layout::Full());
    auto& t = root.AddComponent<TutorialMenuHandler>();
    Button* cancel = nullptr;
    Button* proceed = nullptr;
    t.fightTutorialCancel = &BuildChoice(root, "FightTutorialOffer", "menu_tutorial_offer_title", "menu_tutorial_offer",
                                         true, cancel, proceed);
    cancel->onClick.AddListener([&t] {
        t.fightTutorialCancel->Close();
        t.CancelFightTutorial();
    });
    proceed->onClick.AddListener([&t] {
        t.fightTutorialCancel->Close();
        t.OpenFightTutorial();
    });
    t.storyOverlayHandlerFightDone = &BuildChoice(root, "FightTutorialDone", "menu_tutorial_done_title",
                                                  "menu_tutorial_done", false, cancel, proceed);
    proceed->onClick.AddListener([&t] {
        t.storyOverlayHandlerFightDone->Close();
        t.IncreaseTutorialStep();
    });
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
    if (step == -1) {
        return;
    }
    if (step <= LAST_OFFER_STEP && !tutorial->IsTutorialComplete()) {
        if (!fightTutorialCancel->IsOpen()) fightTutorialCancel->Open();
    }
    if (step == COMPLETION_STEP) {
        tutorial->SetTutorialComplete();
        tutorial->tutorialStep = -1;
    } else if (step == CLOSING_WORDS_STEP) {
        tutorial->SetTutorialComplete();
        tutorial->tutorialStep = -1;
        storyOverlayHandlerFightDone->Open();
    }
}

void TutorialMenuHandler::OpenFightTutorial() {
    if (TutorialManager::instance) TutorialManager::instance->SetTutorialIncomplete();
    UiNavigator& navigator = UiNavigator::Current();
    if (navigator.CanOpen(UiNavigator::Place::MATCH)) navigator.Open(UiNavigator::Place::MATCH);
}

void TutorialMenuHandler::CancelFightTutorial() {
    if (TutorialManager::instance) TutorialManager::instance->SetTutorialComplete();
}

}  // namespace arvolt
