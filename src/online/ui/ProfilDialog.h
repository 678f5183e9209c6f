#pragma once
// The profile dialog: the player's own profile (username, the display name to change, the random-match record,
// logout) or a friend's, read-only. A new display name may be saved only when it differs from the current one and
// is no bad word, neither as typed nor with its digits and hyphens taken out.
#include <optional>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "online/IOnlineAccount.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class InputField;
class Text;

class ProfilDialog : public Component {
public:
    static constexpr int NAME_LIMIT = 24;

    DialogShell* shell = nullptr;
    Text* title = nullptr;
    InputField* usernameInput = nullptr;
    Text* userIdText = nullptr;
    Text* winRateText = nullptr;
    Button* saveUserNameButton = nullptr;
    Button* logoutButton = nullptr;
    GameObject* winRateObject = nullptr;
    std::string firstUserName;
    CallbackList<> onClose;

    static ProfilDialog& Build(GameObject& layer);

    // Opens it for a friend, or with none for the player's own profile.
    void Init(const std::optional<IOnlineAccount::Friend>& aFriend);
    void OnUserNameChange(const std::string& text);
    void SaveUserName();
    void SetWinRate(const std::string& userId);
    void Logout();
    void Close();
    // Whether a name may not be saved: a bad word as typed or once its digits and hyphens are removed.
    static bool IsRefusedName(const std::string& text);
};

}  // namespace arvolt
