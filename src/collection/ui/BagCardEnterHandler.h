#pragma once
// Makes a bag-screen place a drop target: it lights green while a card that may go there hovers over it, and a drop
// there swaps the two cards in the profile (HandleCardSwitchingInBag) and redraws both places. A drop that the
// rules refuse changes nothing; the card goes back to its socket.
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class BagPageHandler;
class BagSlot;
class CardUiManager;

class BagCardEnterHandler : public Component, public IDropHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    bool dropable = true;
    BagSlot* slot = nullptr;
    BagPageHandler* page = nullptr;

    void OnDrop(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    // The profile change of a card dropped here; false when the rules refuse it.
    bool HandleCardSwitchingInBag(BagSlot& dropped);
};

}  // namespace arvolt
