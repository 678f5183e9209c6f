/*
 * Steps the loader by hand, without an engine, and pins down how many frames it needs and where it
 * stops. Init claims the static instance and builds the module list, LoadAll just requests
 * loading, and each Step then starts, polls or counts a single module. The modules are scripted to
 * become ready, hang or fail at a chosen point, so the frame numbers can be worked out beforehand.
 * The last tests run the real module base, alone and without the loader. The static instance and
 * the preference store are shared by all tests and reset around those of the loader.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "base/Log.h"
#include "shell/LoaderWiring.h"
#include "shell/Prefs.h"
#include "shell/Singleton.h"
#include "shell/SingletonsWrapper.h"

namespace arvolt {
namespace {

// A module whose readiness a test controls: synchronous, asynchronous and ready after some LoadOnUpdate calls,
// asynchronous and ready inside its own OnLoad, or failing in Load or after some LoadOnUpdate calls.
class TestModule : public ISingleton {
public:
    // Kinds that need updates take their number from updatesNeeded; the others ignore it.
    enum class Kind { SYNC, ASYNC_AFTER_UPDATES, ASYNC_READY_IN_LOAD, NEVER_READY, FAILS_IN_LOAD, FAILS_AFTER_UPDATES };
    explicit TestModule(Kind kind = Kind::SYNC, int updatesNeeded = 0) : kind(kind), updatesNeeded(updatesNeeded) {}

    void Load() override {
        ++loadCalls;
        loadingStarted = true;
        // An asynchronous module that needs 0 updates has to be ready here already, because the
        // comparison in LoadOnUpdate is made only when the loader polls it.
        ready = kind == Kind::SYNC || kind == Kind::ASYNC_READY_IN_LOAD ||
                (kind == Kind::ASYNC_AFTER_UPDATES && updatesNeeded == 0);
        failed = kind == Kind::FAILS_IN_LOAD;
    }
    void LoadOnUpdate() override {
        ++updateCalls;
        // The count is raised first, so with updatesNeeded 5 the fifth call makes the module
        // ready.
        if (kind == Kind::ASYNC_AFTER_UPDATES && updateCalls >= updatesNeeded) {
            ready = true;
        }
        if (kind == Kind::FAILS_AFTER_UPDATES && updateCalls >= updatesNeeded) {
            failed = true;
        }
    }
    bool LoadingStarted() const override { return loadingStarted; }
    bool GetIsReady() const override { return ready; }
    // A failure goes before the state that the base works out, so a failed module never shows up
    // as still loading.
    LoadState GetLoadState() const override {
        return failed ? LoadState::FAILED : ISingleton::GetLoadState();
    }
    std::string GetLoadError() const override { return failed ? "broken.json: entry 3: field: must be a text" : ""; }

    Kind kind;
    int updatesNeeded;
    int loadCalls = 0;
    int updateCalls = 0;
    bool loadingStarted = false;
    bool ready = false;
    bool failed = false;
};

class SingletonsWrapperTest : public ::testing::Test {
protected:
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
        // Init must have run before, as the loader steps nothing without its list. Frames count
        // from 1, so the result is the number of steps made, including the one that sets loaded.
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
        // Addresses are compared, so two swapped modules would be noticed although all sixteen are
        // of the same type.
        EXPECT_EQ(wrapper.singletons[i], &modules[i]) << "position " << i;
    }
}

TEST_F(SingletonsWrapperTest, SixteenSynchronousModulesNeedThirtyThreeFrames) {
    std::array<TestModule, 16> modules;
    SingletonsWrapper wrapper;
    test::WireLoader(wrapper, modules);
    wrapper.Init();
    // Frame 1 loads module 0 and frame 2 counts it, and so on until frame 31 loads module 15 and
    // frame 32 counts it. Frame 33 finds nothing left and sets loaded.
    EXPECT_EQ(FramesToLoad(wrapper), 33);
    for (const TestModule& module : modules) {
        EXPECT_EQ(module.loadCalls, 1);
        // A module that is ready after Load is counted without a single poll.
        EXPECT_EQ(module.updateCalls, 0);
    }
    EXPECT_EQ(wrapper.loadedModules, 16);
    EXPECT_EQ(wrapper.GetMaxModules(), 16);
}

// Init alone starts nothing: the loader may be stepped for any number of frames before LoadAll is
// called.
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
    wrapper.Step();
    EXPECT_TRUE(modules[0].GetIsReady());
    EXPECT_EQ(wrapper.loadedModules, 0);
    wrapper.Step();
    EXPECT_EQ(wrapper.loadedModules, 1);
    // The step that counts a module doesn't start the next one, which is why even a synchronous
    // module takes two frames.
    EXPECT_EQ(modules[1].loadCalls, 0);
}

TEST_F(SingletonsWrapperTest, AsynchronousModulesArePolledOncePerFrame) {
    struct Case {
        TestModule::Kind kind;
        int updatesNeeded;
        int expectedFrames;  // the 15 others take 2 frames each, plus one for `loaded`
        int expectedUpdates;
    };
    // Each poll costs one frame on top of the 33. With 5 updates, module 2 is loaded in frame 5,
    // polled in frames 6 to 10 and counted in frame 11; the other 13 modules take 26 frames up to
    // 37, and frame 38 sets loaded.
    const Case cases[] = {
        {TestModule::Kind::ASYNC_READY_IN_LOAD, 0, 33, 0},
        {TestModule::Kind::ASYNC_AFTER_UPDATES, 1, 34, 1},
        {TestModule::Kind::ASYNC_AFTER_UPDATES, 5, 38, 5},
    };
    for (const Case& c : cases) {
        SingletonsWrapper::instance = nullptr;
        std::array<TestModule, 16> modules;
        // The element is replaced before the wiring, but its address would stay the same either
        // way; what matters is that it is done before the first step.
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
    // Modules 0 to 4 take frames 1 to 10 and frame 11 loads module 5, which leaves 189 of the 200
    // frames for polls. The loader has no time limit of its own: it keeps asking and never goes on
    // to module 6.
    EXPECT_GT(modules[5].updateCalls, 150);
    EXPECT_EQ(wrapper.GetMaxModules(), 16);
}

TEST_F(SingletonsWrapperTest, AFailedModuleStopsTheLoaderInTheStepItFailsAndNamesTheError) {
    struct Case {
        TestModule::Kind kind;
        int updatesNeeded;
        int failingFrame;  // modules 0..4 take two frames each; then Load, then the updates
    };
    // Modules 0 to 4 use up 10 frames, so Load of module 5 runs in frame 11 and its nth poll in
    // frame 11 + n. A failure in the fourth poll is therefore seen in frame 15, in the same step
    // and not one later.
    const Case cases[] = {
        {TestModule::Kind::FAILS_IN_LOAD, 0, 11},
        {TestModule::Kind::FAILS_AFTER_UPDATES, 1, 12},
        {TestModule::Kind::FAILS_AFTER_UPDATES, 4, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updatesNeeded);
        SingletonsWrapper::instance = nullptr;
        std::array<TestModule, 16> modules;
        modules[5] = TestModule(c.kind, c.updatesNeeded);
        SingletonsWrapper wrapper;
        test::WireLoader(wrapper, modules);
        wrapper.Init();
        wrapper.LoadAll();
        // Each case has its own capture, so the counts of one message and one error below apply to
        // that case alone.
        LogCapture log;
        int frame = 0;
        while (!wrapper.Failed() && frame < 100) {
            wrapper.Step();
            ++frame;
        }
        EXPECT_EQ(frame, c.failingFrame);
        EXPECT_EQ(wrapper.failedModule, &modules[5]);
        EXPECT_EQ(wrapper.GetLoadError(), "broken.json: entry 3: field: must be a text");
        // The message counts modules from 1, so index 5 is reported as module 6.
        EXPECT_EQ(log.Count("Loading stopped at module 6 of 16: broken.json: entry 3: field: must be a text"), 1);
        // Further steps after the failure must change nothing: no more polls, no start of module 6
        // and no second message.
        for (int more = 0; more < 50; ++more) {
            wrapper.Step();
        }
        EXPECT_EQ(modules[5].updateCalls, c.updatesNeeded) << "a failed module is never stepped again";
        EXPECT_EQ(modules[5].loadCalls, 1);
        EXPECT_EQ(modules[6].loadCalls, 0);
        EXPECT_EQ(wrapper.loadedModules, 5);
        EXPECT_FALSE(wrapper.loaded);
        EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 1);
    }
}

TEST_F(SingletonsWrapperTest, NothingFailedMeansNoFailedModuleAndNoError) {
    std::array<TestModule, 16> modules;
    SingletonsWrapper wrapper;
    test::WireLoader(wrapper, modules);
    wrapper.Init();
    EXPECT_EQ(FramesToLoad(wrapper), 33);
    EXPECT_FALSE(wrapper.Failed());
    EXPECT_EQ(wrapper.GetLoadError(), "");
    // Without a failure the state comes from the base, which reports a started and ready module as
    // READY.
    for (const TestModule& module : modules) {
        EXPECT_EQ(module.GetLoadState(), ISingleton::LoadState::READY);
    }
}

TEST_F(SingletonsWrapperTest, ALaterLoaderCopyNeverBuildsItsListNorStoresTheMenuPage) {
    std::array<TestModule, 16> modules;
    auto live = std::make_unique<SingletonsWrapper>();
    test::WireLoader(*live, modules);
    ASSERT_TRUE(live->Init());
    {
        std::array<TestModule, 16> copyModules;
        SingletonsWrapper copy;
        test::WireLoader(copy, copyModules);
        // The first loader holds the static instance, so the copy's Init refuses and leaves the
        // list empty although its references are wired.
        EXPECT_FALSE(copy.Init());
        EXPECT_FALSE(copy.init);
        EXPECT_TRUE(copy.singletons.empty());
        EXPECT_EQ(SingletonsWrapper::instance, live.get());
        // Asking the copy to load has no effect, as its list is empty; this matters because a
        // scene may contain a copy that is still stepped before it is removed.
        copy.LoadAll();
        copy.Step();
        EXPECT_EQ(copyModules[0].loadCalls, 0);
    }
    // The copy has been destroyed at the end of the block above. Had it stored the menu page like
    // a live loader, the key would exist now.
    EXPECT_FALSE(Prefs::HasKey(SingletonsWrapper::PREF_CURRENT_MENU));

    // A different page is stored first, so that the MAIN below can come only from the live
    // loader's destruction, which also frees the static instance for a later loader.
    Prefs::SetString(SingletonsWrapper::PREF_CURRENT_MENU, "SHOP");
    live.reset();
    EXPECT_EQ(Prefs::GetString(SingletonsWrapper::PREF_CURRENT_MENU), "MAIN");
    EXPECT_EQ(SingletonsWrapper::instance, nullptr);
}

// The real module base through the loader: Load registers the instance and a synchronous module is ready.
class CountingManager : public Singleton<CountingManager> {
public:
    // Tells a real start from a Load that was ignored, which readiness alone can't show for a
    // module that is ready already.
    int onLoadCalls = 0;

protected:
    void OnLoad() override { ++onLoadCalls; }
    bool IsAsyncLoading() override { return false; }
};

// A module base that fails in OnLoad, for the load states of the real base.
class FailingManager : public Singleton<FailingManager> {
public:
    std::vector<std::string> problems;

protected:
    void OnLoad() override {
        // Fail is called from within OnLoad, and the base must then not mark the module ready when
        // OnLoad returns, although it is synchronous.
        if (!problems.empty()) Fail(problems);
    }
    bool IsAsyncLoading() override { return false; }
};

TEST_F(SingletonsWrapperTest, ModuleBaseGoesThroughItsLoadStatesAndAFailureKeepsItsFirstProblem) {
    struct Case {
        std::vector<std::string> problems;
        ISingleton::LoadState state;
        std::string error;
    };
    // The stored error keeps the first problem and counts the rest: three problems give the first
    // one and "(and 2 more)". The log, checked at the end, gets all three.
    const Case cases[] = {
        {{}, ISingleton::LoadState::READY, ""},
        {{"a.json: entry 1: x: missing"}, ISingleton::LoadState::FAILED, "a.json: entry 1: x: missing"},
        {{"a.json: entry 1: x: missing", "a.json: entry 2: y: missing", "a.json: entry 4: z: missing"},
         ISingleton::LoadState::FAILED,
         "a.json: entry 1: x: missing (and 2 more)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Each pass builds a new module, which has to find the static instance free, or its Load
        // would be ignored.
        FailingManager::ResetInstanceForTest();
        FailingManager module;
        module.problems = c.problems;
        EXPECT_EQ(module.GetLoadState(), ISingleton::LoadState::NOT_STARTED);
        LogCapture log;
        module.Load();
        EXPECT_EQ(module.GetLoadState(), c.state);
        EXPECT_EQ(module.GetIsReady(), c.state == ISingleton::LoadState::READY);
        EXPECT_TRUE(module.LoadingStarted());
        EXPECT_EQ(module.GetLoadError(), c.error);
        EXPECT_EQ(log.CountAt(Debug::Level::ERROR), static_cast<int>(c.problems.size())) << "every problem is logged";
    }
}

TEST_F(SingletonsWrapperTest, ModuleBaseRegistersItsInstanceOnceAndADuplicateStaysOut) {
    CountingManager::ResetInstanceForTest();
    {
        CountingManager first;
        CountingManager duplicate;
        // Building a module doesn't register it; the first one to call Load becomes the instance,
        // whatever the order of construction.
        EXPECT_EQ(CountingManager::instance, nullptr);
        first.Load();
        EXPECT_EQ(CountingManager::instance, &first);
        EXPECT_TRUE(first.GetIsReady());
        EXPECT_TRUE(first.LoadingStarted());
        // A repeated Load of the registered module is ignored, so OnLoad runs once and its work
        // isn't done twice.
        first.Load();
        EXPECT_EQ(first.onLoadCalls, 1);
        duplicate.Load();
        EXPECT_EQ(CountingManager::instance, &first);
        EXPECT_EQ(duplicate.onLoadCalls, 0);
        // The duplicate stays unready for good, so code that waits for a module has to ask the
        // registered instance.
        EXPECT_FALSE(duplicate.GetIsReady());
    }
    // The duplicate is destroyed first and the registered module after it, which clears the
    // pointer; otherwise it would point to an object that no longer exists.
    EXPECT_EQ(CountingManager::instance, nullptr);
}

}  // namespace
}  // namespace arvolt
