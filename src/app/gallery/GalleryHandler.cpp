/*
 * Connects the gallery's controls by listeners added once in Start; each control is optional and
 * skipped when null. The listeners hold this, so the handler must live as long as the controls can
 * fire.
 */
#include "app/gallery/GalleryHandler.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace arvolt {

std::string GalleryHandler::Greeting() const {
    // Index 1 is "Deutsch" in the scene's option list, so the order of the options matters here.
    bool german = languageDropdown && languageDropdown->value() == 1;
    std::string name = nameField && !nameField->text().empty() ? nameField->text() : (german ? "Fremder" : "stranger");
    return (german ? "Hallo, " : "Hello, ") + std::string("<color=#FFD45A>") + name + "</color>!";
}

void GalleryHandler::Start() {
    if (soundButton)
        soundButton->onClick.AddListener([this] {
            ++clicks;
            if (clickSource) clickSource->Play();
            ShowClicks();
        });
    if (nameField) nameField->onValueChanged.AddListener([this](const std::string&) { ShowGreeting(); });
    if (languageDropdown) languageDropdown->onValueChanged.AddListener([this](int) { ShowGreeting(); });
    if (volumeSlider)
        volumeSlider->onValueChanged.AddListener([this](float v) {
            if (volumeText) volumeText->text = std::to_string(static_cast<int>(std::lround(v))) + " %";
            // The slider runs from 0 to 100 and the source gets a fraction: 80 becomes 0.8.
            if (clickSource) clickSource->SetVolume(v / 100);
        });
    // Fills both texts once, as the scene creates them empty.
    ShowGreeting();
    ShowClicks();
}

void GalleryHandler::ShowGreeting() {
    if (greetingText) greetingText->text = Greeting();
}

void GalleryHandler::ShowClicks() {
    if (clickCountText) clickCountText->text = "Clicks: " + std::to_string(clicks);
}

}  // namespace arvolt
