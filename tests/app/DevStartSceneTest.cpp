// The development start page: three buttons for the three kinds of match, under its own scene name, so the
// real main menu keeps "MainScene".
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "app/DevStartScene.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "support/UiDriver.h"

namespace arvolt {
namespace {

TEST(DevStartScene, ShowsItsThreeButtonsUnderItsOwnName) {
    Engine engine;
    DevStartScene::Register(engine.scenes);
    engine.scenes.LoadScene(DevStartScene::NAME);
    engine.Step(1.0f / 60, false);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), DevStartScene::NAME);
    for (const char* button : {"Canvas/Story", "Canvas/Puzzle", "Canvas/Tutorial"}) {
        GameObject* found = engine.scenes.ActiveScene().Find(button);
        ASSERT_NE(found, nullptr) << button;
        EXPECT_NE(found->GetComponent<Button>(), nullptr) << button;
    }
}

TEST(DevStartScene, NeverTakesTheMainMenusName) {
    Engine engine;
    DevStartScene::Register(engine.scenes);
    EXPECT_FALSE(engine.scenes.IsRegistered("MainScene"));
}

// The start page in every screenshot setting passes the layout check; its texts are the developers' own, in English.
TEST(DevStartScene, TheStartPagePassesTheLayoutCheck) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        if (setting.language != LocalizationManager::LANGUAGE_ENGLISH) return;
        Engine engine;
        engine.SetRenderer(&sdl);
        DevStartScene::Register(engine.scenes);
        engine.scenes.LoadScene(DevStartScene::NAME);
        test::UiDriver(engine).Settle(2);
        test::ExpectCleanLayout(engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("dev_start")));
    });
}

}  // namespace
}  // namespace arvolt
