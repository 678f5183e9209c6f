#include "online/ui/LoginDialog.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/GameServicesManager.h"
#include "online/ui/EmailAddress.h"
#include "online/ui/OnlineAccess.h"
#include "online/ui/OnlineWidgets.h"
#include "ui/DialogShell.h"
#include "ui/LoadingAnimation.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float DESCRIPTION_WIDTH = 360;
constexpr float FIELD_HEIGHT = 84;
constexpr float ERROR_HEIGHT = 40;
constexpr int MAIL_LIMIT = 254;
constexpr int PASSWORD_LIMIT = 128;

struct FieldRow {
    InputField* input;
    Text* error;
};

// A described input and its error line under it.
FieldRow BuildField(GameObject& parent, const std::string& name, const layout::Area& field, const layout::Area& error,
                    std::string_view key, std::string_view errorKey, InputField::ContentType type, int limit) {
    const Theme& theme = Theme::Standard();
    const auto columns = layout::Columns(field, {DESCRIPTION_WIDTH, layout::Fill}, theme.gap);
    widgets::Label(parent, name + "Description", columns[0], theme.label, key);
    InputField& input = online_widgets::TextField(parent, name + "Input", columns[1], key, type, limit);
    TextStyle errorStyle = theme.label;
    errorStyle.color = theme.colors.worse;
    errorStyle.size = theme.label.size * 0.7f;
    errorStyle.minSize = theme.label.minSize * 0.7f;
    const auto errorColumns = layout::Columns(error, {DESCRIPTION_WIDTH, layout::Fill}, theme.gap);
    Text& errorText = widgets::Label(parent, name + "Error", errorColumns[1], errorStyle, errorKey);
    errorText.gameObject().SetActive(false);
    return {&input, &errorText};
}

std::string NotAuthenticatedReason(std::string_view serviceKey) {
    return widgets::Localized("login_not_authenticated", {{"service", widgets::Localized(serviceKey)}});
}

}  // namespace

