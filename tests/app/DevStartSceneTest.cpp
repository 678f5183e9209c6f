// The development start page stands in for the main menu while there is none, so leaving a finished match for
// the menu comes back to it; a real main menu keeps its own scene.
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

TEST(DevStartScene, LeavingForTheMainMenuWithoutOneShowsTheStartPage) {
    Engine engine;
    DevStartScene::Register(engine.scenes);
    engine.scenes.LoadScene(DevStartScene::MAIN_SCENE);
    engine.Step(1.0f / 60, false);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), DevStartScene::MAIN_SCENE);
    for (const char* button : {"Canvas/Story", "Canvas/Puzzle", "Canvas/Tutorial"}) {
        GameObject* found = engine.scenes.ActiveScene().Find(button);
        ASSERT_NE(found, nullptr) << button;
        EXPECT_NE(found->GetComponent<Button>(), nullptr) << button;
    }
}

TEST(DevStartScene, ARealMainMenuKeepsItsScene) {
    Engine engine;
    int menuBuilds = 0;
    engine.scenes.Register(DevStartScene::MAIN_SCENE, [&](Scene&) { ++menuBuilds; });
    DevStartScene::Register(engine.scenes);
    engine.scenes.LoadScene(DevStartScene::MAIN_SCENE);
    engine.Step(1.0f / 60, false);
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(engine.scenes.ActiveScene().Find("Canvas/Story"), nullptr);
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
