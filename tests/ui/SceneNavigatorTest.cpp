/*
 * Checks how places in the UI become scenes: opened at the end of a frame, prepared ahead and
 * shown later, or refused when no engine runs or no scene is registered. It also swaps the
 * navigator that UiNavigator::Current() returns. That choice is static and outlives a test, so the
 * tests put it back with SetCurrent(nullptr).
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/AsyncOperation.h"
#include "ui/SceneNavigator.h"

namespace arvolt {
namespace {

class NavigatorScenes : public ::testing::Test {
protected:
    NavigatorScenes() {
        // The scenes stay empty and the two targets only count their builds, which lets a test
        // tell making a scene from showing it.
        engine.scenes.Register("Start", [](Scene&) {});
        engine.scenes.Register("MainScene", [this](Scene&) { ++mainBuilds; });
        engine.scenes.Register("FightScene", [this](Scene&) { ++matchBuilds; });
        engine.scenes.LoadScene("Start");
        // A load takes effect in a step, so this one makes Start the active scene before the test
        // body begins.
        Step();
    }
    ~NavigatorScenes() override { UiNavigator::SetCurrent(nullptr); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60);
    }
    std::string Active() const { return engine.scenes.ActiveScene().name(); }

    Engine engine;
    SceneNavigator navigator;
    int mainBuilds = 0;
    int matchBuilds = 0;
};

TEST_F(NavigatorScenes, EachPlaceOpensItsSceneAtTheEndOfTheFrame) {
    navigator.Open(UiNavigator::Place::MATCH);
    EXPECT_EQ(Active(), "Start");
    Step();
    EXPECT_EQ(Active(), "FightScene");
    EXPECT_EQ(matchBuilds, 1);

    navigator.Open(UiNavigator::Place::MAIN_MENU);
    Step();
    EXPECT_EQ(Active(), "MainScene");
    EXPECT_EQ(mainBuilds, 1);
}

TEST_F(NavigatorScenes, APreparedPlaceIsMadeButShownOnlyWhenAllowed) {
    std::shared_ptr<AsyncOperation> menu = navigator.Prepare(UiNavigator::Place::MAIN_MENU);
    ASSERT_NE(menu, nullptr);
    // Several frames pass to show that the built scene keeps waiting: mainBuilds is 1 while Start
    // stays active.
    Step(5);
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_EQ(Active(), "Start");

    menu->allowSceneActivation = true;
    Step(2);
    EXPECT_EQ(Active(), "MainScene");
    EXPECT_EQ(mainBuilds, 1);  // shown, not made again
}

TEST(SceneNavigator, OnlyRegisteredScenesOfARunningEngineCanBeOpened) {
    SceneNavigator navigator;
    EXPECT_FALSE(navigator.CanOpen(UiNavigator::Place::MATCH));  // no engine
    EXPECT_EQ(navigator.Prepare(UiNavigator::Place::MATCH), nullptr);

    // The navigator was made before this engine and is never given it, yet it must find it from
    // here on.
    Engine engine;
    engine.scenes.Register("FightScene", [](Scene&) {});
    EXPECT_TRUE(navigator.CanOpen(UiNavigator::Place::MATCH));
    EXPECT_FALSE(navigator.CanOpen(UiNavigator::Place::MAIN_MENU));
    EXPECT_EQ(navigator.Prepare(UiNavigator::Place::MAIN_MENU), nullptr);
}

// Stands in for the scene navigator and notes the places it is asked to open, without needing an
// engine.
class RecordingNavigator : public UiNavigator {
public:
    std::vector<Place> opened;
    bool CanOpen(Place) const override { return true; }
    void Open(Place place) override { opened.push_back(place); }
    std::shared_ptr<AsyncOperation> Prepare(Place) override { return nullptr; }
};

TEST(UiNavigator, TheSetNavigatorServesUntilItIsResetToTheSceneNavigator) {
    EXPECT_NE(dynamic_cast<SceneNavigator*>(&UiNavigator::Current()), nullptr);

    RecordingNavigator recording;
    UiNavigator::SetCurrent(&recording);
    UiNavigator::Current().Open(UiNavigator::Place::MAIN_MENU);
    EXPECT_EQ(recording.opened, std::vector<UiNavigator::Place>{UiNavigator::Place::MAIN_MENU});

    // Must come before recording goes out of scope, as the navigator was set by address. The check
    // above is an EXPECT, so a failure there still reaches this line.
    UiNavigator::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<SceneNavigator*>(&UiNavigator::Current()), nullptr);
}

}  // namespace
}  // namespace arvolt
