#pragma once
// Makes a card view a drag source and a click target: the card follows the pointer above everything while it is
// dragged (when the hand lock allows it), goes back when the drag ends, and opens its detail popup on a click on
// its face (locked or not; never on a card back, nor while a card is carried).
#include <functional>

#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class CardUiManager;
class CardDetailHelper;
using MatchCardDetailDialog = CardDetailHelper;  // the shared card detail popup

class CardClickHandler : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IPointerClickHandler {
public:
    bool dragable = false;
    bool clickable = true;
    CardUiManager* cardUiManager = nullptr;
    MatchCardDetailDialog* cardDetailDialog = nullptr;
    std::function<void()> onCardClick;

    // True from an accepted begin-drag to its end.
    bool IsDragging() const { return dragging; }
    // The card being carried anywhere, if any: no card opens its popup meanwhile.
    static const CardClickHandler* Carried() { return carried; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    Vec2 startPosLocal;
    Vec2 grabOffset;
    bool dragging = false;
    static inline const CardClickHandler* carried = nullptr;
};

}  // namespace arvolt
