#pragma once
// A scene looked at in every screenshot setting: for each, a fresh engine drawing into the setting's window, the
// scene loaded and settled, and a driver for it; Shoot lets what shows settle, runs the layout check on it and
// keeps the picture as <name>_<width>x<height>_<language>.png; in a small window no text may be drawn too small to
// read. What a test sets before the scene is built (the
// stored section, the money, the seed) goes into prepare, which runs again for each setting.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "support/UiDriver.h"

namespace arvolt::test {

// In a small window every text shown is drawn at SMALLEST_LEGIBLE_PIXELS or more (the full-size windows draw the
// canvas at scale 1 or more, where the layout check's sizes hold).
inline void ExpectLegibleTexts(Engine& engine, const ScreenshotSetting& setting) {
    if (!setting.SmallWindow()) return;
    ASSERT_NE(engine.GetRenderer(), nullptr);
    for (const auto& root : engine.scenes.ActiveScene().Roots())
        for (const std::string& text : SmallTexts(*root, *engine.GetRenderer(), setting.SmallestLegibleSize()))
            ADD_FAILURE() << text << ": under " << ScreenshotSetting::SMALLEST_LEGIBLE_PIXELS << " pixels in "
                          << setting.width << "x" << setting.height;
}

struct SceneShot {
    static constexpr int SETTLE_FRAMES = 60;

    Engine& engine;
    UiDriver& ui;
    SdlRenderer& sdl;
    const ScreenshotSetting& setting;
    bool checkLegibility = true;  // a shot with a known small text says so and why

    void Shoot(const std::string& name) {
        SCOPED_TRACE(name);
        ui.Settle(SETTLE_FRAMES);
        ExpectCleanLayout(engine);
        if (checkLegibility) ExpectLegibleTexts(engine, setting);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File(name)));
    }
    // The component on the named object of the active scene (a test failure if the object is missing).
    template <class T>
    T& Get(const std::string& path) {
        GameObject* object = ui.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<T>();
    }
};

struct SceneShotOptions {
    std::string scene;                                  // the scene loaded in each setting
    std::function<void(SceneManager&)> registerScenes;  // the scenes the engine knows
    std::function<void()> prepare;                      // runs before the scene is loaded, may be empty
    std::span<const ScreenshotSetting> settings = SCREENSHOT_SETTINGS;  // the windows and languages shot in
};

inline void ForEachSceneShot(const SceneShotOptions& options, const std::function<void(SceneShot&)>& look) {
    ForEachScreenshotSetting([&](SdlRenderer& sdl, const ScreenshotSetting& setting) {
        if (options.prepare) options.prepare();
        Engine engine;
        engine.SetRenderer(&sdl);
        options.registerScenes(engine.scenes);
        engine.scenes.LoadScene(options.scene);
        UiDriver ui(engine);
        ui.Settle(SceneShot::SETTLE_FRAMES);
        SceneShot shot{engine, ui, sdl, setting};
        look(shot);
    }, options.settings);
}

}  // namespace arvolt::test
