/*
 * Builds one row of the friends list and fills it again for whichever friend it is to show. Build
 * creates the widgets and connects the buttons once; InitItem then swaps the entry and decides
 * what is visible. The click handlers read friendEntry at the moment of the click, so a reused row
 * acts on its current friend without being connected again.
 */
#include "online/ui/FriendItemHolder.h"

#include "base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {
constexpr const char* ROW_PICTURES[] = {"friend_row_1", "friend_row_2", "friend_row_3"};
constexpr float ACTION_SIZE = 76;
}  // namespace

// Returns the row without a friend in it: InitItem has to follow, and showProfile and act are for
// the caller to set. Until then clicks do nothing.
FriendItemHolder& FriendItemHolder::Build(GameObject& content, int index) {
    const Theme& theme = Theme::Standard();
    GameObject& row = layout::Child(content, "Friend" + std::to_string(index), layout::Full().Top(ROW_HEIGHT));
    auto& item = row.AddComponent<FriendItemHolder>();
    // Each row its own of the three backgrounds, at random.
    item.background = &widgets::Sliced(row, {ROW_PICTURES[Random::Range(0, 3)], 24});
    item.rowButton = &row.AddComponent<Button>();
    item.rowButton->targetGraphic = item.background;
    FocusRing::Attach(row, theme);
    // The handler holds a reference to the component, so the component must stay at its address
    // for as long as the button can be clicked.
    item.rowButton->onClick.AddListener([&item] {
        if (item.friendEntry && item.showProfile) item.showProfile(*item.friendEntry);
    });
    // The right column is just wide enough for two action buttons and the gap between them; the
    // texts get the rest.
    const auto columns = layout::Columns(layout::Full().Inset(layout::Insets::Symmetric(theme.smallGap, 12)),
                                         {layout::Fill, ACTION_SIZE * 2 + theme.smallGap}, theme.smallGap);
    const auto texts = layout::Rows(columns[0], {layout::Share(3), layout::Share(2)}, 0);
    // The rows are dark pictures: light text on them; the empty text lies on the parchment itself.
    TextStyle name = theme.label;
    name.color = theme.colors.light;
    name.size = theme.label.size * 0.8f;
    name.minSize = theme.label.minSize * 0.8f;
    name.bold = true;
    name.wrap = false;
    TextStyle handle = name;
    handle.bold = false;
    handle.color = theme.colors.muted;
    // Scaled from the name, which is already scaled: 0.8 times 0.75 makes 0.6 of the label size,
    // so a label of 40 gives a name of 32 and a handle of 24.
    handle.size = name.size * 0.75f;
    handle.minSize = name.minSize * 0.75f;
    item.userName = &widgets::Caption(row, "UserName", texts[0], name);
    item.userId = &widgets::Caption(row, "UserId", texts[1], handle);
    item.right = &layout::Child(row, "Right", columns[1]);
    const auto buttons = layout::Columns(layout::Full(), 2, theme.smallGap);
    const Vec2 size{ACTION_SIZE, ACTION_SIZE};
    item.acceptButton = &widgets::IconButton(*item.right, "AcceptButton", buttons[0].Centred(size), theme.primaryButton,
                                             "icon_checkmark");
    // Shares the first place with the accept button; InitItem shows exactly one of the two for a
    // friend.
    item.deleteButton = &widgets::IconButton(*item.right, "DeleteButton", buttons[0].Centred(size),
                                             theme.secondaryButton, "icon_cancel");
    item.blockButton =
        &widgets::IconButton(*item.right, "BlockButton", buttons[1].Centred(size), theme.dangerButton, "icon_bomb");
    // Only the pointer what is kept, which works because the callers pass string literals, and
    // those live as long as the program.
    auto action = [&item](const char* what) {
        return [&item, what] {
            if (item.friendEntry && item.act) item.act(what, *item.friendEntry);
        };
    };
    item.acceptButton->onClick.AddListener(action("accept"));
    item.deleteButton->onClick.AddListener(action("delete"));
    item.blockButton->onClick.AddListener(action("block"));
    return item;
}

// Sets every visible part anew, since the row may have shown another friend before. Without a
// friend it becomes a plain line of text for fallbackKey, or shows nothing if that is empty.
void FriendItemHolder::InitItem(const std::optional<IOnlineAccount::Friend>& aFriend, const std::string& fallbackKey) {
    using State = IOnlineAccount::Friend::State;
    friendEntry = aFriend;
    background->SetEnabled(aFriend.has_value());
    rowButton->interactable = aFriend.has_value();
    // Hides all three buttons at once, so their own states need no reset when there is no friend.
    right->SetActive(aFriend.has_value());
    userId->gameObject().SetActive(aFriend.has_value() && !aFriend->userId.empty());
    userName->gameObject().SetActive(aFriend.has_value() || !fallbackKey.empty());
    const Theme& theme = Theme::Standard();
    userName->color = aFriend ? theme.colors.light : theme.colors.ink;
    if (!aFriend) {
        if (!fallbackKey.empty()) widgets::SetKey(*userName, fallbackKey);
        return;
    }
    userId->text = "(" + aFriend->userId + ")";
    if (aFriend->online) userId->text += "  \u2022 " + widgets::Localized("friends_online");
    // A friend without a username is listed by id, so the name line then repeats the id.
    userName->text = aFriend->username.empty() ? aFriend->userId : aFriend->username;
    const bool blocked = aFriend->status == State::BLOCKED;
    acceptButton->gameObject().SetActive(aFriend->status == State::INVITE_RECEIVED);
    // Deleting: a friend, a request sent, or unblocking; a request received is accepted or blocked instead.
    deleteButton->gameObject().SetActive(aFriend->status != State::INVITE_RECEIVED);
    // A blocked friend is left with the delete button alone, a received request with accept and
    // block, and the other states with delete and block.
    blockButton->gameObject().SetActive(!blocked);
}

}  // namespace arvolt
