#pragma once
// Makes a bag-screen card a drag source: the card follows the pointer (mouse or finger) above everything, registers
// itself as the bag module's dragged card, and goes back to its socket when the drag ends, however it ends: a drop
// on a place that takes it, on one that does not (nothing changes), or the window losing the focus mid-drag (the
// drag is called off, so the button released later drops nothing).
#include "base/Geometry.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class BagPageHandler;
class BagSlot;

class BagCardClickHandler : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool dragable = true;
    BagSlot* slot = nullptr;
    BagPageHandler* page = nullptr;

    bool IsDragging() const { return dragging; }
    // Puts the card back in its socket and forgets the drag; later drag events of this press do nothing.
    void CancelDrag();

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 startPosLocal;
    Vec2 grabOffset;
    bool dragging = false;
    CallbackList<bool>::Id focusListener = 0;
    bool listening = false;
};

}  // namespace arvolt
