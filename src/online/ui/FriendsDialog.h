#pragma once
// The friends dialog: requests received, friends (and requests sent) and blocked players in three lists, and the
// field to add a player by username. Every successful add, delete or block reloads the lists; a failed one leaves
// them as they were and says why. A press on a row opens that friend's profile; closing it comes back here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "online/IOnlineAccount.h"

namespace arvolt {

class Button;
class DialogShell;
class FriendItemHolder;
class GameObject;
class Image;
class InputField;
class ProfilDialog;
class ScrollList;
class Text;

class FriendsDialog : public Component {
public:
    // One of the three lists: its rows and the text it shows when empty.
    struct FriendsContainer {
        ScrollList* list = nullptr;
        std::vector<FriendItemHolder*> friendGameObjects;
        const char* fallbackKey = "";
    };
    enum class List { REQUESTS = 0, FRIENDS = 1, BLOCKED = 2 };

    DialogShell* shell = nullptr;
    std::array<FriendsContainer, 3> containers;
    Button* addButton = nullptr;
    Image* addButtonIcon = nullptr;
    GameObject* userNameContainer = nullptr;
    InputField* userNameInput = nullptr;
    Button* acceptButton = nullptr;
    Text* errorText = nullptr;
    ProfilDialog* profileDialog = nullptr;
    std::vector<IOnlineAccount::Friend> friends;
    bool userNameContainerOpen = false;
    std::optional<std::string> userIdToAdd;
    bool loading = false;

    static FriendsDialog& Build(GameObject& layer, ProfilDialog& profile);

    void Init();
    void InitFriends();
    void RefreshFriends();
    void OpenUserContainer();
    void OnUserNameChanged(const std::string& text);
    void AddNewFriend();
    // A row's action: "accept", "delete" or "block".
    void Act(const std::string& action, const IOnlineAccount::Friend& aFriend);
    void ShowProfile(const IOnlineAccount::Friend& aFriend);
    void Close();
    // Which list a friend state belongs to.
    static List ListOf(IOnlineAccount::Friend::State state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fill(FriendsContainer& container, const std::vector<IOnlineAccount::Friend>& entries);
    void ShowError(const std::string& error);
    std::array<int, 3> listeners{-1, -1, -1};
    int profileCloseListener = -1;
    int requests = 0;
};

}  // namespace arvolt
