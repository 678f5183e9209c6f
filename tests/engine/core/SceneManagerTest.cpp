/*
 * Follows scenes from a request to load them until they are active, held back or replaced.
 * Builders registered by name fill each new scene, and counters outside the scenes record how
 * often a builder ran and how many components were destroyed. Requests take effect during an
 * engine step, so the tests step before they look at the result. Further cases cover objects that
 * outlive a scene change, roots that move while they wake, and names that are not registered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app/Engine.h"
#include "base/Log.h"

namespace arvolt {
namespace {

// Counts its updates in itself but its destruction in an int of the fixture, since the component
// is gone by the time a test reads that number.
class Counter : public Component {
public:
    explicit Counter(int& destroyed) : destroyed(destroyed) {}
    int updates = 0;

protected:
    void Update() override { ++updates; }
    void OnDestroy() override { ++destroyed; }

private:
    int& destroyed;
};

class Scenes : public ::testing::Test {
protected:
    // Registering builds nothing yet; a builder runs when its scene is loaded, and each run is
    // counted.
    Scenes() {
        engine.scenes.Register("A", [this](Scene& s) {
            ++builtA;
            s.CreateObject("a").AddComponent<Counter>(destroyedA);
        });
        engine.scenes.Register("B", [this](Scene& s) {
            ++builtB;
            s.CreateObject("b").AddComponent<Counter>(destroyedB);
        });
    }
    void Step() { engine.Step(1.0f / 60); }
    Engine engine;
    int builtA = 0, builtB = 0, destroyedA = 0, destroyedB = 0, destroyedLoader = 0;
};

TEST_F(Scenes, LoadSceneSwitchesAtTheEndOfTheFrame) {
    engine.scenes.LoadScene("A");
    // The request alone changes nothing: the initial scene stays active until the step finishes.
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "Untitled");
    Step();
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "A");
    EXPECT_EQ(builtA, 1);
    Counter* a = engine.scenes.ActiveScene().Find("a")->GetComponent<Counter>();
    Step();
    // The step that switched to "A" ended without updating it, so one further step makes exactly
    // one update.
    EXPECT_EQ(a->updates, 1);

    engine.scenes.LoadScene("B");
    Step();  // A still updates in the frame of the request
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "B");
    EXPECT_EQ(engine.scenes.ActiveScene().Find("a"), nullptr);
}

TEST_F(Scenes, ReloadingTheActiveSceneRebuildsItFromScratch) {
    engine.scenes.LoadScene("A");
    Step();
    GameObject* first = engine.scenes.ActiveScene().Find("a");
    // The new name marks the old object. After the reload "a" is found again and "renamed" is not,
    // which shows a rebuilt scene instead of a reused one.
    first->name = "renamed";
    engine.scenes.LoadScene("A");
    Step();
    EXPECT_EQ(builtA, 2);
    EXPECT_EQ(destroyedA, 1);
    EXPECT_NE(engine.scenes.ActiveScene().Find("a"), nullptr);
    EXPECT_EQ(engine.scenes.ActiveScene().Find("renamed"), nullptr);
}

TEST_F(Scenes, BackgroundLoadHoldsActivationUntilAllowed) {
    engine.scenes.LoadScene("A");
    Step();
    auto op = engine.scenes.LoadSceneAsync("B");
    op->allowSceneActivation = false;
    Step();
    // Holding the activation does not hold the build: the scene exists as the pending one, and
    // progress rests at 0.9.
    EXPECT_EQ(builtB, 1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    ASSERT_NE(engine.scenes.PendingScene(), nullptr);
    GameObject* b = engine.scenes.PendingScene()->Find("b");
    EXPECT_FALSE(b->activeInHierarchy()) << "a held scene is not awake";
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(b->GetComponent<Counter>()->updates, 0);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "A");

    bool completed = false;
    // Added while the operation is still held, so the listener is in place when the activation
    // step completes it.
    op->completed.AddListener([&] { completed = true; });
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "B");
    EXPECT_EQ(destroyedA, 1);
    EXPECT_TRUE(b->activeInHierarchy());
    Step();
    // The activation step woke "b" without updating it; the count goes from 0 to 1 in the step
    // after.
    EXPECT_EQ(b->GetComponent<Counter>()->updates, 1);
}

TEST_F(Scenes, PersistentObjectsSurviveSceneChanges) {
    engine.scenes.LoadScene("A");
    Step();
    GameObject& loader = engine.scenes.ActiveScene().CreateObject("loader");
    auto& counter = loader.AddComponent<Counter>(destroyedLoader);
    loader.DontDestroyOnLoad();
    engine.scenes.LoadScene("B");
    Step();
    Step();
    EXPECT_EQ(destroyedLoader, 0);
    EXPECT_EQ(engine.scenes.PersistentScene().Find("loader"), &loader);
    // The first update falls in the step that still ran "A" before the switch, the second in the
    // step under "B". The move to the persistent scene lost no frame and doubled none.
    EXPECT_EQ(counter.updates, 2);
}

// Runs a piece of set-up code in its Awake, as the module loader and other keepers do.
class AwakeProbe : public Component {
public:
    // Has to be set before the object wakes. The builder below can do so because a scene under
    // construction is not awake yet.
    std::function<void(GameObject&)> onAwake;
    int awakes = 0;
    int updates = 0;

protected:
    void Awake() override {
        ++awakes;
        if (onAwake) onAwake(gameObject());
    }
    void Update() override { ++updates; }
};

// A root that leaves the root list while the scene wakes (to the persistent scene, or under another root) must not
// keep the root after it asleep; every root wakes exactly once.
TEST_F(Scenes, EveryRootWakesWhenAnEarlierOneLeavesTheRootsInItsAwake) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> move;
    };
    const Case cases[] = {
        {"to the persistent scene", [](GameObject& o) { o.DontDestroyOnLoad(); }},
        {"under the first root", [](GameObject& o) { o.SetParent(o.scene()->Find("first")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AwakeProbe*> probes;
        // Registered anew for each case, so that the builder captures the probes and the move of
        // this round.
        engine.scenes.Register("C", [&](Scene& s) {
            for (const char* name : {"first", "mover", "next", "last"}) {
                probes.push_back(&s.CreateObject(name).AddComponent<AwakeProbe>());
            }
            probes[1]->onAwake = c.move;
        });
        engine.scenes.LoadScene("C");
        Step();
        // The first step builds and wakes the scene, the second updates it, which gives one awake
        // and one update for each probe, the moved one included.
        Step();
        ASSERT_EQ(probes.size(), 4u);
        for (AwakeProbe* probe : probes) {
            EXPECT_EQ(probe->awakes, 1) << probe->gameObject().name;
            EXPECT_TRUE(probe->gameObject().activeInHierarchy()) << probe->gameObject().name;
            EXPECT_EQ(probe->updates, 1) << probe->gameObject().name;
        }
        // In the first case the mover would survive the next load of "C", so it is destroyed here.
        // The step carries out the deferred destruction.
        if (probes[1]->gameObject().scene() == &engine.scenes.PersistentScene()) {
            GameObject::Destroy(&probes[1]->gameObject());
            Step();
        }
    }
}

TEST_F(Scenes, UnknownSceneIsReportedAndNothingChanges) {
    LogCapture log;
    engine.scenes.LoadScene("Nowhere");
    auto op = engine.scenes.LoadSceneAsync("Nowhere");
    Step();
    // One entry for each of the two calls. The background call still returns an operation, already
    // done, so a caller waiting on it does not hang.
    EXPECT_EQ(log.Count("Scene 'Nowhere' is not registered"), 2);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes.ActiveScene().name(), "Untitled");
}

}  // namespace
}  // namespace arvolt
