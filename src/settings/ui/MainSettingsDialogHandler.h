#pragma once
// The main menu's settings dialog: the account and friends buttons (marked as coming where the scene offers no
// account screens), the help page with the bag and the battle help, the options, and quitting, which saves the whole profile
// before the game ends. The help dialog belongs to the match screens, so the scene hands it over through
// showHelpDialog.
#include <functional>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class OptionsHandler;
class Text;

class MainSettingsDialogHandler : public Component {
public:
    static constexpr const char* NAME = "SettingsDialog";

    DialogShell* shell = nullptr;
    GameObject* dialogContainer = nullptr;
    OptionsHandler* optionsDialog = nullptr;
    GameObject* mainPage = nullptr;
    GameObject* leftContainer = nullptr;   // account and friends
    GameObject* rightContainer = nullptr;  // help, options, quit
    GameObject* helpContainer = nullptr;
    Button* backButton = nullptr;  // from the help page to the main page
    Button* closeButton = nullptr;
    Button* loginButton = nullptr;
    Button* friendsButton = nullptr;
    Button* helpButton = nullptr;
    Button* helpBagButton = nullptr;
    Button* helpFightButton = nullptr;
    Button* optionButton = nullptr;
    Button* quitButton = nullptr;
    Text* dialogTitle = nullptr;
    Text* loginButtonText = nullptr;
    Text* friendsButtonText = nullptr;
    bool active = false;

    std::function<void(bool bag)> showHelpDialog;  // opens the help dialog on the bag or the battle pages
    // The account screens of the scene: the profile or the login, and the friends or the login.
    std::function<void()> openAccount;
    std::function<void()> openFriends;
    std::function<void()> quitAction;              // set: what the quit button does instead (a match surrenders)
    CallbackList<bool> onToggle;                   // true when it opens, false when it closes

    // Builds the dialog and its options dialog, hidden, as the last children of the canvas.
    static MainSettingsDialogHandler& Build(GameObject& canvas);

    void Toggle();
    // The main page (true) or the help page.
    void EnableSettings(bool main);
    // Signed out: "settings_login"; the account's profile once the online client signs in.
    void SetLoginButtonText();
    void ToggleOptions();
    void ShowHelpDialog(bool bag);
    // Saves the whole profile, then ends the game.
    void Quit();
    void LoginOutClick();
    void ShowFriends();
    // A sign-in while the dialog is open builds the scene again, so it shows the signed-in profile.
    void ReloadScene();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnableAccountButtons();
    int authListener = -1;
    int disconnectListener = -1;
};

}  // namespace arvolt
