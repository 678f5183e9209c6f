#include "ui/MinMaxSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"

namespace arvolt {

namespace {

constexpr const char* TRACK = "slider_track";
constexpr const char* FILL = "slider_fill";
constexpr const char* KNOB = "slider_knob";
constexpr float HELD_SCALE = 1.15f;  // a knob the keyboard holds stands out a little

EventSystem* Events() {
    Engine* engine = Engine::Current();
    return engine ? &engine->events : nullptr;
}

}  // namespace

MinMaxSlider& MinMaxSlider::Build(GameObject& parent, const std::string& name, const layout::Area& area,
                                  const Theme& theme, int min, int max) {
    GameObject& o = layout::Child(parent, name, area);
    // The whole strip takes presses; the picture of the track is a thinner bar through its middle.
    o.AddComponent<Image>("", theme.colors.clear);
    auto& slider = o.AddComponent<MinMaxSlider>();
    slider.min = min;
    slider.max = max;
    slider.low = min;
    slider.high = max;
    const float knob = theme.iconSize;
    const float thickness = knob * 0.5f;
    const layout::Area bar{{0, 0.5f}, {1, 0.5f}, {knob / 2, -thickness / 2}, {-knob / 2, thickness / 2}};
    GameObject& track = layout::Child(o, "Track", bar);
    Image& trackImage = track.AddComponent<Image>(TRACK);
    trackImage.type = Image::Type::SLICED;
    trackImage.sliceBorder = 14;
    trackImage.raycastTarget = false;
    GameObject& fill = layout::Child(o, "Fill", bar);
    Image& fillImage = fill.AddComponent<Image>(FILL);
    fillImage.type = Image::Type::SLICED;
    fillImage.sliceBorder = 14;
    fillImage.raycastTarget = false;
    slider.fill = &fill;
    for (bool lowEnd : {true, false}) {
        GameObject& h = layout::Child(o, lowEnd ? "Low" : "High", layout::Full().Centred({knob, knob}));
        auto& handle = h.AddComponent<MinMaxSliderHandle>();
        handle.slider = &slider;
        handle.lowEnd = lowEnd;
        handle.knob = &h.AddComponent<Image>(KNOB);
        FocusRing::Attach(h, theme);
        (lowEnd ? slider.lowHandle : slider.highHandle) = &handle;
    }
    slider.UpdateVisuals();
    return slider;
}

void MinMaxSlider::SetLow(int value) { Set(value, true, true); }
void MinMaxSlider::SetHigh(int value) { Set(value, false, true); }
void MinMaxSlider::SetLowWithoutNotify(int value) { Set(value, true, false); }
void MinMaxSlider::SetHighWithoutNotify(int value) { Set(value, false, false); }

void MinMaxSlider::ResetAll() {
    low = min;
    high = std::max(max, min + distanceNumber);
    UpdateVisuals();
}

void MinMaxSlider::Set(int value, bool lowEnd, bool notify) {
    int& end = lowEnd ? low : high;
    const int lo = lowEnd ? min : low + distanceNumber;
    const int hi = lowEnd ? high - distanceNumber : max;
    const int clamped = std::clamp(value, lo, std::max(lo, hi));
    if (clamped == end) return;
    end = clamped;
    UpdateVisuals();
    if (notify) (lowEnd ? onLowChanged : onHighChanged).Invoke(end);
}

// The low knob's centre travels from half a knob to one and a half knobs short of the right end, the high knob's
// from one and a half knobs to half a knob short of it, so one knob's width always lies between their centres. A
// centre is the fraction t of the width plus a fixed offset, so it stays right when the slider changes size.
float MinMaxSlider::Fraction(int value) const {
    return max > min ? static_cast<float>(value - min) / static_cast<float>(max - min) : 0;
}

float MinMaxSlider::Offset(float t, bool lowEnd) const {
    const float knob = KnobSize();
    return (lowEnd ? knob / 2 : knob * 1.5f) - 2 * knob * t;
}

float MinMaxSlider::KnobSize() const { return lowHandle ? lowHandle->transform().Size().x : 0; }

int MinMaxSlider::ValueAt(Vec2 canvasPoint, bool lowEnd) const {
    const RectF r = transform().LocalRect();
    const Vec2 p = transform().WorldToLocalPoint(canvasPoint);
    const float knob = KnobSize();
    const float travel = std::max(1.0f, r.w - 2 * knob);
    const float t = std::clamp((p.x - r.x - (lowEnd ? knob / 2 : knob * 1.5f)) / travel, 0.0f, 1.0f);
    return min + static_cast<int>(std::lround(t * static_cast<float>(max - min)));
}

void MinMaxSlider::UpdateVisuals() {
    const float lowT = Fraction(low), highT = Fraction(high);
    const float lowX = Offset(lowT, true), highX = Offset(highT, false);
    // Anchored at the left edge's point: the offset counts from there, half the width to the centre.
    auto place = [](MinMaxSliderHandle* handle, float t, float x) {
        if (!handle) return;
        handle->transform().SetAnchors({t, 0.5f}, {t, 0.5f});
        handle->transform().SetAnchoredPosition({x, 0});
    };
    place(lowHandle, lowT, lowX);
    place(highHandle, highT, highX);
    if (fill) {
        const float half = fill->transform.Size().y / 2;
        fill->transform.SetAnchors({lowT, 0.5f}, {highT, 0.5f});
        fill->transform.SetOffsetMin({lowX, -half});
        fill->transform.SetOffsetMax({highX, half});
    }
}

void MinMaxSlider::OnPointerDown(PointerEventData& data) {
    const Vec2 p = data.position;
    // The nearer knob; where both are equally near (they touch), the side of the press decides.
    const float lowX = lowHandle->transform().WorldBounds().Center().x;
    const float highX = highHandle->transform().WorldBounds().Center().x;
    const float toLow = std::abs(p.x - lowX), toHigh = std::abs(p.x - highX);
    dragLow = toLow < toHigh || (toLow == toHigh && p.x <= lowX);
    dragPointer = data.pointerId;
    dragging = true;
    Set(ValueAt(p, dragLow), dragLow, true);
}

void MinMaxSlider::OnBeginDrag(PointerEventData& data) {
    if (!dragging) OnPointerDown(data);
}

void MinMaxSlider::OnDrag(PointerEventData& data) {
    if (dragging && data.pointerId == dragPointer) Set(ValueAt(data.position, dragLow), dragLow, true);
}

void MinMaxSlider::OnEndDrag(PointerEventData& data) {
    if (data.pointerId == dragPointer) dragging = false;
}

bool MinMaxSliderHandle::IsHeld() const {
    EventSystem* events = Events();
    return events && events->selected() == &gameObject();
}

void MinMaxSliderHandle::OnSubmit() {
    if (EventSystem* events = Events()) events->SetSelected(IsHeld() ? nullptr : &gameObject());
}

bool MinMaxSliderHandle::OnKey(const InputEvent& key) {
    if (key.type != InputEvent::Type::KEY_DOWN) return false;
    using Key = InputEvent::Key;
    if (!gameObject().activeInHierarchy()) {
        Release();
        return false;
    }
    switch (key.key) {
        case Key::LEFT:
        case Key::RIGHT: {
            const int step = key.key == Key::LEFT ? -1 : 1;
            if (lowEnd)
                slider->SetLow(slider->Low() + step);
            else
                slider->SetHigh(slider->High() + step);
            return true;
        }
        case Key::SUBMIT:
        case Key::CANCEL:
            Release();
            return true;
        default:
            // Tab and the other arrows let go and move on.
            Release();
            return false;
    }
}

void MinMaxSliderHandle::Update() {
    const float scale = IsHeld() ? HELD_SCALE : 1.0f;
    transform().SetLocalScale({scale, scale});
}

void MinMaxSliderHandle::OnDisable() { Release(); }

void MinMaxSliderHandle::Release() {
    if (EventSystem* events = Events(); events && events->selected() == &gameObject()) events->SetSelected(nullptr);
}

}  // namespace arvolt
