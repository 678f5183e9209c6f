#pragma once
// Scrolls a content object inside a viewport that clips it: drag (with inertia after release) and the mouse wheel.
// The content, a child of the viewport, is placed by its top-left corner; normalised positions are 0..1, horizontally 0 = left edge shown,
// vertically 1 = top edge shown. The content never leaves the viewport's edges.
#include "engine/core/CallbackList.h"
#include "engine/input/EventHandlers.h"
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;  // defaults to this object; gets a RectMask if it has no clip
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 60;     // canvas units per wheel step
    CallbackList<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
    Vec2 velocity() const { return speed; }
    void StopMovement() { speed = {}; }

    void OnPointerDown(PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;

private:
    GameObject& View() const;
    Vec2 Range() const;  // how far the content can move in each axis
    void MoveContentTo(Vec2 position);
    Vec2 PointerInView(Vec2 canvasPoint) const;

    bool dragging = false;
    Vec2 dragStartContent;
    Vec2 dragStartPointer;
    Vec2 speed;
};

}  // namespace arvolt
