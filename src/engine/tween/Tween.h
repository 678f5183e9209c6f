#pragma once
// An animation of one value over time: created by a factory on its target object, which owns it (a tween dies with
// its target), advanced once per frame in the tween phase. Chain the settings after creation:
//   co_await Tween::Scale(dialog, {1, 1}, 0.75f).SetEase(Ease::Type::OUT_QUINT);
// A tween of duration 0 finishes in the next tween phase and still raises OnUpdate and OnComplete, in that order.
// Loops: SetLoops(n) plays n times, -1 endlessly; YOYO plays every second loop backwards (ping-pong).
// Without SetEase a tween eases out quadratically. Tweens also run while their target is inactive.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "engine/core/ITween.h"
#include "engine/core/WeakPtr.h"
#include "engine/task/TaskPromiseBase.h"
#include "engine/tween/Ease.h"

namespace arvolt {

class GameObject;
class Graphic;
class CanvasGroup;

class Tween : public ITween, public std::enable_shared_from_this<Tween> {
public:
    enum class LoopType { RESTART, YOYO };
    // Receives the eased progress, 0 at the start value and 1 at the end value.
    using Apply = std::function<void(float)>;

    static Tween& Scale(GameObject& target, Vec2 to, float duration);
    static Tween& ScaleX(GameObject& target, float to, float duration);
    static Tween& ScaleY(GameObject& target, float to, float duration);
    // Moves the anchored position (local) or the pivot on the canvas (world).
    static Tween& Move(GameObject& target, Vec2 to, float duration);
    static Tween& MoveX(GameObject& target, float to, float duration);
    static Tween& MoveY(GameObject& target, float to, float duration);
    static Tween& MoveWorld(GameObject& target, Vec2 to, float duration);
    // Along the Bezier curve from the current anchored position through the control points to the last point.
    static Tween& MovePath(GameObject& target, std::vector<Vec2> controlAndEnd, float duration);
    static Tween& Rotate(GameObject& target, float degrees, float duration);
    static Tween& Color(Graphic& target, arvolt::Color to, float duration);
    static Tween& Fade(Graphic& target, float alpha, float duration);
    static Tween& Fade(CanvasGroup& target, float alpha, float duration);
    // Adds punch (scale or anchored position) and swings back to where it started.
    static Tween& PunchScale(GameObject& target, Vec2 punch, float duration);
    static Tween& PunchPosition(GameObject& target, Vec2 punch, float duration);
    // Runs setter from `from` to `to`; owner only decides the tween's lifetime.
    static Tween& Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> setter);
    // Calls back after the delay (scaled time); a tween with nothing to animate.
    static Tween& DelayedCall(GameObject& owner, float delay, std::function<void()> callback);

    Tween& SetEase(Ease::Type type);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::RESTART);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Pause() { paused = true; }
    void Play() { paused = false; }
    // Stops the tween where it is; with complete it first jumps to its end value and raises OnComplete.
    void Kill(bool complete = false) override;
    bool IsActive() const override { return !killed && !finished; }
    bool IsPlaying() const { return IsActive() && !paused; }
    bool IsComplete() const { return finished; }
    int CompletedLoops() const { return completedLoops; }
    GameObject& target() const { return *owner; }
    std::weak_ptr<Tween> Handle() { return weak_from_this(); }

    // Advances by dt seconds; the owner calls it with scaled or unscaled time as the tween asks.
    void Tick(float scaledDt, float unscaledDt) override;

    Tween(GameObject& owner, float duration, std::function<Apply()> begin);

private:
    void ApplyAt(float position, int loopIndex);
    void ApplyLoopEnd(int loopIndex);
    void Finish();

    GameObject* owner;
    float duration;
    std::function<Apply()> begin;  // captures the start value when the tween starts, returns how to apply
    Apply apply;
    Ease::Type ease = Ease::Type::OUT_QUAD;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::RESTART;
    bool unscaled = false;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    bool begun = false;
    bool paused = false;
    bool killed = false;
    bool finished = false;
    float delayElapsed = 0;
    float elapsed = 0;
    int completedLoops = 0;
};

// Awaiting a tween resumes the task once it has completed, was killed or its target is gone.
class TweenAwaiter {
public:
    explicit TweenAwaiter(Tween& tween) : tween(tween.Handle()) {}
    bool await_ready() const { return Over(this); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        h.promise().WaitOn(&Over, this);
    }
    void await_resume() const noexcept {}

private:
    static bool Over(const void* self) {
        auto t = static_cast<const TweenAwaiter*>(self)->tween.lock();
        return !t || !t->IsActive();
    }
    std::weak_ptr<Tween> tween;
};

inline TweenAwaiter operator co_await(Tween& tween) { return TweenAwaiter(tween); }

}  // namespace arvolt
