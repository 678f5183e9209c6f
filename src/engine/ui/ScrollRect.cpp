/*
 * Scrolls a content object behind a clipping view by drag, wheel and glide. The content's top-left
 * corner is placed relative to the view's, so its position runs from minus the overflow up to 0 on
 * each axis. Moves go through MoveContentTo, which clamps them and notifies. A drag leaves its
 * speed behind, and Update lets the content glide on with it after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "engine/ui/RectMask.h"

namespace arvolt {

GameObject& ScrollRect::View() const { return viewport ? *viewport : gameObject(); }

void ScrollRect::Awake() {
    GameObject& view = View();
    if (!view.RoleComponent(Role::CLIP)) view.AddComponent<RectMask>();
    if (content) {
        content->transform.SetAnchors({0, 0}, {0, 0});
        content->transform.SetPivot({0, 0});
        MoveContentTo(content->transform.anchoredPosition());
    }
}

Vec2 ScrollRect::Range() const {
    if (!content) return {};
    Vec2 view = View().transform.Size();
    Vec2 size = content->transform.Size();
    return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

// Content 800 high in a view of 300 has a range of 500; at y = -125 the result is 1 - 0.25 = 0.75,
// where 1 is the top. An axis without overflow reports its start, which avoids dividing by zero.
Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 1};
    Vec2 range = Range();
    Vec2 p = content->transform.anchoredPosition();
    float x = range.x > 0 ? -p.x / range.x : 0;
    float y = range.y > 0 ? 1 + p.y / range.y : 1;
    return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    if (!content) return;
    Vec2 range = Range();
    MoveContentTo({-std::clamp(value.x, 0.0f, 1.0f) * range.x, -(1 - std::clamp(value.y, 0.0f, 1.0f)) * range.y});
}

void ScrollRect::MoveContentTo(Vec2 position) {
    if (!content) return;
    Vec2 range = Range();
    Vec2 current = content->transform.anchoredPosition();
    Vec2 target{horizontal ? std::clamp(position.x, -range.x, 0.0f) : current.x,
                vertical ? std::clamp(position.y, -range.y, 0.0f) : current.y};
    if (!horizontal && !vertical) target = current;
    if (target == current) return;
    content->transform.SetAnchoredPosition(target);
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::PointerInView(Vec2 canvasPoint) const { return View().transform.WorldToLocalPoint(canvasPoint); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    dragging = true;
    speed = {};
    dragStartContent = content->transform.anchoredPosition();
    // Uses the press point, so movement between the press and the start of the drag still counts.
    dragStartPointer = PointerInView(data.pressPosition);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging || !content) return;
    Vec2 before = content->transform.anchoredPosition();
    // Offsets are taken from the drag's start, so a pointer pulled 50 past an edge must come back
    // 50 before the content moves again.
    MoveContentTo(dragStartContent + (PointerInView(data.position) - dragStartPointer));
    float dt = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 60;
    Vec2 moved = content->transform.anchoredPosition() - before;
    speed = Lerp(speed, moved * (1 / dt), 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content) return;
    StopMovement();
    Vec2 p = content->transform.anchoredPosition();
    Vec2 steps = data.scrollDelta;
    // With vertical scrolling off the wheel moves sideways: wheel down, y = -1, becomes x = 1 and
    // shows what is to the right.
    if (!vertical) steps = {steps.y != 0 ? -steps.y : steps.x, 0};
    // Wheel up (y > 0) shows what is above: the content moves down.
    MoveContentTo({p.x - steps.x * scrollSensitivity, p.y + steps.y * scrollSensitivity});
}

void ScrollRect::Update() {
    if (dragging || !inertia || !content) return;
    if (speed.Length() < 1) {
        speed = {};
        return;
    }
    float dt = Time::unscaledDeltaTime;
    Vec2 before = content->transform.anchoredPosition();
    MoveContentTo(before + speed * dt);
    if (content->transform.anchoredPosition() == before) speed = {};  // stopped at an edge
    // The power makes the decay independent of the frame rate: a rate of 0.25 leaves a quarter of
    // the speed after one second, in one step or as 0.5 * 0.5 in two.
    speed = speed * std::pow(decelerationRate, dt);
}

}  // namespace arvolt
