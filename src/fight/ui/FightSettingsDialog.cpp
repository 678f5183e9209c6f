/*
 * Builds the match's settings dialog on a shared dialog shell and ties it to the match controller.
 * The main page and the surrender question swap places inside the shell, while the options panel
 * unfolds over both. Toggle alone flips the open state and reports it through onToggle, which
 * Attach turns into pausing and resuming. Surrendering therefore runs through Toggle first, so the
 * match has resumed before the controller is told to end it.
 */
#include "fight/ui/FightSettingsDialog.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/FightManager.h"
#include "fight/FightSettings.h"
#include "fight/ui/help/HelpDialogHandler.h"
#include "fight/ui/help/HelpIllustrations.h"
#include "shell/DialogBackgroundManager.h"
#include "shell/LocalizationManager.h"
#include "shell/TutorialManager.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"
#include "ui/Widgets.h"

namespace arvolt {

FightSettingsDialog& FightSettingsDialog::Build(GameObject& canvas, HelpDialogHandler* helpDialog) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(canvas, NAME, theme.smallDialog, theme,
                                            {.titleKey = "main_scene_btn_settings", .closeButton = true});
    // This is itself a reference, so the handlers below that capture it by reference stay bound to
    // the component after Build returns.
    auto& s = shell.gameObject().AddComponent<FightSettingsDialog>();
    s.shell = &shell;
    s.dialogBackgroundManager = shell.background;
    s.dialogContainer = shell.panel;
    s.dialogTitle = shell.title;
    s.closeButton = shell.closeButton;
    s.helpDialog = helpDialog;
    // Escape steps back from the surrender question first, then closes.
    shell.onBack = [&s] {
        // Only the question counts as a step of its own: with the options panel open, one press
        // closes the whole dialog.
        if (s.confirmPage->activeSelf()) {
            s.ShowSurrenderQuestion(false);
        } else {
            s.Toggle();
        }
    };

    s.mainPage = &layout::Child(*shell.content, "MainPage", layout::Full());
    const auto buttons = layout::VStack(layout::Full(), 3, {theme.wideButtonWidth, theme.buttonHeight}, theme.gap * 2);
    s.helpFightButton = &widgets::TextButton(*s.mainPage, "HelpFightButton", buttons[0], theme.secondaryButton,
                                             "settings_help_fight");
    s.optionButton = &widgets::TextButton(*s.mainPage, "OptionButton", buttons[1], theme.secondaryButton, "option");
    s.quitButton = &widgets::TextButton(*s.mainPage, "QuitButton", buttons[2], theme.dangerButton,
                                        "fight_scene_surrender");
    s.helpFightButton->onClick.AddListener([&s] { s.ShowHelpDialog(); });
    s.optionButton->onClick.AddListener([&s] { s.ToggleOptions(); });
    s.quitButton->onClick.AddListener([&s] { s.ShowSurrenderQuestion(true); });
    shell.defaultButton = s.helpFightButton;

    // Surrendering ends the match as a defeat, so it asks first, in place of the main page.
    s.confirmPage = &layout::Child(*shell.content, "ConfirmSurrender", layout::Full());
    const auto confirmRows = layout::Rows(layout::Full(), {layout::Fill, theme.buttonHeight, theme.buttonHeight}, theme.gap * 2);
    widgets::Label(*s.confirmPage, "Question", confirmRows[0], theme.body, "fight_surrender_question").alignment =
        Text::Alignment::CENTER;
    const Vec2 confirmButton{theme.wideButtonWidth, theme.buttonHeight};
    s.confirmSurrenderButton = &widgets::TextButton(*s.confirmPage, "YesButton", confirmRows[1].Centred(confirmButton),
                                                    theme.dangerButton, "fight_surrender_yes");
    s.keepPlayingButton = &widgets::TextButton(*s.confirmPage, "NoButton", confirmRows[2].Centred(confirmButton),
                                               theme.primaryButton, "fight_surrender_no");
    s.confirmSurrenderButton->onClick.AddListener([&s] { s.Quit(); });
    s.keepPlayingButton->onClick.AddListener([&s] { s.ShowSurrenderQuestion(false); });
    s.confirmPage->SetActive(false);

    // The options: a second panel over the first with the four animation-speed tabs.
    widgets::Panel(*shell.panel, "OptionsDialog", layout::Full(), theme.dialogPanel);
    // The panel is looked up by name, so this string must match the one given to the panel just
    // above.
    s.optionsDialog = shell.panel->Find("OptionsDialog");
    // The speed choice stands in the middle between the title and the back button.
    const auto rows = layout::Rows(widgets::Content(theme.dialogPanel),
                                   {theme.closeButtonSize, layout::Fill, theme.lineHeight, theme.tabHeight, layout::Fill,
                                    theme.buttonHeight},
                                   theme.gap);
    // Rows 1 and 4 get no widget; they are the two fill rows that share the spare height above and
    // below the speed choice.
    widgets::Label(*s.optionsDialog, "Title", rows[0], theme.title, "option");
    widgets::Label(*s.optionsDialog, "AnimationsText", rows[2], theme.heading, "option_animation");
    s.speedTabBar = &AnimationSpeedTabs::Build(*s.optionsDialog, "SpeedTabs", rows[3]);
    // The tab bar must hold at least as many tabs as there are keys, because they are copied by
    // index.
    for (size_t i = 0; i < SPEED_TAB_KEYS.size(); ++i) {
        s.speedTabs[i] = s.speedTabBar->tabs[i];
        s.tabsImages[i] = s.speedTabBar->tabImages[i];
    }
    s.optionsBackButton = &widgets::IconButton(*s.optionsDialog, "BackButton",
                                               rows[5].Centred({theme.buttonWidth * 0.75f, theme.buttonHeight}),
                                               theme.primaryButton, "icon_back");
    s.optionsBackButton->onClick.AddListener([&s] { s.CloseOptions(); });
    // Zero width at full height is the closed state from which the panel unfolds sideways.
    s.optionsDialog->transform.SetLocalScale({0, 1});
    s.optionsDialog->SetActive(false);
    return s;
}

