/*
 * Checks that the scene names held separately by the navigator, the splash screen and the scenes
 * themselves agree, and that RegisterGameScenes registers them.
 */
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/app/Engine.h"
#include "fight/ui/FightScene.h"
#include "menu/ui/MainScene.h"
#include "splash/ui/SplashScreen.h"
#include "ui/SceneNavigator.h"

namespace arvolt {
namespace {

// The navigator names scenes it may not include; the app's registry must give them.
TEST(GameScenes, TheStartSceneTheMainMenuAndTheMatchAreRegisteredScenes) {
    Engine engine;
    RegisterGameScenes(engine.scenes);

    // The names are C strings from different classes, so their characters are compared, not their
    // pointers.
    EXPECT_STREQ(SceneNavigator::SceneName(UiNavigator::Place::MATCH), FightScene::NAME);
    EXPECT_STREQ(SceneNavigator::SceneName(UiNavigator::Place::MATCH), SplashScreen::FightScene);
    EXPECT_STREQ(SceneNavigator::SceneName(UiNavigator::Place::MAIN_MENU), SplashScreen::SceneName);
    // Looking the scene up by the navigator's name ties both sides together: renaming only one of
    // them fails.
    EXPECT_TRUE(engine.scenes.IsRegistered(SceneNavigator::SceneName(UiNavigator::Place::MATCH)));
    EXPECT_STREQ(SceneNavigator::SceneName(UiNavigator::Place::MAIN_MENU), MainScene::NAME);
    EXPECT_TRUE(engine.scenes.IsRegistered(SceneNavigator::SceneName(UiNavigator::Place::MAIN_MENU)));
    EXPECT_TRUE(engine.scenes.IsRegistered(SplashScreen::NAME));
}

}  // namespace
}  // namespace arvolt
