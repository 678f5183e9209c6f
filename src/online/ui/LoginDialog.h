#pragma once
// The login dialog: sign in or sign up by e-mail (the address checked as the sign-up form must, the password at
// least 8 characters, in sign-up mode typed twice), or sign in with Google Play or Facebook. While a sign-in runs
// the form gives way to the turning loading sign; a success closes the dialog, a failure shows the form again with
// its error and the reason. A platform without the chosen sign-in service is told so at once.
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class InputField;
class IOnlineAccount;
class Text;

class LoginDialog : public Component {
public:
    static constexpr int MIN_PASSWORD_LENGTH = 8;

    DialogShell* shell = nullptr;
    Text* title = nullptr;
    InputField* mailInput = nullptr;
    InputField* passwordInput = nullptr;
    InputField* passwordRepeatInput = nullptr;
    GameObject* passwordRepeatContainer = nullptr;
    Text* mailError = nullptr;
    Text* passwordError = nullptr;
    Text* passwordRepeatError = nullptr;
    Button* loginButton = nullptr;
    Text* loginButtonText = nullptr;
    Text* loginError = nullptr;
    GameObject* signUpContainer = nullptr;
    Button* signUpButton = nullptr;
    Button* backButton = nullptr;
    Button* googleLogin = nullptr;
    Button* facebookLogin = nullptr;
    GameObject* contentContainer = nullptr;
    GameObject* loadingContainer = nullptr;

    bool isRegister = false;
    std::string email;
    std::string password;
    std::string repeatPassword;
    CallbackList<> onDialogClose;

    static LoginDialog& Build(GameObject& layer);

    // Opens it in sign-in mode with the form shown.
    void Open();
    void CheckEmail(const std::string& text);
    void CheckPassword(const std::string& text);
    void CheckRepeatPassword(const std::string& text);
    void CheckRepeatPasswordAgain();
    void CheckLoginButton();
    void Login();
    void LoginWithGoogle();
    void LoginWithFacebook();
    void ActivateRegister();
    void ActivateLogin();
    // The failure text (with the reason, when there is one) and the form again.
    void ShowLoginError(const std::string& reason);
    void Close();
    void ToggleThirdPartyLogins(bool active);
    void ToogleLoadinContainer(bool active);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The client to sign in with, the last failure hidden; none, and the player told so, when the game has none.
    IOnlineAccount* SignInClient();

    int successListener = -1;
    int failureListener = -1;
};

}  // namespace arvolt
