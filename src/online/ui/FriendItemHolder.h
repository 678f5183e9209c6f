#pragma once
// One row of a friends list: the friend's display name and "(username)", and the row's actions: accept a request
// received, delete a friend or a request, block, and unblock a blocked player. A press on the row opens the
// friend's profile. A row without a friend shows the list's empty text, or nothing.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "online/IOnlineAccount.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
class Text;

class FriendItemHolder : public Component {
public:
    static constexpr float ROW_HEIGHT = 104;

    Image* background = nullptr;
    Button* rowButton = nullptr;
    Button* acceptButton = nullptr;
    Button* deleteButton = nullptr;
    Button* blockButton = nullptr;
    Text* userId = nullptr;
    Text* userName = nullptr;
    GameObject* right = nullptr;
    std::optional<IOnlineAccount::Friend> friendEntry;
    // What the row's presses do, set by the dialog.
    std::function<void(const IOnlineAccount::Friend&)> showProfile;
    std::function<void(const std::string& action, const IOnlineAccount::Friend&)> act;

    static FriendItemHolder& Build(GameObject& content, int index);

    void InitItem(const std::optional<IOnlineAccount::Friend>& aFriend, const std::string& fallbackKey);
};

}  // namespace arvolt
