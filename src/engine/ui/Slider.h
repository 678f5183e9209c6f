#pragma once
// A value between minValue and maxValue set by pressing or dragging along the control. The fill object's anchors
// and the handle's anchors follow the value.
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace arvolt {

class GameObject;

class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LEFT_TO_RIGHT;
    GameObject* fillRect = nullptr;    // stretched from the start to the value
    GameObject* handleRect = nullptr;  // placed at the value
    CallbackList<float> onValueChanged;

    float value() const { return current; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 canvasPoint);
    void UpdateVisuals();

    float current = 0;
};

}  // namespace arvolt
