#pragma once
// Wires the gallery's controls together: the sound button and its click count, the greeting that follows the
// name field and the language dropdown, the slider's value label.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace arvolt {

class AudioClip;
class AudioSource;
class Button;
class Dropdown;
class InputField;
class Slider;
class Text;

class GalleryHandler : public Component {
public:
    Button* soundButton = nullptr;
    AudioSource* clickSource = nullptr;
    Text* clickCountText = nullptr;
    InputField* nameField = nullptr;
    Dropdown* languageDropdown = nullptr;
    Text* greetingText = nullptr;
    Slider* volumeSlider = nullptr;
    Text* volumeText = nullptr;
    int clicks = 0;

    // "Hello, NAME!" or "Hallo, NAME!" for the chosen language.
    std::string Greeting() const;

protected:
    void Start() override;

private:
    void ShowGreeting();
    void ShowClicks();
};

}  // namespace arvolt
