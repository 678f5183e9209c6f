#pragma once
// The options dialog: the language (the scene is built again in the new one), the animation speed, the screen
// resolution with one entry per distinct width x height and full screen (applied to the window and stored), the
// music and effect volumes in decibels (stored by the sound module), and the credits and privacy pages. The
// privacy page is the personal-ads question, which belongs to the ad screens: the scene that builds this dialog
// hands it over through openPrivacyDialog.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/render/Display.h"

namespace arvolt {

class Button;
class DialogShell;
class Dropdown;
class GameObject;
class Slider;
class TabBar;
class Text;
class Toggle;

class OptionsHandler : public Component {
public:
    static constexpr const char* NAME = "OptionsDialog";
    static constexpr const char* SELECTED_RESOLUTION_WIDTH = "SELECTED_RESOLUTION_WIDTH";
    static constexpr const char* SELECTED_RESOLUTION_HEIGHT = "SELECTED_RESOLUTION_HEIGHT";
    static constexpr const char* SELECTED_FULLSCREEN = "SELECTED_FULLSCREEN";  // 1 = full screen
    // The volume sliders' range in decibels and the step of their buttons.
    static constexpr float MIN_VOLUME = -40;
    static constexpr float MAX_VOLUME = 0;
    static constexpr float VOLUME_STEP = 5;

    DialogShell* shell = nullptr;
    Text* dialogTitle = nullptr;
    Dropdown* languageDropdown = nullptr;
    Dropdown* resolutionDropdown = nullptr;
    Toggle* fullscreenToggle = nullptr;
    GameObject* resolutionContainer = nullptr;
    GameObject* languageContainer = nullptr;
    GameObject* belowLanguage = nullptr;  // the speed and the display, under the language when it is offered
    GameObject* contentContainer = nullptr;
    GameObject* creditsContainer = nullptr;
    Slider* musicSlider = nullptr;
    Slider* soundFxSlider = nullptr;
    Text* musicValueText = nullptr;
    Text* soundFxValueText = nullptr;
    TabBar* speedTabs = nullptr;
    Button* creditsButton = nullptr;
    Button* privacyButton = nullptr;
    Button* creditsBackButton = nullptr;

    std::vector<Display::Resolution> resolutions;  // one per distinct width x height
    int currentResolutionIndex = -1;
    float languageRowsHeight = 0;  // what the language takes of the left column's top
    int activeLanguage = 0;  // index into the supported languages
    bool credits = false;

    std::function<void()> openPrivacyDialog;
    CallbackList<> onClose;  // after the dialog has closed, so the settings show again

    // Builds the dialog, hidden, as the last child of the canvas; Open shows it with the current values.
    static OptionsHandler& Build(GameObject& canvas);

    void Open();
    bool IsOpen() const;
    void SetLanguage(int index);
    void SetResolution(int index);
    void ToggleFullScreen(bool on);
    void SetAnimationSpeed(int index);
    void ChangeSoundFx(float value);
    void ChangeMusic(float value);
    void CloseDialog();
    void OpenPrivacyDialog();
    void ToggleCredits();
    // A match offers no language (a new one rebuilds the scene): hidden, the rows below it move to the top.
    void OfferLanguage(bool offered);
    // Phones have one screen size: the display part is hidden there.
    void HideDisplayForPhone(bool active);

    // The display's modes with one entry per distinct width x height, in the display's order.
    static std::vector<Display::Resolution> DistinctResolutions(const std::vector<Display::Resolution>& modes);
    // "-15 dB"
    static std::string VolumeText(float value);

private:
    void ReadValues();
    // Also done on Open, so a language container hidden directly leaves no gap either.
    void PlaceBelowLanguage();
};

}  // namespace arvolt
