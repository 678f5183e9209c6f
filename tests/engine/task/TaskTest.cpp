/*
 * Steps an engine by hand so that each kind of wait in the coroutine tasks can be checked against
 * an exact frame count. The fixture's owner component runs a task, engine.Step advances time and
 * resumes what is due, and the coroutine bodies write to a shared journal that the checks read.
 * Later tests end tasks early, by an exception, with their component or scene, or through
 * StopAllTasks, and watch a guard inside the coroutine frame to see when that frame goes.
 * Coroutine lambdas sit in named locals because a suspended body reaches its captures through the
 * closure object, which must outlive it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/task/Time.h"
#include "base/Log.h"
#include "engine/task/Completion.h"
#include "engine/task/NextFrame.h"
#include "engine/task/Task.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/task/WaitForSecondsRealtime.h"
#include "engine/task/WaitUntil.h"
#include "engine/task/WaitWhile.h"
#include "engine/tween/Tween.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;

class Tasks : public ::testing::Test {
protected:
    // Declared before engine and so destroyed after it: the journal is still alive while the
    // engine tears its scenes down.
    std::vector<std::string> journal;
    Engine engine;
    // Refers into the engine's active scene, so it has to be initialised after engine; owner in
    // turn needs object.
    GameObject& object = engine.scenes.ActiveScene().CreateObject("owner");
    struct Owner : Component {};
    Owner& owner = object.AddComponent<Owner>();
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(STEP);
    }
};

Task<int> Immediate(int v) { co_return v * 2; }

Task<int> SumOfImmediates() {
    // Both awaited tasks are already finished when they are awaited, so 2 + 20 = 22 is ready
    // without a single engine step.
    int a = co_await Immediate(1);
    int b = co_await Immediate(10);
    co_return a + b;
}

TEST_F(Tasks, ATaskThatNeverWaitsCompletesInsideItsCaller) {
    Task<int> t = SumOfImmediates();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 22);
}

TEST_F(Tasks, StartsEagerlyAndRunsUntilItFirstWaits) {
    auto body = [this]() -> Task<> {
        journal.push_back("before");
        co_await NextFrame();
        journal.push_back("after");
    };
    // Calling body() already runs it up to its first wait; Run then hands the suspended task to
    // the owner, which counts it until it ends.
    owner.Run(body());
    EXPECT_EQ(journal, (std::vector<std::string>{"before"}));
    EXPECT_EQ(owner.RunningTaskCount(), 1u);
    engine.Step(STEP);
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(owner.RunningTaskCount(), 0u);
}

TEST_F(Tasks, WaitForSecondsUsesScaledTime) {
    long resumedAt = -1;
    auto body = [&]() -> Task<> {
        co_await WaitForSeconds(1);
        resumedAt = Time::frameCount;
    };
    owner.Run(body());
    // 59 steps fall just short of a second and the 60th completes it. The expected frame number 60
    // also relies on frameCount being 0 when the test begins.
    Steps(59);
    EXPECT_EQ(resumedAt, -1);
    Steps(1);
    EXPECT_EQ(resumedAt, 60) << "one second is sixty fixed steps";

    resumedAt = -1;
    owner.Run(body());
    // Set while the second task is already waiting, from frame 60 on. At half speed one scaled
    // second takes 120 steps, which gives frame 180.
    Time::timeScale = 0.5f;
    Steps(119);
    EXPECT_EQ(resumedAt, -1);
    Steps(1);
    EXPECT_EQ(resumedAt, 180);
}

TEST_F(Tasks, WaitForSecondsRealtimeIgnoresTheTimeScale) {
    bool resumed = false;
    auto body = [&]() -> Task<> {
        co_await WaitForSecondsRealtime(0.5);
        resumed = true;
    };
    Time::timeScale = 0;
    owner.Run(body());
    // With scaled time standing still, only the unscaled step lengths can end the wait: 30 steps
    // of 1/60 s make the 0.5 s.
    Steps(30);
    EXPECT_TRUE(resumed);
}

TEST_F(Tasks, WaitUntilAndWaitWhileCheckTheirConditionOncePerFrame) {
    bool flag = false;
    int checks = 0;
    auto until = [&]() -> Task<> {
        co_await WaitUntil([&] {
            ++checks;
            return flag;
        });
        journal.push_back("until");
    };
    auto whileFlag = [&]() -> Task<> {
        co_await WaitWhile([&] { return flag; });
        journal.push_back("while");
    };
    owner.Run(until());
    EXPECT_EQ(checks, 1) << "checked at once";
    // One check at the co_await itself and one in each of these three steps make four.
    Steps(3);
    EXPECT_EQ(checks, 4);
    flag = true;
    // Starts while flag is true, so it has to wait, and the next step releases the until task
    // alone.
    owner.Run(whileFlag());
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"until"}));
    flag = false;
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"until", "while"}));

    // Already true: no wait at all.
    auto already = [&]() -> Task<> {
        co_await WaitUntil([] { return true; });
        journal.push_back("already");
    };
    owner.Run(already());
    EXPECT_EQ(journal.back(), "already");
}

TEST_F(Tasks, AwaitingAnotherTaskResumesWhenItEndsAndPassesItsValue) {
    auto inner = []() -> Task<std::string> {
        co_await WaitForSeconds(0.5);
        co_await NextFrame();
        co_return "inner done";
    };
    auto outer = [&]() -> Task<> {
        std::string s = co_await inner();
        journal.push_back(s + " at " + std::to_string(Time::frameCount));
    };
    owner.Run(outer());
    // 30 steps cover the half second and NextFrame takes one more. The end of inner resumes outer
    // within the same frame, hence 31 and not 32.
    Steps(31);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner done at 31"}));
}

TEST_F(Tasks, AwaitingATweenResumesInTheFrameItCompletes) {
    auto body = [&]() -> Task<> {
        co_await Tween::Scale(object, {2, 2}, 0.5f);
        journal.push_back("scaled " + std::to_string(Time::frameCount));
        // Created in frame 30, this zero-length tween still completes one frame later, so the task
        // resumes in frame 31.
        co_await Tween::Move(object, {1, 1}, 0);
        journal.push_back("moved " + std::to_string(Time::frameCount));
    };
    owner.Run(body());
    Steps(32);
    EXPECT_EQ(journal, (std::vector<std::string>{"scaled 30", "moved 31"}));
    EXPECT_EQ(object.transform.localScale(), (Vec2{2, 2}));
}

TEST_F(Tasks, AKilledTweenStillReleasesItsAwaiter) {
    auto body = [&]() -> Task<> {
        // Looping without end leaves the kill below as the one way for this tween to finish.
        Tween& t = Tween::Scale(object, {2, 2}, 10).SetLoops(-1);
        co_await t;
        journal.push_back("released");
    };
    owner.Run(body());
    Steps(2);
    EXPECT_TRUE(journal.empty());
    object.KillTweens();
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"released"}));
}

TEST_F(Tasks, ACompletionPostedFromAnotherThreadResumesOnTheMainThread) {
    Completion<std::string> reply;
    std::thread::id resumedOn;
    auto body = [&]() -> Task<> {
        std::string s = co_await reply;
        resumedOn = std::this_thread::get_id();
        journal.push_back(s);
    };
    owner.Run(body());
    // The thread completes its own copy of reply, yet the awaiter gets the value and the original
    // later refuses a second one, so copies share one state.
    std::thread network([reply]() mutable { reply.Complete("pong"); });
    // Joining first means Complete has surely run, so the empty journal shows a deferred resume
    // and not a slow thread.
    network.join();
    EXPECT_TRUE(journal.empty()) << "nothing runs on the network thread";
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"pong"}));
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_FALSE(reply.Complete("again")) << "the first completion wins";
}

TEST_F(Tasks, WorkPostedToTheMainThreadQueueFromManyThreadsRunsOnce) {
    int count = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([this, &count] {
            // A plain int is enough for count: the threads only queue the increments, which run
            // inside Steps on the main thread after the joins. 4 * 100 = 400.
            for (int k = 0; k < 100; ++k) engine.mainThread.Post([&count] { ++count; });
        });
    for (auto& t : threads) t.join();
    Steps(1);
    EXPECT_EQ(count, 400);
}

TEST_F(Tasks, AFailingTaskIsLoggedAndDropped) {
    LogCapture log;
    auto body = []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    owner.Run(body());
    // The exception must not leave Step; it ends up in the log and the task leaves the owner's
    // list.
    Steps(1);
    EXPECT_TRUE(log.Contains("Task failed: boom"));
    EXPECT_EQ(owner.RunningTaskCount(), 0u);

    auto failsInner = []() -> Task<int> {
        throw std::runtime_error("inner");
        // Not reached, but its presence makes the lambda a coroutine, so the throw passes through
        // a task and not through an ordinary function call.
        co_return 1;
    };
    auto catches = [&]() -> Task<> {
        try {
            co_await failsInner();
        } catch (const std::runtime_error& e) {
            journal.push_back(e.what());
        }
    };
    owner.Run(catches());
    EXPECT_EQ(journal, (std::vector<std::string>{"inner"}));
}

// Sets its flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    // Points outside the coroutine frame, so the flag can still be read once the frame is gone.
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Counts its progress outside itself, so a test can look after the component is gone.
class Worker : public Component {
public:
    Worker(int& progress, bool& frameDestroyed) : progress(progress), frameDestroyed(frameDestroyed) {}
    int own = 0;
    Task<> Work() {
        // A local of the coroutine: its destructor runs when the frame is destroyed, even if the
        // body is never resumed after the wait.
        FrameGuard guard{&frameDestroyed};
        co_await WaitForSeconds(1);
        ++own;  // would write into a destroyed component if the task outlived it
        ++progress;
        co_await NextFrame();
        ++progress;
    }

private:
    int& progress;
    bool& frameDestroyed;
};

TEST_F(Tasks, DestroyingTheOwnerDestroysItsTasksWithoutResumingThem) {
    GameObject& o = engine.scenes.ActiveScene().CreateObject("worker");
    int progress = 0;
    bool frameDestroyed = false;
    Worker& w = o.AddComponent<Worker>(progress, frameDestroyed);
    w.Run(w.Work());
    // Ten steps are a sixth of a second, so Work is still inside its one-second wait when the
    // owner goes.
    Steps(10);
    GameObject::Destroy(&o);
    EXPECT_FALSE(frameDestroyed) << "destruction waits for the end of the frame";
    Steps(1);
    EXPECT_TRUE(frameDestroyed);
    // Further frames must not resume anything on the freed component (AddressSanitizer watches in CI).
    Steps(120);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(engine.scenes.ActiveScene().Find("worker"), nullptr);
}

TEST_F(Tasks, StoppingTasksDestroysTheirFramesAndNestedTasks) {
    int progress = 0;
    bool frameDestroyed = false;
    Worker& w = object.AddComponent<Worker>(progress, frameDestroyed);
    // Only outer is handed to Run; the guard belongs to the inner Work frame, which hangs on
    // outer's co_await.
    auto outer = [&w]() -> Task<> { co_await w.Work(); };
    w.Run(outer());
    Steps(10);
    EXPECT_FALSE(frameDestroyed);
    w.StopAllTasks();
    EXPECT_TRUE(frameDestroyed) << "the awaited inner task went with the outer one";
    Steps(120);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(w.own, 0);
}

TEST_F(Tasks, SceneTasksEndWithTheScene) {
    engine.scenes.Register("S", [](Scene&) {});
    bool frameDestroyed = false;
    int progress = 0;
    auto body = [&]() -> Task<> {
        FrameGuard guard{&frameDestroyed};
        co_await WaitForSeconds(5);
        ++progress;
    };
    engine.scenes.ActiveScene().Run(body());
    engine.scenes.LoadScene("S");
    Steps(1);
    EXPECT_TRUE(frameDestroyed);
    // 400 steps are more than six seconds, so a task that survived the scene change would have
    // passed its five-second wait and raised progress.
    Steps(400);
    EXPECT_EQ(progress, 0);
}

TEST_F(Tasks, ATaskMayStopItsOwnListFromInside) {
    auto selfStopping = [this]() -> Task<> {
        co_await NextFrame();
        // Called from the running task itself, whose frame therefore has to last until it next
        // suspends: the line after this one is still journalled, the one after the wait is not.
        owner.StopAllTasks();
        journal.push_back("asked to stop");
        co_await NextFrame();
        journal.push_back("never");
    };
    owner.Run(selfStopping());
    Steps(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"asked to stop"}));
    EXPECT_EQ(owner.RunningTaskCount(), 0u);
}

}  // namespace
}  // namespace arvolt
