/*
 * Keeps a number between two bounds and mirrors it in the anchors of a fill and a handle. A press
 * or drag becomes a 0..1 fraction along the control, which passes through SetNormalizedValue and
 * SetValue into Set. Set is the only place that assigns the value; it then moves the anchors and
 * tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace arvolt {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return (current - minValue) / (maxValue - minValue);
}

void Slider::Set(float v, bool notify) {
    // The bounds may be given in either order, but std::clamp requires the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Setting the same value still refreshes the anchors, since the public bounds or direction may
    // have changed, but listeners are not called.
    if (v == current) {
        UpdateVisuals();
        return;
    }
    current = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
    RectF r = transform().LocalRect();
    Vec2 p = transform().WorldToLocalPoint(canvasPoint);
    float t = 0;
    switch (direction) {
        case Direction::LEFT_TO_RIGHT: t = (p.x - r.x) / r.w; break;
        case Direction::RIGHT_TO_LEFT: t = 1 - (p.x - r.x) / r.w; break;
        case Direction::TOP_TO_BOTTOM: t = (p.y - r.y) / r.h; break;
        case Direction::BOTTOM_TO_TOP: t = 1 - (p.y - r.y) / r.h; break;
    }
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    Vec2 fillMin{0, 0}, fillMax{1, 1}, handle{0.5f, 0.5f};
    switch (direction) {
        case Direction::LEFT_TO_RIGHT: fillMax.x = t; handle.x = t; break;
        // At t = 0.25 the fill spans 0.75 to 1 and the handle sits at 0.75, so the fill grows from
        // the right.
        case Direction::RIGHT_TO_LEFT: fillMin.x = 1 - t; handle.x = 1 - t; break;
        case Direction::TOP_TO_BOTTOM: fillMax.y = t; handle.y = t; break;
        case Direction::BOTTOM_TO_TOP: fillMin.y = 1 - t; handle.y = 1 - t; break;
    }
    if (fillRect) fillRect->transform.SetAnchors(fillMin, fillMax);
    if (handleRect) handleRect->transform.SetAnchors(handle, handle);
}

}  // namespace arvolt
