/*
 * Sends a signed-out player through the login dialog and back. The button closes this dialog,
 * hooks onto the login dialog's close event and opens the login; when that closes, the hook is
 * taken off and onSignedIn runs if the player is now signed in.
 */
#include "online/ui/OnlineNoAccountDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/ui/LoginDialog.h"
#include "online/ui/OnlineAccess.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

OnlineNoAccountDialog& OnlineNoAccountDialog::Build(GameObject& layer, LoginDialog& login) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(layer, "OnlineNoAccountDialog", theme.messageDialog, theme,
                                            {.titleKey = "online_no_account_dialog_title"});
    auto& d = shell.gameObject().AddComponent<OnlineNoAccountDialog>();
    d.shell = &shell;
    d.loginDialog = &login;
    const auto rows = layout::Rows(layout::Full(), {layout::Fill, theme.buttonHeight}, theme.gap);
    TextStyle body = theme.body;
    body.alignment = Text::Alignment::CENTER;
    widgets::Label(*shell.content, "Description", rows[0], body, "online_no_account_dialog_description");
    d.button = &widgets::TextButton(*shell.content, "LoginButton",
                                    rows[1].Centred({theme.wideButtonWidth, theme.buttonHeight}), theme.primaryButton,
                                    "online_no_account_dialog_button");
    d.button->onClick.AddListener([&d] { d.OpenLoginScreen(); });
    shell.defaultButton = d.button;
    return d;
}

void OnlineNoAccountDialog::Open() {
    shell->Open();
}

void OnlineNoAccountDialog::OpenLoginScreen() {
    shell->Close();
    // A non-negative index means the hook is already in place; adding it again would run
    // OnCloseLoginScreen more than once for one close.
    if (closeListener < 0) {
        closeListener = loginDialog->onDialogClose.AddListener(WhileAlive(this, [this] { OnCloseLoginScreen(); }));
    }
    loginDialog->Open();
}

// The hook lasts for one login visit. The login dialog is shared, so a hook left behind would also
// answer a login opened elsewhere, such as from the settings, and could call onSignedIn there.
void OnlineNoAccountDialog::OnCloseLoginScreen() {
    if (closeListener >= 0) loginDialog->onDialogClose.RemoveListener(closeListener);
    closeListener = -1;
    shell->Close();
    if (OnlineAccess::SignedIn() && onSignedIn) onSignedIn();
}

}  // namespace arvolt
