/*
 * Each factory builds a tween from a begin closure and hands it to the object that owns it. Tick
 * first uses up the delay, then calls begin once, which reads the start value and returns the
 * closure that writes the animated one. From then on the elapsed time is split into loops, and
 * ApplyAt turns the position within a loop into eased progress for that closure. Kill and the
 * callbacks can end the tween at many points, so the code checks IsActive again after running
 * them.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace arvolt {

namespace {

// The shared pointer is moved into the owner, so the returned reference is good only while the
// owner keeps the tween; code that holds on to a tween should use Handle.
Tween& Create(GameObject& owner, float duration, std::function<Tween::Apply()> begin) {
    auto tween = std::make_shared<Tween>(owner, duration, std::move(begin));
    Tween& ref = *tween;
    owner.AddTween(std::move(tween));
    return ref;
}

// A tween from the value `read` gives when the tween starts (not when it is made) to `to`, handed to `write`.
template <class Value, class Read, class Write>
Tween& Towards(GameObject& owner, Value to, float duration, Read read, Write write) {
    // This outer closure runs when the tween starts, the inner one on each update. The start value
    // is captured once, so every loop runs between the same two values.
    return Create(owner, duration, [to, read = std::move(read), write = std::move(write)] {
        Value from = read();
        return Tween::Apply([from, to, write](float e) { write(Lerp(from, to, e)); });
    });
}

Vec2 Bezier(const std::vector<Vec2>& points, float t) {
    // de Casteljau: works for any number of control points.
    std::vector<Vec2> p = points;
    // Each pass blends neighbours and leaves one point fewer. On one axis, 0, 10, 20 at t = 0.5
    // become 5, 15 and then 10. Working in place is fine because p[i + 1] still holds the old
    // value when p[i] is written.
    for (std::size_t n = p.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i) p[i] = Lerp(p[i], p[i + 1], t);
    return p.empty() ? Vec2{} : p[0];
}

}  // namespace

Tween::Tween(GameObject& owner, float duration, std::function<Apply()> begin)
    : owner(&owner), duration(duration), begin(std::move(begin)) {}

Tween& Tween::Scale(GameObject& target, Vec2 to, float duration) {
    RectTransform* t = &target.transform;
    return Towards(target, to, duration, [t] { return t->localScale(); }, [t](Vec2 v) { t->SetLocalScale(v); });
}

Tween& Tween::ScaleX(GameObject& target, float to, float duration) {
    RectTransform* t = &target.transform;
    // The other axis is read afresh at each write instead of being captured, so a ScaleX and a
    // ScaleY can run on the same object without undoing each other. ScaleY, MoveX and MoveY work
    // the same way.
    return Towards(
        target, to, duration, [t] { return t->localScale().x; },
        [t](float x) { t->SetLocalScale({x, t->localScale().y}); });
}

Tween& Tween::ScaleY(GameObject& target, float to, float duration) {
    RectTransform* t = &target.transform;
    return Towards(
        target, to, duration, [t] { return t->localScale().y; },
        [t](float y) { t->SetLocalScale({t->localScale().x, y}); });
}

Tween& Tween::Move(GameObject& target, Vec2 to, float duration) {
    RectTransform* t = &target.transform;
    return Towards(
        target, to, duration, [t] { return t->anchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); });
}

Tween& Tween::MoveX(GameObject& target, float to, float duration) {
    RectTransform* t = &target.transform;
    return Towards(
        target, to, duration, [t] { return t->anchoredPosition().x; },
        [t](float x) { t->SetAnchoredPosition({x, t->anchoredPosition().y}); });
}

Tween& Tween::MoveY(GameObject& target, float to, float duration) {
    RectTransform* t = &target.transform;
    return Towards(
        target, to, duration, [t] { return t->anchoredPosition().y; },
        [t](float y) { t->SetAnchoredPosition({t->anchoredPosition().x, y}); });
}

Tween& Tween::MoveWorld(GameObject& target, Vec2 to, float duration) {
    RectTransform* t = &target.transform;
    return Towards(target, to, duration, [t] { return t->WorldPosition(); }, [t](Vec2 v) { t->SetWorldPosition(v); });
}

Tween& Tween::MovePath(GameObject& target, std::vector<Vec2> controlAndEnd, float duration) {
    RectTransform* t = &target.transform;
    return Create(target, duration, [t, rest = std::move(controlAndEnd)] {
        // The current position becomes the first point of the curve. With an empty list it is the
        // only one, and the object stays where it is.
        std::vector<Vec2> points{t->anchoredPosition()};
        points.insert(points.end(), rest.begin(), rest.end());
        return Apply([t, points](float e) { t->SetAnchoredPosition(Bezier(points, e)); });
    });
}

Tween& Tween::Rotate(GameObject& target, float degrees, float duration) {
    RectTransform* t = &target.transform;
    return Towards(
        target, degrees, duration, [t] { return t->localRotation(); }, [t](float r) { t->SetLocalRotation(r); });
}

// A component may be destroyed while its tween runs: the tween then starts at its end value and writes nothing.
Tween& Tween::Color(Graphic& target, arvolt::Color to, float duration) {
    WeakPtr<Graphic> g(&target);
    return Towards(
        target.gameObject(), to, duration, [g, to] { return g ? g->color : to; },
        [g](arvolt::Color c) {
            if (Graphic* graphic = g.Get()) graphic->color = c;
        });
}

Tween& Tween::Fade(Graphic& target, float alpha, float duration) {
    WeakPtr<Graphic> g(&target);
    return Towards(
        target.gameObject(), alpha, duration, [g, alpha] { return g ? g->color.a : alpha; },
        [g](float a) {
            if (Graphic* graphic = g.Get()) graphic->color.a = a;
        });
}

Tween& Tween::Fade(CanvasGroup& target, float alpha, float duration) {
    WeakPtr<CanvasGroup> g(&target);
    return Towards(
        target.gameObject(), alpha, duration, [g, alpha] { return g ? g->alpha : alpha; },
        [g](float a) {
            if (CanvasGroup* group = g.Get()) group->alpha = a;
        });
}

Tween& Tween::PunchScale(GameObject& target, Vec2 punch, float duration) {
    RectTransform* t = &target.transform;
    Tween& tween = Create(target, duration, [t, punch] {
        Vec2 from = t->localScale();
        return Apply([t, from, punch](float e) { t->SetLocalScale(from + punch * e); });
    });
    // The closure writes from + punch * e, so the value comes back only because this curve ends at
    // 0. Chaining another SetEase that ends at 1 would leave the target at from + punch.
    return tween.SetEase(Ease::Type::PUNCH);
}

Tween& Tween::PunchPosition(GameObject& target, Vec2 punch, float duration) {
    RectTransform* t = &target.transform;
    Tween& tween = Create(target, duration, [t, punch] {
        Vec2 from = t->anchoredPosition();
        return Apply([t, from, punch](float e) { t->SetAnchoredPosition(from + punch * e); });
    });
    return tween.SetEase(Ease::Type::PUNCH);
}

Tween& Tween::Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> setter) {
    // The start is given by the caller, so the read step just returns it, and the setter serves as
    // the write step.
    return Towards(owner, to, duration, [from] { return from; }, std::move(setter));
}

Tween& Tween::DelayedCall(GameObject& owner, float delay, std::function<void()> callback) {
    // Duration 0 makes Tick finish the tween in the frame in which the delay runs out. The
    // callback sits in the OnComplete slot, so chaining another OnComplete replaces it.
    return Create(owner, 0, [] { return Apply([](float) {}); }).SetDelay(delay).OnComplete(std::move(callback));
}

Tween& Tween::SetEase(Ease::Type type) {
    ease = type;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay = seconds;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    // Zero loops count as one play; any negative count means endless.
    loops = count == 0 ? 1 : count;
    loopType = type;
    return *this;
}
Tween& Tween::SetUnscaledTime(bool value) {
    unscaled = value;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

void Tween::ApplyAt(float position, int loopIndex) {
    // Odd loops of a YOYO run backwards: position 0.25 becomes 0.75. Mirroring comes before
    // easing, so the way back retraces the same curve.
    float t = (loopType == LoopType::YOYO && loopIndex % 2 == 1) ? 1 - position : position;
    if (apply) apply(Ease::Evaluate(ease, t));
}

// For an odd YOYO loop the end is progress 0, which is the start value again.
void Tween::ApplyLoopEnd(int loopIndex) { ApplyAt(1, loopIndex); }

void Tween::Finish() {
    // Set before the callback, so code in it sees an inactive tween and a Kill from there returns
    // at once.
    finished = true;
    if (onComplete) onComplete();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        // A tween still in its delay has no apply yet, so it starts here to be able to write its
        // end value.
        if (!begun) {
            begun = true;
            apply = begin();
        }
        // The last loop decides where the value ends: a YOYO with 2 loops has last = 1 and ends at
        // its start value. An endless tween ends with the loop it is in.
        int last = loops < 0 ? completedLoops : loops - 1;
        ApplyLoopEnd(last);
        if (onUpdate) onUpdate();
        Finish();
    }
    // Set after completion too; IsComplete reads finished and so still tells a completed tween
    // from a stopped one.
    killed = true;
}

void Tween::Tick(float scaledDt, float unscaledDt) {
    if (!IsActive() || paused) return;
    float dt = unscaled ? unscaledDt : scaledDt;
    if (!begun) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // With a delay of 0.5 and frames of 0.2, the third frame reaches 0.6 and passes on 0.1.
        // Without a delay the whole frame counts.
        dt = delayElapsed - delay;  // the rest of this frame already counts for the tween
        begun = true;
        apply = begin();
    }
    // Handled apart because the loop below would never use up its time with a duration of 0, and
    // the division after it needs a positive one.
    if (duration <= 0) {
        // Every loop ends at once; an endless one ends one loop per frame so the frame still ends.
        int plays = loops < 0 ? 1 : loops - completedLoops;
        for (int i = 0; i < plays && IsActive(); ++i) {
            ApplyLoopEnd(completedLoops);
            if (onUpdate) onUpdate();
            ++completedLoops;
            if (onStepComplete) onStepComplete();
        }
        if (loops >= 0 && IsActive()) Finish();
        return;
    }
    elapsed += dt;
    // One long frame may end several loops: 1.25 elapsed at a duration of 0.5 ends two and leaves
    // 0.25, halfway through the third. Each loop's end value is written on the way and its
    // callbacks run.
    while (elapsed >= duration && IsActive()) {
        elapsed -= duration;
        // Counted before the callbacks, so CompletedLoops already includes the loop that has just
        // ended.
        int loopIndex = completedLoops++;
        ApplyLoopEnd(loopIndex);
        if (onUpdate) onUpdate();
        if (onStepComplete) onStepComplete();
        if (loops >= 0 && completedLoops >= loops) {
            Finish();
            return;
        }
    }
    // A callback above may have killed the tween, and then nothing more may be written.
    if (!IsActive()) return;
    // What is left of elapsed is below duration here, so the position stays under 1.
    ApplyAt(elapsed / duration, completedLoops);
    if (onUpdate) onUpdate();
}

}  // namespace arvolt
