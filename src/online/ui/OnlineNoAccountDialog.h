#pragma once
// The dialog the online page shows a player who is not signed in: what online play needs and a button to the
// login dialog. Once that closes the dialog closes too, and a player who signed in is taken to the online page.
#include <functional>

#include "engine/core/Component.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class LoginDialog;

class OnlineNoAccountDialog : public Component {
public:
    DialogShell* shell = nullptr;
    Button* button = nullptr;
    LoginDialog* loginDialog = nullptr;
    std::function<void()> onSignedIn;  // the online page opens

    static OnlineNoAccountDialog& Build(GameObject& layer, LoginDialog& login);

    void Open();
    void OpenLoginScreen();
    void OnCloseLoginScreen();

private:
    int closeListener = -1;
};

}  // namespace arvolt
