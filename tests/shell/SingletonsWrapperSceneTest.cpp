// The loader as a component of the start scene: driven by the engine's frames, surviving scene changes, and a
// copy placed in a later scene removing itself.
#include <gtest/gtest.h>

#include <array>

#include "engine/app/Engine.h"
#include "shell/Prefs.h"
#include "shell/LoaderWiring.h"
#include "shell/SingletonsWrapper.h"

namespace arvolt {
namespace {

// Becomes ready within Load, so the loader never has to poll it and the number of frames depends
// on the loader alone.
class ReadyAtLoad : public ISingleton {
public:
    void Load() override { started = true; }
    void LoadOnUpdate() override {}
    bool LoadingStarted() const override { return started; }
    bool GetIsReady() const override { return started; }

private:
    bool started = false;
};

TEST(SingletonsWrapperScene, TheLoaderRunsInTheFramesSurvivesSceneChangesAndALaterCopyRemovesItself) {
    SingletonsWrapper::instance = nullptr;
    Prefs::SetStore(nullptr);
    // Both sets are declared before the engine and so destroyed after it. The loaders inside the
    // engine's scenes hold plain pointers to these modules.
    std::array<ReadyAtLoad, 16> modules;
    std::array<ReadyAtLoad, 16> copyModules;
    Engine engine;
    SingletonsWrapper* live = nullptr;
    engine.scenes.Register("SplashLoadingScene", [&](Scene& scene) {
        live = &scene.CreateObject("Singletons").AddComponent<SingletonsWrapper>();
        // The references are filled right after the component is added. That is early enough
        // because the loader builds its list in the first frame and not while it is being added.
        test::WireLoader(*live, modules);
    });
    engine.scenes.Register("MainScene", [&](Scene& scene) {
        auto& copy = scene.CreateObject("Singletons").AddComponent<SingletonsWrapper>();
        test::WireLoader(copy, copyModules);
    });
    engine.scenes.LoadScene("SplashLoadingScene");
    engine.Step(0.016f);
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(SingletonsWrapper::instance, live);
    EXPECT_TRUE(live->init);
    EXPECT_EQ(live->GetMaxModules(), 16);

    live->LoadAll();
    int frames = 0;
    while (!live->loaded && frames < 100) {
        engine.Step(0.016f);
        ++frames;
    }
    // The same count as when the loader is stepped by hand: two frames for each of 16 modules and
    // one to finish, so the engine steps it once per frame.
    EXPECT_EQ(frames, 33);

    engine.scenes.LoadScene("MainScene");
    // A few frames give the scene change and the copy's removal time to take effect.
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(0.016f);
    }
    EXPECT_EQ(SingletonsWrapper::instance, live);
    EXPECT_TRUE(live->loaded);
    // The surviving loader isn't found here either: it no longer belongs to the active scene, so
    // null proves that the copy is gone.
    EXPECT_EQ(engine.scenes.ActiveScene().Find("Singletons"), nullptr);
    for (const ReadyAtLoad& module : copyModules) {
        EXPECT_FALSE(module.LoadingStarted());
    }
    // A loader that goes away as the live instance stores the menu page, so a missing key shows
    // that the copy left without doing so.
    EXPECT_FALSE(Prefs::HasKey(SingletonsWrapper::PREF_CURRENT_MENU));
    SingletonsWrapper::instance = nullptr;
}

}  // namespace
}  // namespace arvolt
