#pragma once
// The gallery's draggable card: lifted above everything while dragged and letting raycasts through to the drop
// target below; it lands on a target or glides back home.
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class GalleryDropTarget;

class GalleryCard : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    GalleryDropTarget* landedOn = nullptr;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    // Called by the target that took the drop.
    void LandOn(GalleryDropTarget& target);

protected:
    void Start() override;

private:
    Vec2 home;
    Vec2 grabOffset;
    bool dropped = false;
};

}  // namespace arvolt
