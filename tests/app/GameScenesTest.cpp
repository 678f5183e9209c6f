#include <gtest/gtest.h>

#include "app/DevStartScene.h"
#include "app/GameScenes.h"
#include "engine/app/Engine.h"
#include "fight/ui/FightScene.h"
#include "ui/SceneNavigator.h"

namespace arvolt {
namespace {

// The navigator names scenes it may not include; the app's registry must give every one of them.
TEST(GameScenes, EveryPlaceOfTheNavigatorIsARegisteredScene) {
    Engine engine;
    RegisterGameScenes(engine.scenes);
    DevStartScene::Register(engine.scenes);

    EXPECT_STREQ(SceneNavigator::SceneName(UiNavigator::Place::MATCH), FightScene::NAME);
    for (UiNavigator::Place place : {UiNavigator::Place::MAIN_MENU, UiNavigator::Place::MATCH}) {
        EXPECT_TRUE(engine.scenes.IsRegistered(SceneNavigator::SceneName(place))) << SceneNavigator::SceneName(place);
    }
}

}  // namespace
}  // namespace arvolt
