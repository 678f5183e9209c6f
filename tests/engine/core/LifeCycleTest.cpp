/*
 * Pins down the order of component callbacks and the rules of the object tree. Recorder components
 * append their calls to a shared journal, and the tests compare that journal with an exact
 * sequence after each change or engine step. Activation changes reach the callbacks at once,
 * whereas Start, Update and destruction wait for a step. The tree tests look at sibling order,
 * paths and reparenting. A journal has to be declared before the engine it serves, because
 * recorders hold a reference to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "base/Log.h"

namespace arvolt {
namespace {

// Writes every life-cycle call into a shared journal as "name:Call".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    // Runs after the "Update" note, so anything the hook adds to the journal stands behind that
    // entry. Empty by default.
    std::function<void()> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal.push_back(tag + ":" + what); }
    std::vector<std::string>& journal;
    std::string tag;
};

class LifeCycle : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Scene& scene() { return engine.scenes.ActiveScene(); }
    void Step() { engine.Step(1.0f / 60); }
};

TEST_F(LifeCycle, AwakeAndOnEnableAtOnceStartBeforeFirstUpdateThenUpdateEveryFrame) {
    GameObject& o = scene().CreateObject("o");
    o.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Step();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
}

TEST_F(LifeCycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& o = scene().CreateObject("o");
    auto& a = o.AddComponent<Recorder>(journal, "a");
    a.onUpdate = [&] {
        // The frame count is 1 during the first step. Without this guard the second step would add
        // another "b" and spoil the second expectation.
        if (Time::frameCount == 1) o.AddComponent<Recorder>(journal, "b");
    };
    Step();
    // The new component wakes inside the Update of "a", yet gets neither Start nor Update in that
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "b:Awake",
                                                 "b:OnEnable"}));
    journal.clear();
    Step();
    // "b:Start" comes before "a:Update": pending starts run ahead of the frame's updates, even for
    // a component that updates later.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Start", "a:Update", "b:Update"}));
}

TEST_F(LifeCycle, InactiveObjectsWaitForAwakeAndSkipUpdate) {
    GameObject& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(journal, "c");
    // The child's own flag stays true while its parent is off; callbacks depend on the combined
    // state in the hierarchy.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    Step();
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // Awake happens once in a component's life, so the second activation brings only OnDisable and
    // OnEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifeCycle, DisabledComponentGetsNoUpdateAndNoStartUntilEnabled) {
    GameObject& o = scene().CreateObject("o");
    auto& r = o.AddComponent<Recorder>(journal, "r");
    r.SetEnabled(false);
    Step();
    // OnDisable is written by SetEnabled itself; the step after it adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
    r.SetEnabled(true);
    Step();
    EXPECT_EQ(journal.back(), "r:Update");
    // Start was held back while disabled and now runs in the same step, just before the first
    // Update.
    EXPECT_EQ(journal[journal.size() - 2], "r:Start");
}

TEST_F(LifeCycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& o = scene().CreateObject("o");
    GameObject& child = o.CreateChild("child");
    child.AddComponent<Recorder>(journal, "child");
    auto& r = o.AddComponent<Recorder>(journal, "o");
    WeakPtr<GameObject> weak(&o);
    WeakPtr<GameObject> weakChild(&child);
    Step();
    journal.clear();
    // The object destroys itself from within its own Update, the hardest moment for the engine to
    // keep it valid.
    r.onUpdate = [&] {
        GameObject::Destroy(&o);
        EXPECT_TRUE(weak) << "still there until the end of the frame";
        journal.push_back("after Destroy");
    };
    Step();
    EXPECT_FALSE(weak);
    EXPECT_FALSE(weakChild);
    // The child still updates after Destroy was called on its parent. At the end of the frame the
    // disabling runs from parent to child, and then the destruction from child to parent, so a
    // parent's OnDestroy comes after its children are done.
    EXPECT_EQ(journal, (std::vector<std::string>{"o:Update", "after Destroy", "child:Update", "o:OnDisable",
                                                 "child:OnDisable", "child:OnDestroy", "o:OnDestroy"}));
    EXPECT_TRUE(scene().Roots().empty());
}

TEST_F(LifeCycle, DestroyingOneComponentKeepsTheObject) {
    GameObject& o = scene().CreateObject("o");
    auto& r = o.AddComponent<Recorder>(journal, "r");
    GameObject::Destroy(&r);
    // Destruction of a component is deferred like that of an object, so it can still be found
    // until the step ends.
    EXPECT_EQ(o.GetComponent<Recorder>(), &r);
    Step();
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene().Roots().size(), 1u);
    EXPECT_EQ(journal.back(), "r:OnDestroy");
}

TEST(GameObjectTree, SiblingOrderAndReparenting) {
    Engine engine;
    Scene& scene = engine.scenes.ActiveScene();
    GameObject& root = scene.CreateObject("root");
    GameObject& a = root.CreateChild("a");
    GameObject& b = root.CreateChild("b");
    GameObject& c = root.CreateChild("c");
    // Joins the child names in sibling order, so that an order can be compared as one short
    // string.
    auto names = [&] {
        std::string s;
        for (const auto& ch : root.Children()) s += ch->name;
        return s;
    };
    EXPECT_EQ(names(), "abc");
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    a.SetAsFirstSibling();
    EXPECT_EQ(names(), "abc");
    // From "abc", moving "c" to index 1 pushes "b" to index 2 and gives "acb".
    c.SetSiblingIndex(1);
    EXPECT_EQ(names(), "acb");
    EXPECT_EQ(b.GetSiblingIndex(), 2);

    b.SetParent(&a);
    EXPECT_EQ(names(), "ac");
    EXPECT_EQ(b.parent(), &a);
    // A path given to an object starts at its children, while a path given to the scene starts
    // with the root's name. A bare "b" is not searched for in deeper levels, hence the null below.
    EXPECT_EQ(root.Find("a/b"), &b);
    EXPECT_EQ(scene.Find("root/a/b"), &b);
    EXPECT_EQ(root.Find("b"), nullptr);

    LogCapture log;
    // At this point "b" is a child of "a", so the move would close a cycle. It is refused with a
    // log entry and "a" keeps its parent.
    a.SetParent(&b);
    EXPECT_TRUE(log.Contains("cannot become a child of its own subtree"));
    EXPECT_EQ(a.parent(), &root);

    b.SetParent(nullptr);
    EXPECT_EQ(b.parent(), nullptr);
    // An object without a parent joins the scene's roots at the end of the list.
    EXPECT_EQ(scene.Roots().back().get(), &b);
}

TEST(GameObjectTree, ReparentingUnderAnInactiveParentDisables) {
    std::vector<std::string> journal;
    Engine engine;
    GameObject& off = engine.scenes.ActiveScene().CreateObject("off");
    off.SetActive(false);
    GameObject& o = engine.scenes.ActiveScene().CreateObject("o");
    o.AddComponent<Recorder>(journal, "o");
    o.SetParent(&off);
    EXPECT_FALSE(o.activeInHierarchy());
    // Moving under an inactive parent disables at once, without a step in between.
    EXPECT_EQ(journal.back(), "o:OnDisable");
}

}  // namespace
}  // namespace arvolt
