/*
 * Steps the loader by hand, without an engine, and counts what happens in each frame. Test modules
 * are wired into a wrapper, Init builds its list and claims the static instance, LoadAll requests
 * loading, and each Step then moves one module along by one action: load, poll or count. The
 * modules record their calls, so the tests can check order and frame totals exactly. The last test
 * leaves the loader out and calls the real module base directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "shell/LoaderWiring.h"
#include "shell/Prefs.h"
#include "shell/Singleton.h"
#include "shell/SingletonsWrapper.h"

namespace arvolt {
namespace {

// A module whose readiness a test controls: synchronous, asynchronous and ready after some LoadOnUpdate calls,
// or asynchronous and ready inside its own OnLoad.
class TestModule : public ISingleton {
public:
    enum class Kind { SYNC, ASYNC_AFTER_UPDATES, ASYNC_READY_IN_LOAD, NEVER_READY };
    explicit TestModule(Kind kind = Kind::SYNC, int updatesNeeded = 0) : kind(kind), updatesNeeded(updatesNeeded) {}

    void Load() override {
        ++loadCalls;
        loadingStarted = true;
        // Readiness is decided anew on each Load. ASYNC_AFTER_UPDATES with updatesNeeded 0 is
        // ready at once, while with 5 it waits for the fifth LoadOnUpdate; NEVER_READY matches no
        // branch here or there.
        ready = kind == Kind::SYNC || kind == Kind::ASYNC_READY_IN_LOAD ||
                (kind == Kind::ASYNC_AFTER_UPDATES && updatesNeeded == 0);
    }
    void LoadOnUpdate() override {
        // Calls are counted for every kind, so a test can also prove that a ready module was not
        // polled or that a stuck one still is.
        ++updateCalls;
        if (kind == Kind::ASYNC_AFTER_UPDATES && updateCalls >= updatesNeeded) {
            ready = true;
        }
    }
    bool LoadingStarted() const override { return loadingStarted; }
    bool GetIsReady() const override { return ready; }

    Kind kind;
    int updatesNeeded;
    int loadCalls = 0;
    int updateCalls = 0;
    bool loadingStarted = false;
    bool ready = false;
};

class SingletonsWrapperTest : public ::testing::Test {
protected:
    // The loader instance and the prefs store are static state shared by all tests in the process.
    // They are cleared on both sides of a test, so neither an earlier test nor a failed one can
    // turn the next loader into a copy.
    SingletonsWrapperTest() {
        SingletonsWrapper::instance = nullptr;
        Prefs::SetStore(nullptr);
    }
    ~SingletonsWrapperTest() override {
        SingletonsWrapper::instance = nullptr;
        Prefs::SetStore(nullptr);
    }

    // Frames until `loaded`, or -1.
    static int FramesToLoad(SingletonsWrapper& wrapper, int maxFrames = 1000) {
        // Loading is requested here, so callers only wire and Init the wrapper first. Frame 1 is
        // the first Step after the request.
        wrapper.LoadAll();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            wrapper.Step();
            if (wrapper.loaded) {
                return frame;
            }
        }
        return -1;
    }
};

TEST_F(SingletonsWrapperTest, ListFollowsTheLoadingOrderOfTheSixteenModules) {
    std::array<TestModule, 16> modules;
    SingletonsWrapper wrapper;
    test::WireLoader(wrapper, modules);
    ASSERT_TRUE(wrapper.Init());
    ASSERT_EQ(wrapper.GetMaxModules(), 16);
    for (size_t i = 0; i < modules.size(); ++i) {
        EXPECT_EQ(wrapper.singletons[i], &modules[i]) << "position " << i;
    }
}

TEST_F(SingletonsWrapperTest, SixteenSynchronousModulesNeedThirtyThreeFrames) {
    std::array<TestModule, 16> modules;
    SingletonsWrapper wrapper;
    test::WireLoader(wrapper, modules);
    wrapper.Init();
    // Each module takes one frame for Load and one to be counted. The 16th is counted in frame 32,
    // and frame 33 finds nothing left and sets loaded.
    EXPECT_EQ(FramesToLoad(wrapper), 33);
    for (const TestModule& module : modules) {
        EXPECT_EQ(module.loadCalls, 1);
        EXPECT_EQ(module.updateCalls, 0);
    }
    EXPECT_EQ(wrapper.loadedModules, 16);
    EXPECT_EQ(wrapper.GetMaxModules(), 16);
}

TEST_F(SingletonsWrapperTest, NothingHappensUntilLoadingIsRequested) {
    std::array<TestModule, 16> modules;
    SingletonsWrapper wrapper;
    test::WireLoader(wrapper, modules);
    wrapper.Init();
    for (int frame = 0; frame < 5; ++frame) {
        wrapper.Step();
    }
    EXPECT_EQ(modules[0].loadCalls, 0);
    EXPECT_EQ(wrapper.loadedModules, 0);
}

TEST_F(SingletonsWrapperTest, AModuleReadyAfterLoadIsCountedOnTheNextFrame) {
    std::array<TestModule, 16> modules;
    SingletonsWrapper wrapper;
    test::WireLoader(wrapper, modules);
    wrapper.Init();
    wrapper.LoadAll();
    // The first frame only calls Load. Although the module is ready by its end, the count waits
    // for the second frame, and that frame does not yet load module 1.
    wrapper.Step();
    EXPECT_TRUE(modules[0].GetIsReady());
    EXPECT_EQ(wrapper.loadedModules, 0);
    wrapper.Step();
    EXPECT_EQ(wrapper.loadedModules, 1);
    EXPECT_EQ(modules[1].loadCalls, 0);
}

TEST_F(SingletonsWrapperTest, AsynchronousModulesArePolledOncePerFrame) {
    struct Case {
        TestModule::Kind kind;
        int updatesNeeded;
        int expectedFrames;  // the 15 others take 2 frames each, plus one for `loaded`
        int expectedUpdates;
    };
    // Each poll adds a frame. With 5 updates module 2 takes 1 load + 5 polls + 1 count = 7 frames,
    // so the total is 15 * 2 + 7 + 1 = 38. Being ready inside Load costs nothing extra.
    const Case cases[] = {
        {TestModule::Kind::ASYNC_READY_IN_LOAD, 0, 33, 0},
        {TestModule::Kind::ASYNC_AFTER_UPDATES, 1, 34, 1},
        {TestModule::Kind::ASYNC_AFTER_UPDATES, 5, 38, 5},
    };
    for (const Case& c : cases) {
        SingletonsWrapper::instance = nullptr;
        std::array<TestModule, 16> modules;
        // The element is assigned in place before wiring, so the address that the loader receives
        // is that of the configured module.
        modules[2] = TestModule(c.kind, c.updatesNeeded);
        SingletonsWrapper wrapper;
        test::WireLoader(wrapper, modules);
        wrapper.Init();
        EXPECT_EQ(FramesToLoad(wrapper), c.expectedFrames) << "updates needed " << c.updatesNeeded;
        EXPECT_EQ(modules[2].updateCalls, c.expectedUpdates);
        EXPECT_EQ(modules[2].loadCalls, 1);
    }
}

TEST_F(SingletonsWrapperTest, AModuleThatNeverBecomesReadyHoldsTheLoaderThereAndCountsNeverDecrease) {
    std::array<TestModule, 16> modules;
    modules[5] = TestModule(TestModule::Kind::NEVER_READY);
    SingletonsWrapper wrapper;
    test::WireLoader(wrapper, modules);
    wrapper.Init();
    wrapper.LoadAll();
    int previous = 0;
    for (int frame = 0; frame < 200; ++frame) {
        wrapper.Step();
        ASSERT_GE(wrapper.loadedModules, previous);
        previous = wrapper.loadedModules;
    }
    EXPECT_EQ(wrapper.loadedModules, 5);
    EXPECT_FALSE(wrapper.loaded);
    EXPECT_EQ(modules[6].loadCalls, 0);
    EXPECT_EQ(modules[5].loadCalls, 1);
    // Five ready modules use 10 frames and Load of the sixth uses one, which leaves 189 of the 200
    // frames for polling. The bound of 150 leaves room to spare.
    EXPECT_GT(modules[5].updateCalls, 150);
    EXPECT_EQ(wrapper.GetMaxModules(), 16);
}

TEST_F(SingletonsWrapperTest, ALaterLoaderCopyNeverBuildsItsListNorStoresTheMenuPage) {
    std::array<TestModule, 16> modules;
    // Held by pointer so that the test can destroy the live loader at a chosen moment, after the
    // copy is gone.
    auto live = std::make_unique<SingletonsWrapper>();
    test::WireLoader(*live, modules);
    ASSERT_TRUE(live->Init());
    {
        std::array<TestModule, 16> copyModules;
        SingletonsWrapper copy;
        test::WireLoader(copy, copyModules);
        EXPECT_FALSE(copy.Init());
        EXPECT_FALSE(copy.init);
        EXPECT_TRUE(copy.singletons.empty());
        EXPECT_EQ(SingletonsWrapper::instance, live.get());
        // Even when driven by hand, a refused copy must do nothing: its list is empty, so there is
        // no module to load.
        copy.LoadAll();
        copy.Step();
        EXPECT_EQ(copyModules[0].loadCalls, 0);
    }
    // The copy was destroyed at the brace above. Only the destructor of the live loader may write
    // the menu page, so the key must still be absent.
    EXPECT_FALSE(Prefs::HasKey(SingletonsWrapper::PREF_CURRENT_MENU));

    // A value other than MAIN is stored first, so that the check shows the live loader's
    // destructor overwriting it rather than finding it there.
    Prefs::SetString(SingletonsWrapper::PREF_CURRENT_MENU, "SHOP");
    live.reset();
    EXPECT_EQ(Prefs::GetString(SingletonsWrapper::PREF_CURRENT_MENU), "MAIN");
    EXPECT_EQ(SingletonsWrapper::instance, nullptr);
}

// The real module base through the loader: Load registers the instance and a synchronous module is ready.
class CountingManager : public Singleton<CountingManager> {
public:
    int onLoadCalls = 0;

protected:
    void OnLoad() override { ++onLoadCalls; }
    // With false, Load itself completes the module, and no LoadOnUpdate call is needed before
    // GetIsReady.
    bool IsAsyncLoading() override { return false; }
};

TEST_F(SingletonsWrapperTest, ModuleBaseRegistersItsInstanceOnceAndADuplicateStaysOut) {
    CountingManager::ResetInstanceForTest();
    {
        CountingManager first;
        CountingManager duplicate;
        // Construction alone registers nothing; the first object whose Load runs becomes the
        // instance, whatever the order of construction.
        EXPECT_EQ(CountingManager::instance, nullptr);
        first.Load();
        EXPECT_EQ(CountingManager::instance, &first);
        EXPECT_TRUE(first.GetIsReady());
        EXPECT_TRUE(first.LoadingStarted());
        // A repeated Load on the registered object must not run OnLoad again, so the count stays
        // at 1.
        first.Load();
        EXPECT_EQ(first.onLoadCalls, 1);
        duplicate.Load();
        EXPECT_EQ(CountingManager::instance, &first);
        EXPECT_EQ(duplicate.onLoadCalls, 0);
        EXPECT_FALSE(duplicate.GetIsReady());
    }
    // Both objects have left their scope, and the registered one has cleared the static pointer,
    // so it does not dangle.
    EXPECT_EQ(CountingManager::instance, nullptr);
}

}  // namespace
}  // namespace arvolt
