/*
 * Checks tweens by stepping an engine in fixed slices, mostly 0.1 s, and comparing the animated
 * values with ones worked out by hand. A tween is created on a target object, set up by chained
 * calls on the returned reference, and advanced by engine.Step, which also fires its callbacks.
 * Tests ask for a linear ease wherever they read a value halfway, since the expected number
 * depends on the curve. Finished or killed tweens leave their target, so a reference to one is
 * used only while it is known to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/task/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace arvolt {
namespace {

class Tweens : public ::testing::Test {
protected:
    // Outlives engine, being declared before it, because tween callbacks write to it.
    std::vector<std::string> journal;
    Engine engine;
    GameObject& object = engine.scenes.ActiveScene().CreateObject("target");
    void Step(float dt = 0.1f) { engine.Step(dt); }
};

TEST_F(Tweens, ScaleFollowsItsEaseAndEndsExactly) {
    object.transform.SetLocalScale({0, 0});
    Tween::Scale(object, {1, 1}, 1).SetEase(Ease::Type::OUT_QUINT);
    for (int i = 0; i < 5; ++i) Step();
    // Halfway through, the quintic ease-out gives 1 - (1 - 0.5)^5 = 1 - 0.03125 = 0.96875.
    EXPECT_NEAR(object.transform.localScale().x, 0.96875f, 1e-4f);
    // Runs to 1.1 s, past the end: the scale must land on the target exactly, without overshoot,
    // and the tween must be gone from the object.
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(object.transform.localScale(), (Vec2{1, 1}));
    EXPECT_EQ(object.TweenCount(), 0);
}

TEST_F(Tweens, StartValueIsTakenWhenTheDelayEnds) {
    Tween::MoveX(object, 100, 1).SetEase(Ease::Type::LINEAR).SetDelay(0.5f);
    Step(0.3f);
    object.transform.SetAnchoredPosition({50, 7});  // moved during the delay: the tween starts from here
    Step(0.3f);                                     // 0.1 s into the tween
    // A tenth of the way from 50 to 100 is 55. A start value taken at creation, x = 0, would give
    // 10 instead. The y of 7 shows that MoveX leaves the other axis alone.
    EXPECT_NEAR(object.transform.anchoredPosition().x, 55, 1e-3f);
    EXPECT_FLOAT_EQ(object.transform.anchoredPosition().y, 7);
}

TEST_F(Tweens, MoveWorldRotateColourAndFade) {
    GameObject& parent = engine.scenes.ActiveScene().CreateObject("parent");
    // The parent's scale makes local and world coordinates of the child differ, so MoveWorld has
    // to convert its target.
    parent.transform.SetLocalScale({2, 2});
    GameObject& child = parent.CreateChild("child");
    auto& image = child.AddComponent<Image>();
    auto& group = parent.AddComponent<CanvasGroup>();
    Tween::MoveWorld(child, {100, 200}, 0.2f);
    Tween::Rotate(child, 90, 0.2f);
    Tween::Color(image, Color::Black(), 0.2f).SetEase(Ease::Type::LINEAR);
    Tween::Fade(group, 0, 0.2f);
    // Half of the 0.2 s. Only the colour is checked here, because it alone has a linear ease; the
    // others are compared at their end values.
    Step();
    EXPECT_NEAR(image.color.r, 0.5f, 1e-4f);
    Step();
    EXPECT_NEAR(child.transform.WorldPosition().x, 100, 1e-3f);
    EXPECT_NEAR(child.transform.WorldPosition().y, 200, 1e-3f);
    EXPECT_FLOAT_EQ(child.transform.localRotation(), 90);
    EXPECT_EQ(image.color, Color::Black());
    EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST_F(Tweens, MovePathFollowsTheBezierCurve) {
    // Quadratic curve from (0,0) over (100,0) to (100,100): at t = 0.5 it passes (75, 25).
    Tween::MovePath(object, {{100, 0}, {100, 100}}, 1).SetEase(Ease::Type::LINEAR);
    for (int i = 0; i < 5; ++i) Step();
    // The curve starts at the object's own position, with the list giving control and end point: x
    // = 0.5 * 100 + 0.25 * 100 = 75, y = 0.25 * 100 = 25.
    EXPECT_NEAR(object.transform.anchoredPosition().x, 75, 1e-3f);
    EXPECT_NEAR(object.transform.anchoredPosition().y, 25, 1e-3f);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(object.transform.anchoredPosition(), (Vec2{100, 100}));
}

TEST_F(Tweens, LoopsRestartPingPongAndEndless) {
    float value = 0;
    Tween& restart = Tween::Value(object, 0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Type::LINEAR);
    restart.SetLoops(2).OnStepComplete([&] { journal.push_back("step"); }).OnComplete([&] {
        journal.push_back("done");
    });
    // 1.5 s is halfway through the second loop. Five more steps finish it, and the last step
    // callback comes before the completion callback.
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "restarted from 0";
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"step", "step", "done"}));
    EXPECT_FLOAT_EQ(value, 1);

    float pong = 0;
    Tween::Value(object, 0, 10, 1, [&](float v) { pong = v; })
        .SetEase(Ease::Type::LINEAR)
        .SetLoops(2, Tween::LoopType::YOYO);
    // 1.3 s means 0.3 s into the way back, so 10 * (1 - 0.3) = 7.
    for (int i = 0; i < 13; ++i) Step();
    EXPECT_NEAR(pong, 7, 1e-3f) << "on the way back";
    for (int i = 0; i < 7; ++i) Step();
    EXPECT_FLOAT_EQ(pong, 0) << "a ping-pong of two loops ends where it started";

    Tween& endless = Tween::ScaleX(object, 1.02f, 0.5f).SetLoops(-1, Tween::LoopType::YOYO);
    // 10 s of half-second loops make 20 completed loops, and the reference stays valid because an
    // endless tween does not finish by itself.
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(endless.CompletedLoops(), 20);
}

TEST_F(Tweens, ZeroDurationCompletesInTheNextTweenPhaseWithCallbacksInOrder) {
    object.transform.SetLocalScale({0, 0});
    Tween::Scale(object, {1, 1}, 0)
        .OnUpdate([&] { journal.push_back("update " + std::to_string(object.transform.localScale().x)); })
        .OnStepComplete([&] { journal.push_back("step"); })
        .OnComplete([&] { journal.push_back("complete"); });
    EXPECT_TRUE(journal.empty()) << "callbacks are set after creation, so nothing fires inside it";
    // Even a step of zero length finishes the tween. The update text already reads 1, so the value
    // is applied before OnUpdate runs; to_string adds the six decimals.
    engine.Step(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 1.000000", "step", "complete"}));
    EXPECT_EQ(object.TweenCount(), 0);

    journal.clear();
    Tween::Value(object, 0, 1, 0, [](float) {}).SetLoops(3).OnStepComplete([&] { journal.push_back("s"); });
    // All three loops of zero length finish in one step, each with its own step callback.
    engine.Step(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"s", "s", "s"}));
}

TEST_F(Tweens, PauseKillAndKillWithComplete) {
    Tween& t = Tween::MoveX(object, 100, 1).SetEase(Ease::Type::LINEAR);
    Step();
    t.Pause();
    // Two steps pass while paused and must not count: x stays at 10 and reaches 20 only with the
    // step after Play.
    Step();
    Step();
    EXPECT_NEAR(object.transform.anchoredPosition().x, 10, 1e-3f);
    t.Play();
    Step();
    EXPECT_NEAR(object.transform.anchoredPosition().x, 20, 1e-3f);
    bool completed = false;
    t.OnComplete([&] { completed = true; });
    // A plain kill leaves the object where it is, at 20, and skips OnComplete.
    t.Kill();
    Step();
    EXPECT_FALSE(completed);
    EXPECT_NEAR(object.transform.anchoredPosition().x, 20, 1e-3f);

    Tween& u = Tween::MoveY(object, 50, 1).OnComplete([&] { completed = true; });
    Step();
    // With true the kill first jumps to the end value and calls OnComplete, both before it
    // returns, as no step follows.
    u.Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(object.transform.anchoredPosition().y, 50);
}

TEST_F(Tweens, PunchSwingsAndReturnsToTheStart) {
    object.transform.SetLocalScale({1, 1});
    Tween::PunchScale(object, {0.5f, 0.5f}, 1);
    float maxSeen = 1;
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0f / 30);
        maxSeen = std::max(maxSeen, object.transform.localScale().x);
    }
    // The full punch would reach 1 + 0.5 = 1.5; the limit is lower because the swing is sampled
    // only once per step.
    EXPECT_GT(maxSeen, 1.4f);
    EXPECT_NEAR(object.transform.localScale().x, 1, 1e-4f);
}

TEST_F(Tweens, TweensDieWithTheirTarget) {
    int updates = 0;
    // A weak handle can be asked whether the tween still exists, which a reference to a destroyed
    // tween cannot.
    std::weak_ptr<Tween> handle = Tween::Value(object, 0, 1, 10, [&](float) { ++updates; }).Handle();
    Step();
    GameObject::Destroy(&object);
    Step();
    // Counted after the step that destroys the object, so an update in that last frame is allowed
    // and only later ones fail the test.
    int before = updates;
    Step();
    EXPECT_TRUE(handle.expired());
    EXPECT_EQ(updates, before);
}

TEST_F(Tweens, ScaledAndUnscaledTime) {
    Time::timeScale = 0;
    float scaled = 0, unscaled = 0;
    Tween::Value(object, 0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Type::LINEAR);
    Tween::Value(object, 0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Type::LINEAR).SetUnscaledTime();
    // Both tweens see the same five steps: at time scale 0 the first gains nothing, the unscaled
    // one gets 0.5 s of its 1 s.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(Tweens, DelayedCallAndKillTweensOfATarget) {
    Tween::DelayedCall(object, 0.25f, [&] { journal.push_back("called"); });
    Tween::Scale(object, {3, 3}, 5);
    Step();
    Step();
    EXPECT_TRUE(journal.empty());
    // The third step brings the time to 0.3 s and so past the delay of 0.25 s; after two steps it
    // was 0.2 s.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"called"}));
    // The result 1 counts the scale tween alone, since the delayed call has already finished and
    // left the object.
    EXPECT_EQ(object.KillTweens(true), 1);
    EXPECT_EQ(object.transform.localScale(), (Vec2{3, 3}));
}

}  // namespace
}  // namespace arvolt