LoginDialog& LoginDialog::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        DialogShell::Build(layer, "LoginDialog", theme.largeDialog, theme, {.titleKey = "settings_login"});
    auto& d = shell.gameObject().AddComponent<LoginDialog>();
    d.shell = &shell;
    d.title = shell.title;
    shell.onBack = [&d] {
        if (d.isRegister) {
            d.ActivateLogin();
        } else {
            d.Close();
        }
    };

    d.contentContainer = &layout::Child(*shell.content, "Content", layout::Full());
    GameObject& content = *d.contentContainer;
    const auto rows = layout::Rows(layout::Full(),
                                   {FIELD_HEIGHT, ERROR_HEIGHT, FIELD_HEIGHT, ERROR_HEIGHT, FIELD_HEIGHT, ERROR_HEIGHT,
                                    layout::Fill, theme.buttonHeight, theme.lineHeight},
                                   theme.smallGap);
    const FieldRow mail = BuildField(content, "Mail", rows[0], rows[1], "login_mail", "login_mail_error",
                                     InputField::ContentType::EMAIL, MAIL_LIMIT);
    const FieldRow pass = BuildField(content, "Password", rows[2], rows[3], "login_password", "login_password_error",
                                     InputField::ContentType::PASSWORD, PASSWORD_LIMIT);
    d.passwordRepeatContainer = &layout::Child(content, "PasswordRepeat", layout::Full());
    const FieldRow repeat =
        BuildField(*d.passwordRepeatContainer, "PasswordRepeat", rows[4], rows[5], "login_password_repeat",
                   "login_password_repeat_error", InputField::ContentType::PASSWORD, PASSWORD_LIMIT);
    d.mailInput = mail.input;
    d.mailError = mail.error;
    d.passwordInput = pass.input;
    d.passwordError = pass.error;
    d.passwordRepeatInput = repeat.input;
    d.passwordRepeatError = repeat.error;
    d.mailInput->onValueChanged.AddListener([&d](const std::string& text) { d.CheckEmail(text); });
    d.passwordInput->onValueChanged.AddListener([&d](const std::string& text) { d.CheckPassword(text); });
    d.passwordRepeatInput->onValueChanged.AddListener([&d](const std::string& text) { d.CheckRepeatPassword(text); });

    TextStyle failure = theme.body;
    failure.color = theme.colors.worse;
    failure.alignment = Text::Alignment::CENTER;
    d.loginError = &widgets::Label(content, "LoginError", rows[6], failure, "login_error");
    d.loginError->gameObject().SetActive(false);

    const auto buttons = layout::Columns(rows[7], 3, theme.gap);
    d.googleLogin = &widgets::TextButton(content, "GoogleLogin", buttons[0], theme.secondaryButton, "login_google");
    d.backButton =
        &widgets::IconButton(content, "BackButton", buttons[0].Centred({theme.buttonWidth * 0.5f, theme.buttonHeight}),
                             theme.primaryButton, "icon_back");
    d.loginButton = &widgets::TextButton(content, "LoginButton", buttons[1], theme.primaryButton, "settings_login");
    d.loginButtonText = &widgets::CaptionOf(*d.loginButton);
    d.facebookLogin =
        &widgets::TextButton(content, "FacebookLogin", buttons[2], theme.secondaryButton, "login_facebook");
    d.googleLogin->onClick.AddListener([&d] { d.LoginWithGoogle(); });
    d.facebookLogin->onClick.AddListener([&d] { d.LoginWithFacebook(); });
    d.loginButton->onClick.AddListener([&d] { d.Login(); });
    d.backButton->onClick.AddListener([&d] { d.ActivateLogin(); });

    d.signUpContainer = &layout::Child(content, "SignUp", rows[8]);
    const auto signUp = layout::Columns(layout::Full(), {layout::Fill, theme.buttonWidth * 0.8f}, theme.gap);
    TextStyle account = theme.label;
    account.alignment = Text::Alignment::RIGHT;
    widgets::Label(*d.signUpContainer, "AccountText", signUp[0], account, "login_no_account");
    d.signUpButton =
        &widgets::TextButton(*d.signUpContainer, "SignUpButton", signUp[1], theme.secondaryButton, "login_sign_up");
    d.signUpButton->onClick.AddListener([&d] { d.ActivateRegister(); });

    d.loadingContainer = &layout::Child(*shell.content, "Loading", layout::Full());
    const Vec2 spinner{theme.iconSize * 2, theme.iconSize * 2};
    widgets::Picture(*d.loadingContainer, "Spinner", layout::Full().Centred(spinner), "icon_settings")
        .gameObject()
        .AddComponent<LoadingAnimation>();
    d.loadingContainer->SetActive(false);
    shell.defaultButton = d.loginButton;
    d.ActivateLogin();
    return d;
}

void LoginDialog::OnEnable() {
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) return;
    successListener = account->OnAuthSuccess().AddListener(WhileAlive(this, [this] { Close(); }));
    failureListener = account->OnAuthFailed().AddListener(
        WhileAlive(this, [this](const std::string& reason) { ShowLoginError(reason); }));
}

void LoginDialog::OnDisable() {
    if (IOnlineAccount* account = OnlineAccess::account) {
        if (successListener >= 0) account->OnAuthSuccess().RemoveListener(successListener);
        if (failureListener >= 0) account->OnAuthFailed().RemoveListener(failureListener);
    }
    successListener = failureListener = -1;
}

void LoginDialog::Open() {
    ToogleLoadinContainer(false);
    ActivateLogin();
    shell->Open();
}

void LoginDialog::CheckEmail(const std::string& text) {
    email = text;
    const bool valid = EmailAddress::IsEmail(text);
    mailError->gameObject().SetActive(!valid);
    CheckLoginButton();
}

void LoginDialog::CheckPassword(const std::string& text) {
    password = text;
    const bool tooShort = static_cast<int>(text.size()) < MIN_PASSWORD_LENGTH;
    passwordError->gameObject().SetActive(tooShort);
    CheckLoginButton();
    if (isRegister && !repeatPassword.empty()) CheckRepeatPasswordAgain();
}

