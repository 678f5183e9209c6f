#pragma once
// The window sizes and languages every screen is shot in for people to look at: the 1920x1080 reference and a
// wide phone (2340x1080, the canvas letterboxed), each in English and German. A shot is written to the artefacts
// folder as <name>_<width>x<height>_<language>.png. The screens every player meets first (start screen, menu,
// settings) are shot in the small windows too, where texts are drawn from fonts a half or less the size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/CanvasSize.h"
#include "engine/render/SdlRenderer.h"
#include "shell/LocalizationManager.h"
#include "support/TestPaths.h"

namespace arvolt::test {

struct ScreenshotSetting {
    int width = 1920;
    int height = 1080;
    int language = LocalizationManager::LANGUAGE_ENGLISH;

    static constexpr float SMALLEST_LEGIBLE_PIXELS = 10;  // a text's size in window pixels

    // How many window pixels a canvas unit takes (the canvas letterboxed into the window).
    float Scale() const { return std::min(width / CANVAS_WIDTH, height / CANVAS_HEIGHT); }
    // The window draws the canvas smaller than its design size.
    bool SmallWindow() const { return Scale() < 1; }
    // The smallest text size, in canvas units, drawn at SMALLEST_LEGIBLE_PIXELS or more in this window.
    float SmallestLegibleSize() const { return SMALLEST_LEGIBLE_PIXELS / Scale(); }
    std::string File(const std::string& name) const {
        const char* tag = language == LocalizationManager::LANGUAGE_GERMAN ? "de" : "en";
        return (ArtefactsDir() / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + "_" + tag +
                                  ".png"))
            .string();
    }
};

inline constexpr std::array<ScreenshotSetting, 4> SCREENSHOT_SETTINGS = {{
    {1920, 1080, LocalizationManager::LANGUAGE_ENGLISH},
    {1920, 1080, LocalizationManager::LANGUAGE_GERMAN},
    {2340, 1080, LocalizationManager::LANGUAGE_ENGLISH},
    {2340, 1080, LocalizationManager::LANGUAGE_GERMAN},
}};

// The smallest window the options offer (1280x720) and an old 4:3 monitor (1024x768, bars above and below).
inline constexpr std::array<ScreenshotSetting, 4> SMALL_WINDOW_SETTINGS = {{
    {1280, 720, LocalizationManager::LANGUAGE_ENGLISH},
    {1280, 720, LocalizationManager::LANGUAGE_GERMAN},
    {1024, 768, LocalizationManager::LANGUAGE_ENGLISH},
    {1024, 768, LocalizationManager::LANGUAGE_GERMAN},
}};

// Both lists, for the screens shot in the small windows as well.
inline constexpr std::array<ScreenshotSetting, 8> EVERY_WINDOW_SETTING = [] {
    std::array<ScreenshotSetting, 8> all{};
    for (size_t i = 0; i < SCREENSHOT_SETTINGS.size(); ++i) all[i] = SCREENSHOT_SETTINGS[i];
    for (size_t i = 0; i < SMALL_WINDOW_SETTINGS.size(); ++i)
        all[SCREENSHOT_SETTINGS.size() + i] = SMALL_WINDOW_SETTINGS[i];
    return all;
}();

// Runs shoot once per setting: the language switched in the running localisation module (when there is one) and an
// offscreen window of the setting's size. The callback builds its scene anew, so every text is fetched again.
inline void ForEachScreenshotSetting(const std::function<void(SdlRenderer&, const ScreenshotSetting&)>& shoot,
                                     std::span<const ScreenshotSetting> settings = SCREENSHOT_SETTINGS) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::filesystem::create_directories(ArtefactsDir());
    for (const ScreenshotSetting& setting : settings) {
        SCOPED_TRACE(setting.File("shot"));
        if (LocalizationManager::instance) LocalizationManager::instance->ChangeLanguage(setting.language);
        std::string error;
        std::unique_ptr<SdlRenderer> sdl =
            SdlRenderer::Create({.width = setting.width, .height = setting.height}, error);
        ASSERT_TRUE(sdl) << error;
        shoot(*sdl, setting);
    }
}

}  // namespace arvolt::test
