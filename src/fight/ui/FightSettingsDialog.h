#pragma once
// The settings dialog of the match scene, opened and closed with Escape or the back key: battle help, the
// animation speed of the fight settings module, and surrendering the match after a question. Built in the kit's dialog shell, whose
// close button and Escape close it.
#include <array>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "settings/ui/AnimationSpeedTabs.h"

namespace arvolt {

class Button;
class DialogBackgroundManager;
class DialogShell;
class FightManager;
class GameObject;
class HelpDialogHandler;
class Image;
class TabBar;
class Text;

class FightSettingsDialog : public Component {
public:
    static constexpr const char* NAME = "FightSettingsDialog";
    static constexpr float OPTIONS_OPEN_TIME = 0.5f;
    // The animation-speed tabs, in the order of the fight settings' tab indices.
    static constexpr std::array<const char*, 4> SPEED_TAB_KEYS = AnimationSpeedTabs::SPEED_TAB_KEYS;

    DialogShell* shell = nullptr;
    DialogBackgroundManager* dialogBackgroundManager = nullptr;
    GameObject* dialogContainer = nullptr;  // the panel that grows when opened
    GameObject* mainPage = nullptr;
    GameObject* optionsDialog = nullptr;
    Text* dialogTitle = nullptr;
    Button* helpFightButton = nullptr;
    Button* optionButton = nullptr;
    Button* quitButton = nullptr;  // surrender in the match scene
    Button* closeButton = nullptr;
    GameObject* confirmPage = nullptr;  // asks before surrendering, in place of the main page
    Button* confirmSurrenderButton = nullptr;
    Button* keepPlayingButton = nullptr;
    Button* optionsBackButton = nullptr;
    TabBar* speedTabBar = nullptr;
    std::array<Button*, 4> speedTabs{};
    std::array<Image*, 4> tabsImages{};
    HelpDialogHandler* helpDialog = nullptr;
    bool active = false;

    // The match scene connects these to its match controller: Escape on the match (its toggleSettingsDialog)
    // calls Toggle, onSurrender surrenders, onToggle pauses (true) and resumes the match.
    CallbackList<> onSurrender;  // after the dialog has closed
    CallbackList<bool> onToggle;

    // Builds the dialog, hidden, as the last child of the canvas; the help dialog it opens sits above it.
    static FightSettingsDialog& Build(GameObject& canvas, HelpDialogHandler* helpDialog);
    // The match scene's settings: this dialog and the battle help with its illustrations on the match's dialog
    // layer, opened by Escape on the match; surrender, pause and the first-match help go to the controller.
    static FightSettingsDialog& Attach(FightManager& fightManager);

    void Toggle();
    // Shows the surrender question in place of the main page (ask), or the main page again.
    void ShowSurrenderQuestion(bool ask);
    void ToggleOptions();
    void CloseOptions();
    void SetAnimationSpeed(int index);
    void ShowHelpDialog();
    void Quit();
};

}  // namespace arvolt
