/*
 * Builds the settings dialog and runs its pages: a main page with account, help, options and quit
 * buttons, and a help page that takes its place. Build wires the buttons to the methods below, and
 * Toggle opens or closes the whole dialog. The flag active means the dialog is in use, even while
 * the options dialog stands in for it, and decides whether closing the options brings this one
 * back. While enabled, the component also listens to the online account, if there is one.
 */
#include "settings/ui/MainSettingsDialogHandler.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "online/ui/OnlineAccess.h"
#include "player/PlayerManager.h"
#include "settings/ui/OptionsHandler.h"
#include "shell/TutorialManager.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// A button that waits for the online client: shown, not pressable, with a note under it.
Button& ComingButton(GameObject& parent, const std::string& name, const layout::Area& area, std::string_view key,
                     Text*& caption) {
    const Theme& theme = Theme::Standard();
    const auto rows = layout::Rows(area, {theme.buttonHeight, theme.lineHeight * 0.7f}, theme.smallGap);
    Button& button = widgets::TextButton(parent, name, rows[0], theme.secondaryButton, key);
    button.interactable = false;
    // Handed back through the reference so that Build can keep the caption and SetLoginButtonText
    // can change its key later.
    caption = &widgets::CaptionOf(button);
    TextStyle note = theme.label;
    note.alignment = Text::Alignment::CENTER;
    note.size = theme.label.size * 0.75f;
    note.minSize = theme.label.minSize * 0.75f;
    // EnableAccountButtons finds this label by the button's name plus "Note", so the suffix has to
    // stay the same in both places.
    widgets::Label(parent, name + "Note", rows[1], note, "settings_coming_online");
    return button;
}

}  // namespace

MainSettingsDialogHandler& MainSettingsDialogHandler::Build(GameObject& canvas) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(canvas, NAME, theme.mediumDialog, theme,
                                            {.titleKey = "main_scene_btn_settings", .closeButton = true});
    auto& s = shell.gameObject().AddComponent<MainSettingsDialogHandler>();
    s.shell = &shell;
    s.dialogContainer = &shell.gameObject();
    s.dialogTitle = shell.title;
    s.closeButton = shell.closeButton;
    // Back on the help page returns to the main page. On the main page it goes through Toggle
    // rather than closing the shell directly, so that active and the onToggle listeners stay in
    // step. The containers are read only when the callback runs, which is why it can be set before
    // they are built.
    shell.onBack = [&s] {
        if (s.helpContainer->activeSelf()) {
            s.EnableSettings(true);
        } else {
            s.Toggle();
        }
    };

    const Vec2 button{theme.buttonWidth, theme.buttonHeight};
    s.mainPage = &layout::Child(*shell.content, "MainPage", layout::Full());
    const auto columns = layout::Columns(layout::Full(), 2, theme.gap * 2);
    // Both columns stand on the same three rows, so the account buttons line up with the first and the last button
    // on the right; each one's note, while it waits for the online client, hangs under it.
    const float noteBelow = theme.smallGap + theme.lineHeight * 0.7f;
    const layout::Area rowsArea = layout::Full().Inset({0, 0, 0, noteBelow});  // room for the last note
    const auto right = layout::VStack(rowsArea, 3, button, theme.gap * 2);
    const auto left = layout::VStack(rowsArea, 3, button, theme.gap * 2);
    // Must equal what ComingButton splits its area into: button, small gap and 0.7 of a line. With
    // a button height of 60, a small gap of 8 and a line height of 30, that is 60 + 8 + 21 = 89.
    const float noteHeight = theme.buttonHeight + noteBelow;
    const auto withNote = [&](const layout::Area& row) { return row.At({0.5f, 0}, {button.x, noteHeight}); };
    s.leftContainer = &layout::Child(*s.mainPage, "LeftContainer", columns[0]);
    // Only left[0] and left[2] are used; the middle row stays empty opposite the options button.
    s.loginButton =
        &ComingButton(*s.leftContainer, "LoginButton", withNote(left[0]), "settings_login", s.loginButtonText);
    s.friendsButton =
        &ComingButton(*s.leftContainer, "FriendsButton", withNote(left[2]), "settings_friends", s.friendsButtonText);
    s.loginButton->onClick.AddListener([&s] { s.LoginOutClick(); });
    s.friendsButton->onClick.AddListener([&s] { s.ShowFriends(); });

    s.rightContainer = &layout::Child(*s.mainPage, "RightContainer", columns[1]);
    s.helpButton =
        &widgets::TextButton(*s.rightContainer, "HelpButton", right[0], theme.secondaryButton, "settings_help");
    s.optionButton = &widgets::TextButton(*s.rightContainer, "OptionButton", right[1], theme.secondaryButton, "option");
    s.quitButton =
        &widgets::TextButton(*s.rightContainer, "QuitButton", right[2], theme.dangerButton, "settings_quit_game");
    s.helpButton->onClick.AddListener([&s] { s.EnableSettings(false); });
    s.optionButton->onClick.AddListener([&s] { s.ToggleOptions(); });
    s.quitButton->onClick.AddListener([&s] { s.Quit(); });
    shell.defaultButton = s.helpButton;

    s.helpContainer = &layout::Child(*shell.content, "HelpContainer", layout::Full());
    const auto help = layout::VStack(layout::Full(), 3, button, theme.gap * 2);
    s.helpBagButton =
        &widgets::TextButton(*s.helpContainer, "HelpBagButton", help[0], theme.secondaryButton, "settings_help_bag");
    s.helpFightButton = &widgets::TextButton(*s.helpContainer, "HelpFightButton", help[1], theme.secondaryButton,
                                             "settings_help_fight");
    s.backButton = &widgets::IconButton(*s.helpContainer, "BackButton",
                                        help[2].Centred({theme.buttonWidth * 0.75f, theme.buttonHeight}),
                                        theme.primaryButton, "icon_back");
    s.helpBagButton->onClick.AddListener([&s] { s.ShowHelpDialog(true); });
    s.helpFightButton->onClick.AddListener([&s] { s.ShowHelpDialog(false); });
    s.backButton->onClick.AddListener([&s] { s.EnableSettings(true); });
    // Starts hidden, in line with the main page being shown and with the back handler, which takes
    // an active help container to mean that the help page is open.
    s.helpContainer->SetActive(false);

    s.optionsDialog = &OptionsHandler::Build(canvas);
    // Closing the options returns to this dialog only while active is set. When Toggle closes
    // both, it has already cleared the flag, so the shell is not opened again.
    s.optionsDialog->onClose.AddListener([&s] {
        if (s.active) s.shell->Open();
    });
    s.SetLoginButtonText();
    return s;
}

