/*
 * Shows a profile and lets the player rename or log out. Init fills the dialog for the player or a
 * friend and asks for the win rate, which appears when its answer comes. Edits pass through
 * OnUserNameChange, which compares them with firstUserName and shows or hides the save button;
 * SaveUserName sends the name and makes it the new point of comparison. Logout leaves for the
 * splash scene.
 */
#include "online/ui/ProfilDialog.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ui/OnlineAccess.h"
#include "online/ui/OnlineRecords.h"
#include "online/ui/OnlineWidgets.h"
#include "player/PlayerManager.h"
#include "shell/LocalizationManager.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// Shared by the three rows, so that their values start at the same x position.
constexpr float DESCRIPTION_WIDTH = 340;
constexpr const char* SPLASH_SCENE = "SplashLoadingScene";

}  // namespace

ProfilDialog& ProfilDialog::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        DialogShell::Build(layer, "ProfilDialog", theme.mediumDialog, theme, {.titleKey = "settings_profile"});
    auto& d = shell.gameObject().AddComponent<ProfilDialog>();
    d.shell = &shell;
    d.title = shell.title;
    shell.onBack = [&d] { d.Close(); };
    GameObject& content = *shell.content;
    const auto rows = layout::Rows(
        layout::Full(),
        {theme.lineHeight, theme.lineHeight * 1.3f, theme.lineHeight * 1.3f, layout::Fill, theme.buttonHeight},
        theme.gap);
    const auto idRow = layout::Columns(rows[0], {DESCRIPTION_WIDTH, layout::Fill}, theme.gap);
    widgets::Label(content, "UserIdDescription", idRow[0], theme.label, "profile_user_id");
    TextStyle value = theme.label;
    value.bold = true;
    d.userIdText = &widgets::Caption(content, "UserId", idRow[1], value);

    const auto nameRow = layout::Columns(rows[1], {DESCRIPTION_WIDTH, layout::Fill, theme.buttonHeight}, theme.gap);
    widgets::Label(content, "UserNameDescription", nameRow[0], theme.label, "profile_user_name");
    d.usernameInput = &online_widgets::TextField(content, "UserNameInput", nameRow[1], "profile_insert_user_name",
                                                 InputField::ContentType::STANDARD, NAME_LIMIT);
    d.usernameInput->onValueChanged.AddListener([&d](const std::string& text) { d.OnUserNameChange(text); });
    d.saveUserNameButton =
        &widgets::IconButton(content, "SaveUserNameButton", nameRow[2], theme.primaryButton, "icon_checkmark");
    d.saveUserNameButton->onClick.AddListener([&d] { d.SaveUserName(); });

    // Label and value sit under one object, so SetWinRate can hide and show them together.
    d.winRateObject = &layout::Child(content, "WinRate", rows[2]);
    const auto rateRow = layout::Columns(layout::Full(), {DESCRIPTION_WIDTH, layout::Fill}, theme.gap);
    widgets::Label(*d.winRateObject, "WinRateDescription", rateRow[0], theme.label, "profile_win_rate_random");
    d.winRateText = &widgets::Caption(*d.winRateObject, "WinRateText", rateRow[1], value);

    d.logoutButton =
        &widgets::TextButton(content, "LogoutButton", rows[4].Centred({theme.buttonWidth, theme.buttonHeight}),
                             theme.dangerButton, "settings_logout");
    d.logoutButton->onClick.AddListener([&d] { d.Logout(); });
    shell.defaultButton = shell.closeButton;
    return d;
}

// The same widgets serve both kinds of profile, so everything that differs is set on every call;
// otherwise a friend's profile could leave the player's own field locked. Without a client the own
// name and id stay empty.
void ProfilDialog::Init(const std::optional<IOnlineAccount::Friend>& aFriend) {
    IOnlineAccount* account = OnlineAccess::account;
    const bool own = !aFriend.has_value();
    userIdText->text = own ? (account ? account->GetUsername() : "") : aFriend->userId;
    firstUserName = own ? (account ? account->GetDisplayName() : "") : aFriend->username;
    // Filling the field is not an edit, so the change listener is left out.
    usernameInput->SetTextWithoutNotify(firstUserName);
    usernameInput->interactable = own;
    logoutButton->gameObject().SetActive(own);
    saveUserNameButton->gameObject().SetActive(false);
    SetWinRate(own ? "" : aFriend->id);
    shell->Open();
}

// Taking digits and hyphens out catches words broken up by them: "b-a1d" is also tested as "bad".
// The typed form is tested too, since an entry that itself contains a digit would no longer match
// once stripped. Without a LocalizationManager there is no word list and no name is refused.
bool ProfilDialog::IsRefusedName(const std::string& text) {
    std::string stripped = text;
    std::erase_if(stripped, [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    const LocalizationManager* texts = LocalizationManager::instance;
    if (!texts) return false;
    return texts->IsBadword(stripped) || texts->IsBadword(text);
}

void ProfilDialog::OnUserNameChange(const std::string& text) {
    // Runs on each edit, so going from "Ann" to "Anna" shows the button and going back to "Ann"
    // hides it.
    const bool show = !text.empty() && !IsRefusedName(text) && text != firstUserName;
    saveUserNameButton->gameObject().SetActive(show);
}

void ProfilDialog::SaveUserName() {
    const std::string name = usernameInput->text();
    if (IOnlineAccount* account = OnlineAccess::account) {
        account->SaveDisplayName(name, [](bool ok, const std::string& error) {
            if (!ok) Debug::LogWarning("SaveDisplayName Failed: " + error);
        });
    }
    // The new name becomes the point of comparison at once, without waiting for the answer, which
    // is only logged on failure. Typing the same name again therefore does not bring the button
    // back.
    firstUserName = name;
    saveUserNameButton->gameObject().SetActive(false);
}

void ProfilDialog::SetWinRate(const std::string& userId) {
    // Hidden until the answer arrives, so the figures of the profile shown before are not taken
    // for this one's. Without a client the row stays hidden.
    winRateObject->SetActive(false);
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) return;
    account->GetPlayerOnline(std::string(IOnlineAccount::USER_ONLINE_RANDOM), userId,
                             WhileAlive(this, [this](std::optional<PlayerOnlineStats> stats, const std::string&) {
                                 winRateText->text = OnlineRecords::WinRateText(stats);
                                 winRateObject->SetActive(true);
                             }));
}

void ProfilDialog::Logout() {
    if (IOnlineAccount* account = OnlineAccess::account) account->Logout();
    // The local stats belong to the account just left, so they go before the splash scene loads.
    if (PlayerManager::instance) PlayerManager::instance->DeleteLocalPlayerStats();
    if (EngineContext* engine = EngineContext::Current(); engine && engine->scenes) {
        engine->scenes->LoadScene(SPLASH_SCENE);
    }
}

void ProfilDialog::Close() {
    // Listeners are told before the dialog starts to shrink, so they run while it is still up.
    onClose.Invoke();
    shell->Shrink();
}

}  // namespace arvolt
