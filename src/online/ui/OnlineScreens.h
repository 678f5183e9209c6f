#pragma once
// The online screens a scene hosts: the online page on a left and a right page, and over them the search, login,
// no-account, profile and friends dialogs. The settings' account button opens the profile for a signed-in player
// and the login otherwise; its friends button the friends dialog, or the login without an account.
#include "engine/core/Component.h"

namespace arvolt {

class FriendsDialog;
class GameObject;
class LoginDialog;
class OnlineNoAccountDialog;
class OnlineSearchDialog;
class ProfilDialog;
class SelectOnlineHandler;

class OnlineScreens : public Component {
public:
    SelectOnlineHandler* page = nullptr;
    OnlineSearchDialog* searchDialog = nullptr;
    LoginDialog* loginDialog = nullptr;
    OnlineNoAccountDialog* noAccountDialog = nullptr;
    ProfilDialog* profileDialog = nullptr;
    FriendsDialog* friendsDialog = nullptr;

    // The page's parts go on left and right (hidden with them), the dialogs on the dialog layer.
    static OnlineScreens& Build(GameObject& left, GameObject& right, GameObject& dialogs);

    void OpenAccount();
    void OpenFriends();
};

}  // namespace arvolt
