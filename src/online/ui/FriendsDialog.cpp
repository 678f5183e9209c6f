#include "online/ui/FriendsDialog.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ui/FriendItemHolder.h"
#include "online/ui/OnlineAccess.h"
#include "online/ui/OnlineRecords.h"
#include "online/ui/OnlineWidgets.h"
#include "online/ui/ProfilDialog.h"
#include "ui/DialogShell.h"
#include "ui/ScrollList.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr int USERNAME_LIMIT = 64;
constexpr const char* HEADINGS[] = {"friends_requests", "friends_friend_of", "friends_blocked"};
constexpr const char* FALLBACKS[] = {"friends_no_requests", "friends_no_friend_of", "friends_no_blocked"};

Image& IconOf(Button& button) {
    return *button.gameObject().Find("Icon")->GetComponent<Image>();
}

}  // namespace

FriendsDialog& FriendsDialog::Build(GameObject& layer, ProfilDialog& profile) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        DialogShell::Build(layer, "FriendsDialog", theme.largeDialog, theme, {.titleKey = "settings_friends"});
    auto& d = shell.gameObject().AddComponent<FriendsDialog>();
    d.shell = &shell;
    d.profileDialog = &profile;
    shell.onBack = [&d] { d.Close(); };
    GameObject& content = *shell.content;
    const auto rows =
        layout::Rows(layout::Full(), {theme.buttonHeight, theme.lineHeight * 0.6f, layout::Fill}, theme.gap);

    const auto add = layout::Columns(rows[0], {theme.buttonHeight, theme.gap, 300, layout::Fill, theme.buttonHeight},
                                     theme.smallGap);
    d.addButton = &widgets::IconButton(content, "AddButton", add[0], theme.primaryButton, "icon_plus");
    d.addButtonIcon = &IconOf(*d.addButton);
    d.addButton->onClick.AddListener([&d] { d.OpenUserContainer(); });
    d.userNameContainer = &layout::Child(content, "UserNameContainer", layout::Full());
    widgets::Label(*d.userNameContainer, "UserIdDescription", add[2], theme.label, "profile_user_id");
    d.userNameInput = &online_widgets::TextField(*d.userNameContainer, "UserNameInput", add[3], "friends_add_hint",
                                                 InputField::ContentType::STANDARD, USERNAME_LIMIT);
    d.userNameInput->onValueChanged.AddListener([&d](const std::string& text) { d.OnUserNameChanged(text); });
    d.userNameInput->onEndEdit.AddListener([&d](const std::string&) {
        if (d.acceptButton->interactable) d.AddNewFriend();
    });
    d.acceptButton =
        &widgets::IconButton(*d.userNameContainer, "AcceptButton", add[4], theme.primaryButton, "icon_checkmark");
    d.acceptButton->onClick.AddListener([&d] { d.AddNewFriend(); });
    d.userNameContainer->SetActive(false);

    TextStyle error = theme.label;
    error.color = theme.colors.worse;
    error.alignment = Text::Alignment::CENTER;
    error.size = theme.label.size * 0.7f;
    error.minSize = theme.label.minSize * 0.6f;
    d.errorText = &widgets::Caption(content, "Error", rows[1], error);

    const auto columns = layout::Columns(rows[2], 3, theme.gap);
    for (size_t i = 0; i < 3; ++i) {
        const auto parts = layout::Rows(columns[i], {theme.lineHeight, layout::Fill}, theme.smallGap);
        TextStyle heading = theme.heading;
        heading.bold = true;
        widgets::Label(content, std::string("Heading") + std::to_string(i), parts[0], heading, HEADINGS[i]);
        d.containers[i].list =
            &ScrollList::Build(content, std::string("List") + std::to_string(i), parts[1], theme.smallGap);
        d.containers[i].fallbackKey = FALLBACKS[i];
    }
    shell.defaultButton = d.addButton;
    return d;
}

void FriendsDialog::OnEnable() {
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) return;
    auto reload = [this] { InitFriends(); };
    listeners[0] = account->OnFriendAdded().AddListener(WhileAlive(this, reload));
    listeners[1] = account->OnFriendDeleted().AddListener(WhileAlive(this, reload));
    listeners[2] = account->OnFriendBlocked().AddListener(WhileAlive(this, reload));
}

void FriendsDialog::OnDisable() {
    if (IOnlineAccount* account = OnlineAccess::account) {
        if (listeners[0] >= 0) account->OnFriendAdded().RemoveListener(listeners[0]);
        if (listeners[1] >= 0) account->OnFriendDeleted().RemoveListener(listeners[1]);
        if (listeners[2] >= 0) account->OnFriendBlocked().RemoveListener(listeners[2]);
    }
    listeners = {-1, -1, -1};
}

void FriendsDialog::Init() {
    userNameContainerOpen = false;
    userNameContainer->SetActive(false);
    addButtonIcon->sprite = "icon_plus";
    userIdToAdd.reset();
    userNameInput->SetTextWithoutNotify("");
    acceptButton->interactable = false;
    errorText->text.clear();
    shell->Open();
    InitFriends();
}