// Flips the flag before anything else, because closing the options below may run the listener that
// reads it. On opening, the page, the account buttons and the login caption are refreshed before
// the shell shows, so a dialog last left on its help page comes back on the main page.
void MainSettingsDialogHandler::Toggle() {
    active = !active;
    if (active) {
        EnableSettings(true);
        EnableAccountButtons();
        SetLoginButtonText();
        shell->Open();
    } else {
        // The options can be open in place of this dialog, since ToggleOptions leaves active set;
        // a Toggle then has to close them too.
        if (optionsDialog->IsOpen()) optionsDialog->shell->Close();
        shell->Close();
    }
    onToggle.Invoke(active);
}

void MainSettingsDialogHandler::EnableSettings(bool main) {
    mainPage->SetActive(main);
    helpContainer->SetActive(!main);
    widgets::SetKey(*dialogTitle, main ? "main_scene_btn_settings" : "settings_help");
}

void MainSettingsDialogHandler::SetLoginButtonText() {
    widgets::SetKey(*loginButtonText, OnlineAccess::SignedIn() ? "settings_profile" : "settings_login");
}

// A button is pressable only if its callback is set, and its note shows only if it is not. Toggle
// runs this at each opening, so a callback assigned after Build counts from the next opening.
void MainSettingsDialogHandler::EnableAccountButtons() {
    const std::pair<Button*, bool> buttons[] = {{loginButton, bool(openAccount)}, {friendsButton, bool(openFriends)}};
    for (auto [button, offered] : buttons) {
        button->interactable = offered;
        if (GameObject* note = leftContainer->Find(button->gameObject().name + "Note")) note->SetActive(!offered);
    }
}

void MainSettingsDialogHandler::LoginOutClick() {
    if (openAccount) openAccount();
}

void MainSettingsDialogHandler::ShowFriends() {
    if (openFriends) openFriends();
}

// A successful sign-in reloads the scene, while a disconnect only changes the login caption. The
// listener ids are kept so that OnDisable can remove exactly these two; without an account nothing
// is registered.
void MainSettingsDialogHandler::OnEnable() {
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) return;
    authListener = account->OnAuthSuccess().AddListener(WhileAlive(this, [this] { ReloadScene(); }));
    disconnectListener = account->OnDisconnect().AddListener(WhileAlive(this, [this] { SetLoginButtonText(); }));
}

// An id of -1 means no listener. Both are reset even if the account is gone by now, so an old id
// is not used at a later disable.
void MainSettingsDialogHandler::OnDisable() {
    if (IOnlineAccount* account = OnlineAccess::account) {
        if (authListener >= 0) account->OnAuthSuccess().RemoveListener(authListener);
        if (disconnectListener >= 0) account->OnDisconnect().RemoveListener(disconnectListener);
    }
    authListener = disconnectListener = -1;
}

// Loads the active scene again by its own name; without an engine context or scene manager it does
// nothing.
void MainSettingsDialogHandler::ReloadScene() {
    if (EngineContext* engine = EngineContext::Current(); engine && engine->scenes) {
        engine->scenes->LoadScene(engine->scenes->ActiveScene().name());
    }
}

// Closes only the shell and leaves active set, which is what lets the options' onClose listener
// open this dialog again.
void MainSettingsDialogHandler::ToggleOptions() {
    shell->Close();
    optionsDialog->Open();
}

void MainSettingsDialogHandler::ShowHelpDialog(bool bag) {
    // The help type is stored before the callback runs, so whatever the callback opens can already
    // read it.
    if (TutorialManager::instance) {
        TutorialManager::instance->helpType = bag ? TutorialManager::HelpType::BAG : TutorialManager::HelpType::FIGHT;
    }
    if (showHelpDialog) showHelpDialog(bag);
}

// A set quitAction replaces the whole default path: neither the save nor Application::Quit below
// runs after it.
void MainSettingsDialogHandler::Quit() {
    if (quitAction) {
        quitAction();
        return;
    }
    // Saving comes before the quit request, and is left out while there is no player manager or it
    // has no stats yet.
    if (PlayerManager::instance && PlayerManager::instance->playerStats) {
        PlayerManager::instance->SaveAll();
    }
    Application::Quit();
}

}  // namespace arvolt