void LoginDialog::CheckRepeatPassword(const std::string& text) {
    repeatPassword = text;
    CheckRepeatPasswordAgain();
}

void LoginDialog::CheckRepeatPasswordAgain() {
    passwordRepeatError->gameObject().SetActive(repeatPassword != password);
    CheckLoginButton();
}

void LoginDialog::CheckLoginButton() {
    bool enabled = EmailAddress::IsEmail(email) && static_cast<int>(password.size()) >= MIN_PASSWORD_LENGTH;
    if (isRegister) enabled = enabled && repeatPassword == password;
    loginButton->interactable = enabled;
}

IOnlineAccount* LoginDialog::SignInClient() {
    loginError->gameObject().SetActive(false);
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) {
        Debug::LogWarning("LoginDialog: NakamaManager.instance is null");
        ShowLoginError(widgets::Localized("login_no_client"));
    }
    return account;
}

void LoginDialog::Login() {
    IOnlineAccount* account = SignInClient();
    if (!account) return;
    ToogleLoadinContainer(true);
    account->LoginWithEmail(email, password, isRegister);
}

void LoginDialog::LoginWithGoogle() {
    IOnlineAccount* account = SignInClient();
    if (!account) return;
    if (!GameServicesManager::instance || !GameServicesManager::instance->HasGoogle()) {
        ShowLoginError(NotAuthenticatedReason("login_google"));
        return;
    }
    ToogleLoadinContainer(true);
    account->LoginWithGoogle(true);
}

void LoginDialog::LoginWithFacebook() {
    IOnlineAccount* account = SignInClient();
    if (!account) return;
    if (!GameServicesManager::instance || !GameServicesManager::instance->HasFacebook()) {
        ShowLoginError(NotAuthenticatedReason("login_facebook"));
        return;
    }
    ToogleLoadinContainer(true);
    account->LoginWithFacebook(true);
}

void LoginDialog::ActivateLogin() {
    isRegister = false;
    widgets::SetKey(*loginError, "login_error");
    loginError->gameObject().SetActive(false);
    signUpContainer->SetActive(true);
    passwordRepeatContainer->SetActive(false);
    mailError->gameObject().SetActive(false);
    passwordError->gameObject().SetActive(false);
    passwordRepeatError->gameObject().SetActive(false);
    backButton->gameObject().SetActive(false);
    ToggleThirdPartyLogins(true);
    widgets::SetKey(*title, "settings_login");
    widgets::SetKey(*loginButtonText, "settings_login");
    CheckLoginButton();
}

void LoginDialog::ActivateRegister() {
    loginError->gameObject().SetActive(false);
    widgets::SetKey(*loginError, "login_sign_up_error");
    isRegister = true;
    signUpContainer->SetActive(false);
    passwordRepeatContainer->SetActive(true);
    backButton->gameObject().SetActive(true);
    ToggleThirdPartyLogins(false);
    widgets::SetKey(*title, "login_sign_up");
    widgets::SetKey(*loginButtonText, "login_sign_up");
    CheckLoginButton();
}

void LoginDialog::ShowLoginError(const std::string& reason) {
    const std::string key = isRegister ? "login_sign_up_error" : "login_error";
    if (reason.empty()) {
        widgets::SetKey(*loginError, key);
    } else {
        widgets::SetKey(*loginError, key);
        loginError->text += " " + reason;
    }
    loginError->gameObject().SetActive(true);
    ToogleLoadinContainer(false);
}

void LoginDialog::Close() {
    ToogleLoadinContainer(false);
    shell->Shrink(true).OnComplete([this] {
        shell->Close();
        onDialogClose.Invoke();
    });
}

void LoginDialog::ToggleThirdPartyLogins(bool active) {
    googleLogin->gameObject().SetActive(active);
    facebookLogin->gameObject().SetActive(active);
}

void LoginDialog::ToogleLoadinContainer(bool active) {
    loadingContainer->SetActive(active);
    contentContainer->SetActive(!active);
}

}  // namespace arvolt