void FriendsDialog::InitFriends() {
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) {
        friends.clear();
        RefreshFriends();
        return;
    }
    const int request = ++requests;
    loading = true;
    OnlineRecords::GetAllFriends(
        *account, WhileAlive(this, [this, request](std::vector<IOnlineAccount::Friend> list, const std::string& error) {
            if (request != requests) return;
            loading = false;
            if (!error.empty()) {
                Debug::LogWarning("GetAllFriends Failed: " + error);
                ShowError(error);
            }
            friends = std::move(list);
            RefreshFriends();
        }));
}

FriendsDialog::List FriendsDialog::ListOf(IOnlineAccount::Friend::State state) {
    using State = IOnlineAccount::Friend::State;
    if (state == State::INVITE_RECEIVED) return List::REQUESTS;
    if (state == State::BLOCKED) return List::BLOCKED;
    return List::FRIENDS;
}

void FriendsDialog::RefreshFriends() {
    std::array<std::vector<IOnlineAccount::Friend>, 3> lists;
    for (const IOnlineAccount::Friend& f : friends) lists[static_cast<size_t>(ListOf(f.status))].push_back(f);
    for (size_t i = 0; i < 3; ++i) Fill(containers[i], lists[i]);
}

void FriendsDialog::Fill(FriendsContainer& container, const std::vector<IOnlineAccount::Friend>& entries) {
    auto& rows = container.friendGameObjects;
    // The surplus rows go; one trailing row always follows the friends (the empty text when there are none).
    while (rows.size() > entries.size() + 1) {
        GameObject::Destroy(&rows.back()->gameObject());
        rows.pop_back();
    }
    for (size_t i = 0; i <= entries.size(); ++i) {
        if (rows.size() < i + 1) {
            FriendItemHolder& row = FriendItemHolder::Build(*container.list->content, static_cast<int>(i));
            row.showProfile = [this](const IOnlineAccount::Friend& f) { ShowProfile(f); };
            row.act = [this](const std::string& action, const IOnlineAccount::Friend& f) { Act(action, f); };
            rows.push_back(&row);
        }
        if (i < entries.size()) {
            rows[i]->InitItem(entries[i], "");
        } else {
            rows[i]->InitItem(std::nullopt, entries.empty() ? container.fallbackKey : "");
        }
        rows[i]->gameObject().SetActive(true);
    }
}

void FriendsDialog::OpenUserContainer() {
    userNameContainerOpen = !userNameContainerOpen;
    userNameContainer->SetActive(userNameContainerOpen);
    addButtonIcon->sprite = userNameContainerOpen ? "icon_exit" : "icon_plus";
    if (!userNameContainerOpen) {
        userIdToAdd.reset();
        userNameInput->SetTextWithoutNotify("");
    }
    acceptButton->interactable = userIdToAdd.has_value() && !userIdToAdd->empty();
}

void FriendsDialog::OnUserNameChanged(const std::string& text) {
    userIdToAdd = text;
    acceptButton->interactable = !text.empty();
}

void FriendsDialog::AddNewFriend() {
    IOnlineAccount* account = OnlineAccess::account;
    if (!userIdToAdd || userIdToAdd->empty() || !account) return;
    errorText->text.clear();
    account->AddFriend(*userIdToAdd, WhileAlive(this, [this](bool ok, const std::string& error) {
        if (!ok) {
            ShowError(error);
            return;
        }
        if (userNameContainerOpen) OpenUserContainer();
    }));
}

void FriendsDialog::Act(const std::string& action, const IOnlineAccount::Friend& aFriend) {
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) return;
    errorText->text.clear();
    auto done = WhileAlive(this, [this](bool ok, const std::string& error) {
        if (!ok) ShowError(error);
    });
    using State = IOnlineAccount::Friend::State;
    if (action == "accept" && aFriend.status == State::INVITE_RECEIVED) {
        account->AddFriend(aFriend.userId, std::move(done));
    } else if (action == "delete") {
        account->DeleteFriend(aFriend.userId, std::move(done));
    } else if (action == "block") {
        account->BlockFriend(aFriend.userId, std::move(done));
    }
}

void FriendsDialog::ShowError(const std::string& error) {
    Debug::LogWarning("Friends: " + error);
    errorText->text = widgets::Localized("friends_error", {{"reason", error}});
}

void FriendsDialog::ShowProfile(const IOnlineAccount::Friend& aFriend) {
    shell->Close();
    if (profileCloseListener < 0) {
        profileCloseListener = profileDialog->onClose.AddListener(WhileAlive(this, [this] {
            profileDialog->onClose.RemoveListener(profileCloseListener);
            profileCloseListener = -1;
            shell->Open();
        }));
    }
    profileDialog->Init(aFriend);
}

void FriendsDialog::Close() {
    shell->Shrink();
}

}  // namespace arvolt
