/*
 * Moves a card's view with the pointer and puts it back afterwards. OnBeginDrag raises the flag
 * and tells the page, and OnDrag moves the view while the flag is up. Release, lost focus and
 * disabling all end in CancelDrag, whose flag makes a second call do nothing.
 */
#include "collection/ui/BagCardClickHandler.h"

#include "collection/BagManager.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasGroup.h"

namespace arvolt {

void BagCardClickHandler::Start() { startPosLocal = transform().anchoredPosition(); }

void BagCardClickHandler::OnEnable() {
    if (listening) return;
    // A window that loses the focus may never see the button go up: the drag is called off at once instead.
    focusListener = Application::onFocus.AddListener([this](bool focused) {
        if (!focused) CancelDrag();
    });
    listening = true;
}

void BagCardClickHandler::OnDisable() {
    CancelDrag();
    if (listening) Application::onFocus.RemoveListener(focusListener);
    listening = false;
}

void BagCardClickHandler::OnBeginDrag(PointerEventData& data) {
    if (!dragable || !slot || !slot->HasCard() || !page) return;
    dragging = true;
    data.liftWhileDragging = true;
    // Otherwise the card under the pointer would catch the raycasts meant for the place beneath
    // it.
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
    grabOffset = transform().WorldPosition() - data.pressPosition;
    page->BeginDrag(*slot);
    transform().SetWorldPosition(data.position + grabOffset);
}

void BagCardClickHandler::OnDrag(PointerEventData& data) {
    if (!dragging) return;
    transform().SetWorldPosition(data.position + grabOffset);
}

// The target's OnDrop has to come first: it takes the card only while IsDragging holds, and
// CancelDrag ends that.
void BagCardClickHandler::OnEndDrag(PointerEventData&) { CancelDrag(); }

void BagCardClickHandler::CancelDrag() {
    if (!dragging) return;
    dragging = false;
    transform().SetAnchoredPosition(startPosLocal);
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
    if (page && slot) page->EndDrag(*slot);
}

}  // namespace arvolt
