#include "collection/ui/BagCardEnterHandler.h"

#include "base/Log.h"
#include "collection/BagManager.h"
#include "collection/ui/BagCardClickHandler.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "engine/core/GameObject.h"

namespace arvolt {

namespace {

// The place whose card this pointer carries, if it carries one.
BagSlot* Carried(const PointerEventData& data) {
    if (!data.pointerDrag) return nullptr;
    auto* source = data.pointerDrag->GetComponent<BagCardClickHandler>();
    return source && source->IsDragging() ? source->slot : nullptr;
}

}  // namespace

void BagCardEnterHandler::OnDrop(PointerEventData& data) {
    if (!dropable || !slot) return;
    BagSlot* dropped = Carried(data);
    if (!dropped) return;  // the drag was called off, or it was no bag card
    if (dropped == slot) {
        Debug::Log("deckCardManager is null");
        return;
    }
    HandleCardSwitchingInBag(*dropped);
}

bool BagCardEnterHandler::HandleCardSwitchingInBag(BagSlot& dropped) {
    return page && slot && page->Drop(*slot, dropped);
}

void BagCardEnterHandler::OnPointerEnter(PointerEventData& data) {
    if (page && slot && Carried(data)) page->Hover(*slot, true);
}

void BagCardEnterHandler::OnPointerExit(PointerEventData&) {
    if (page && slot) page->Hover(*slot, false);
}

}  // namespace arvolt
