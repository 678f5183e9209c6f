/*
 * Builds the online screens once per scene and wires them to each other, then routes the account
 * and friends buttons by whether the player is signed in at the moment of the press.
 */
#include "online/ui/OnlineScreens.h"

#include "engine/core/GameObject.h"
#include "online/ui/FriendsDialog.h"
#include "online/ui/LoginDialog.h"
#include "online/ui/OnlineAccess.h"
#include "online/ui/OnlineNoAccountDialog.h"
#include "online/ui/OnlineSearchDialog.h"
#include "online/ui/ProfilDialog.h"
#include "online/ui/SelectOnlineHandler.h"

namespace arvolt {

OnlineScreens& OnlineScreens::Build(GameObject& left, GameObject& right, GameObject& dialogs) {
    auto& s = dialogs.AddComponent<OnlineScreens>();
    // The order matters: the page takes the search dialog, the no-account dialog the login and the
    // friends dialog the profile, each by reference, so those must exist first.
    s.searchDialog = &OnlineSearchDialog::Build(dialogs);
    s.page = &SelectOnlineHandler::Build(left, right, *s.searchDialog);
    s.loginDialog = &LoginDialog::Build(dialogs);
    s.noAccountDialog = &OnlineNoAccountDialog::Build(dialogs, *s.loginDialog);
    s.profileDialog = &ProfilDialog::Build(dialogs);
    s.friendsDialog = &FriendsDialog::Build(dialogs, *s.profileDialog);
    return s;
}

void OnlineScreens::OpenAccount() {
    if (OnlineAccess::SignedIn()) {
        // No friend given means the player's own profile.
        profileDialog->Init(std::nullopt);
    } else {
        loginDialog->Open();
    }
}

void OnlineScreens::OpenFriends() {
    if (OnlineAccess::SignedIn()) {
        friendsDialog->Init();
    } else {
        loginDialog->Open();
    }
}

}  // namespace arvolt
