#pragma once
// A range of whole numbers chosen with two handles on one track: the lower end and the upper end, always at least
// distanceNumber apart, so the chosen range [Low(), High()] keeps min ≤ low, high ≤ max and high − low ≥ distance.
// Each handle moves along its own stretch of the track, which leaves room for the other handle, so the two never
// cross or cover each other. A press on the track takes the nearer handle and a drag moves it (mouse and each
// finger alike); a keyboard player tabs to a handle, Enter takes it, the left and right arrows move it one step and
// Enter or Escape lets go. Low and high changes are raised separately, only on a real change.
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "ui/Layout.h"

namespace arvolt {

class GameObject;
class Image;
class MinMaxSliderHandle;
struct Theme;

class MinMaxSlider : public Component,
                     public IPointerDownHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    int min = 0;
    int max = 9;
    int distanceNumber = 1;  // the smallest gap between the two ends
    MinMaxSliderHandle* lowHandle = nullptr;
    MinMaxSliderHandle* highHandle = nullptr;
    GameObject* fill = nullptr;  // the stretch between the two handles
    CallbackList<int> onLowChanged;
    CallbackList<int> onHighChanged;

    // The slider on the area: the track across it, the fill and the two knobs, ranging over min..max, full range.
    static MinMaxSlider& Build(GameObject& parent, const std::string& name, const layout::Area& area,
                               const Theme& theme, int min, int max);

    int Low() const { return low; }
    int High() const { return high; }
    // Move one end, kept within its bounds and clear of the other end; raise its event when it moved.
    void SetLow(int value);
    void SetHigh(int value);
    void SetLowWithoutNotify(int value);
    void SetHighWithoutNotify(int value);
    // The full range again (min..max), without raising the events.
    void ResetAll();

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    friend class MinMaxSliderHandle;
    // The value under a canvas point for the handle's stretch of the track.
    int ValueAt(Vec2 canvasPoint, bool lowEnd) const;
    // A handle's centre: the value's fraction of the width plus a fixed offset from there.
    float Fraction(int value) const;
    float Offset(float t, bool lowEnd) const;
    float KnobSize() const;
    void Set(int value, bool lowEnd, bool notify);
    void UpdateVisuals();

    int low = 0;
    int high = 9;
    int dragPointer = 0;
    bool dragging = false;
    bool dragLow = true;
};

// One knob of a MinMaxSlider: the keyboard's place on the slider.
class MinMaxSliderHandle : public Component, public ISubmitHandler, public ISelectHandler {
public:
    MinMaxSlider* slider = nullptr;
    bool lowEnd = true;
    Image* knob = nullptr;

    bool IsHeld() const;  // taken by the keyboard (or the last press)
    void OnSubmit() override;
    void OnSelect() override {}
    void OnDeselect() override {}
    bool OnKey(const InputEvent& key) override;
    void OnTextInput(std::string_view) override {}

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release();
};

}  // namespace arvolt
