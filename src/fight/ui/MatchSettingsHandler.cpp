/*
 * Turns the shared settings dialog into the one used during a match by replacing its callbacks and
 * adding a question page to it. A press on its quit button swaps the main page for the question; a
 * yes closes the dialog and then raises onSurrender, a no swaps the pages back. Attach ties this
 * to the match controller, which receives the surrender and is paused and resumed through
 * onToggle.
 */
#include "fight/ui/MatchSettingsHandler.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/help/HelpDialogHandler.h"
#include "fight/ui/help/HelpIllustrations.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "settings/ui/OptionsHandler.h"
#include "shell/TutorialManager.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

MatchSettingsHandler& MatchSettingsHandler::Build(GameObject& layer, HelpDialogHandler* helpDialog) {
    const Theme& theme = Theme::Standard();
    MainSettingsDialogHandler& settings = MainSettingsDialogHandler::Build(layer);
    auto& m = settings.gameObject().AddComponent<MatchSettingsHandler>();
    m.settings = &settings;
    m.helpDialog = helpDialog;

    widgets::SetKey(widgets::CaptionOf(*settings.quitButton), "fight_scene_surrender");
    settings.quitAction = [&m] { m.ShowSurrenderQuestion(true); };
    settings.optionsDialog->languageContainer->SetActive(false);
    settings.optionsDialog->privacyButton->gameObject().SetActive(false);
    // The help dialog is looked up at the press, not captured here, because Attach builds the
    // settings with null and sets helpDialog afterwards.
    settings.showHelpDialog = [&m](bool) {
        if (m.helpDialog) m.helpDialog->Show();
    };

    // Surrendering ends the match as a defeat, so it asks first, in place of the main page.
    m.confirmPage = &layout::Child(*settings.shell->content, "ConfirmSurrender", layout::Full());
    const auto rows =
        layout::Rows(layout::Full(), {layout::Fill, theme.buttonHeight, theme.buttonHeight}, theme.gap * 2);
    widgets::Label(*m.confirmPage, "Question", rows[0], theme.body, "fight_surrender_question").alignment =
        Text::Alignment::CENTER;
    const Vec2 button{theme.wideButtonWidth, theme.buttonHeight};
    m.confirmSurrenderButton = &widgets::TextButton(*m.confirmPage, "YesButton", rows[1].Centred(button),
                                                    theme.dangerButton, "fight_surrender_yes");
    m.keepPlayingButton = &widgets::TextButton(*m.confirmPage, "NoButton", rows[2].Centred(button),
                                               theme.primaryButton, "fight_surrender_no");
    m.confirmSurrenderButton->onClick.AddListener([&m] { m.Surrender(); });
    m.keepPlayingButton->onClick.AddListener([&m] { m.ShowSurrenderQuestion(false); });
    m.confirmPage->SetActive(false);

    // Escape steps back from the question first.
    settings.shell->onBack = [&m, back = settings.shell->onBack] {
        if (m.confirmPage->activeSelf()) {
            m.ShowSurrenderQuestion(false);
        } else if (back) {
            // back is a copy of the earlier handler, taken before onBack is overwritten, so this
            // runs the dialog's former step and does not call itself.
            back();
        }
    };
    settings.onToggle.AddListener([&m](bool open) {
        m.confirmPage->SetActive(false);
        m.onToggle.Invoke(open);
    });
    return m;
}

// The callbacks keep the controller and the handler by plain pointer and reference, owning
// neither, so both must live as long as either can still call the other.
MatchSettingsHandler& MatchSettingsHandler::Attach(FightManager& fightManager) {
    FightManager* fight = &fightManager;
    GameObject& layer = *fight->dialogLayer;
    MatchSettingsHandler& m = Build(layer, nullptr);
    HelpDialogHandler& help = HelpDialogHandler::Build(layer);
    help.fightHelpAnimations = HelpIllustrations::BuildFightPages(*help.illustrationArea);
    m.helpDialog = &help;
    fight->toggleSettingsDialog = [&m] { m.Toggle(); };
    fight->showHelpDialog = [&m] { m.ShowHelpDialog(); };
    m.onSurrender.AddListener([fight] { fight->Surrender(); });
    m.onToggle.AddListener([fight](bool open) { fight->SetPaused(open); });
    // One dialog at a time: a match that ends while the settings are open (the server ends it) closes them.
    fight->onMatchEnd.AddListener([&m](const FightManager::MatchEnd&) {
        // Toggle flips the state, so without the check a match ending with the settings closed
        // would open them.
        if (m.IsOpen()) m.Toggle();
        if (m.helpDialog && m.helpDialog->gameObject().activeInHierarchy()) m.helpDialog->Close();
    });
    return m;
}

bool MatchSettingsHandler::IsOpen() const { return settings->active; }

void MatchSettingsHandler::Toggle() { settings->Toggle(); }

void MatchSettingsHandler::ShowSurrenderQuestion(bool ask) {
    confirmPage->SetActive(ask);
    settings->mainPage->SetActive(!ask);
    settings->helpContainer->SetActive(false);
    // Focus moves only if something already holds it. When asking, it lands on the button that
    // keeps playing, so a hasty confirm does not give up the match.
    if (Engine* engine = Engine::Current(); engine && engine->events.focused())
        engine->events.SetFocus(&(ask ? keepPlayingButton : settings->quitButton)->gameObject());
}

void MatchSettingsHandler::ShowHelpDialog() {
    if (TutorialManager::instance) TutorialManager::instance->helpType = TutorialManager::HelpType::FIGHT;
    if (helpDialog) helpDialog->Show();
}

void MatchSettingsHandler::Surrender() {
    // Puts the main page back before closing, so the question is not left in its place.
    ShowSurrenderQuestion(false);
    // Closing comes before onSurrender, so the controller hears of the surrender with the dialog
    // already gone.
    if (IsOpen()) Toggle();
    onSurrender.Invoke();
}

}  // namespace arvolt