FightSettingsDialog& FightSettingsDialog::Attach(FightManager& fightManager) {
    FightManager* fight = &fightManager;
    GameObject& layer = *fight->dialogLayer;
    // The help dialog is built second so that it lies above the settings on the same layer; its
    // pointer is therefore null here and filled in below.
    FightSettingsDialog& settings = Build(layer, nullptr);
    HelpDialogHandler& help = HelpDialogHandler::Build(layer);
    help.fightHelpAnimations = HelpIllustrations::BuildFightPages(*help.illustrationArea);
    settings.helpDialog = &help;
    // These two hooks are assigned, while the callbacks below are added to lists, so attaching
    // twice would make surrender and pause run twice.
    fight->toggleSettingsDialog = [&settings] { settings.Toggle(); };
    fight->showHelpDialog = [&settings] { settings.ShowHelpDialog(); };
    settings.onSurrender.AddListener([fight] { fight->Surrender(); });
    settings.onToggle.AddListener([fight](bool open) { fight->SetPaused(open); });
    // One dialog at a time: a match that ends while the settings are open (the server ends it) closes them.
    fight->onMatchEnd.AddListener([&settings](const FightManager::MatchEnd&) {
        // Toggle flips the state, so without this check a match ending with the settings closed
        // would open them. After a surrender from the dialog the flag is already false here.
        if (settings.active) settings.Toggle();
        if (settings.helpDialog && settings.helpDialog->gameObject().activeInHierarchy()) settings.helpDialog->Close();
    });
    return settings;
}

void FightSettingsDialog::Toggle() {
    active = !active;
    if (active) {
        // The speed is read again at each opening, with the enum value serving as the tab index;
        // without a settings module the step is skipped.
        if (FightSettings::instance) {
            SetAnimationSpeed(static_cast<int>(FightSettings::instance->currentAnimationSpeed));
        }
        shell->Open();
    } else {
        // The main page is restored on closing, so the next opening never starts at the question.
        ShowSurrenderQuestion(false);
        CloseOptions();
        // The half-second closing tween is cut short and its end state written directly, since the
        // whole dialog is going away.
        optionsDialog->KillTweens();
        optionsDialog->transform.SetLocalScale({0, 1});
        optionsDialog->SetActive(false);
        shell->Close();
    }
    onToggle.Invoke(active);
}

// Only opens: calling it on an open panel replays the unfolding from zero width.
void FightSettingsDialog::ToggleOptions() {
    optionsDialog->SetActive(true);
    // Stops a closing tween that is still running. If the panel is reopened 0.2 s into closing,
    // that tween would otherwise finish 0.3 s later and hide it.
    optionsDialog->KillTweens();
    optionsDialog->transform.SetLocalScale({0, 1});
    Tween::ScaleX(*optionsDialog, 1, OPTIONS_OPEN_TIME).SetEase(Ease::Type::OUT_QUINT);
}

void FightSettingsDialog::CloseOptions() {
    if (!optionsDialog->activeSelf()) {
        return;
    }
    optionsDialog->KillTweens();
    // The panel stays active while it shrinks and is switched off only once the tween completes.
    Tween::ScaleX(*optionsDialog, 0, OPTIONS_OPEN_TIME).SetEase(Ease::Type::OUT_QUINT).OnComplete([this] {
        optionsDialog->SetActive(false);
    });
}

void FightSettingsDialog::SetAnimationSpeed(int index) {
    AnimationSpeedTabs::SetAnimationSpeed(*speedTabBar, index);
}

void FightSettingsDialog::ShowHelpDialog() {
    if (TutorialManager::instance) {
        TutorialManager::instance->helpType = TutorialManager::HelpType::FIGHT;
    }
    if (helpDialog) {
        helpDialog->Show();
    }
}

void FightSettingsDialog::ShowSurrenderQuestion(bool ask) {
    confirmPage->SetActive(ask);
    mainPage->SetActive(!ask);
    // Focus moves only if something already holds it, because the focused button's page may just
    // have been hidden. It lands on the refusing button when asking, so a repeated confirm press
    // does not surrender, and on the surrender button when returning.
    if (Engine* engine = Engine::Current(); engine && engine->events.focused())
        engine->events.SetFocus(&(ask ? keepPlayingButton : quitButton)->gameObject());
}

// Closes before invoking onSurrender, so listeners get onToggle(false) first; the active check
// keeps Toggle from opening a closed dialog.
void FightSettingsDialog::Quit() {
    ShowSurrenderQuestion(false);
    if (active) {
        Toggle();
    }
    onSurrender.Invoke();
}

}  // namespace arvolt
