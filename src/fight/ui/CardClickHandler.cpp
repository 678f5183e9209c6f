/*
 * A drag passes through begin, move and end on one card. The member flag marks a drag this card
 * accepted, while the static pointer is shared by all cards and blocks their clicks meanwhile.
 * Every accepted drag ends at the position recorded in Start, wherever the card was released.
 */
#include "fight/ui/CardClickHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/MatchCardDetailDialog.h"

namespace arvolt {

void CardClickHandler::Start() { startPosLocal = transform().anchoredPosition(); }

void CardClickHandler::OnBeginDrag(PointerEventData& data) {
    // A locked card stays where it is: the drag is ignored to its end.
    if (!dragable) return;
    dragging = true;
    carried = this;
    data.liftWhileDragging = true;
    // With raycasts left on, the card under the pointer would cover the field that should receive
    // the drop.
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
    // Keeps the grabbed point under the pointer: a card at 100 pressed at 110 gives -10, so a
    // pointer at 200 puts it at 190.
    grabOffset = transform().WorldPosition() - data.pressPosition;
    if (cardUiManager) cardUiManager->HandleOnDragBegin();
}

void CardClickHandler::OnDrag(PointerEventData& data) {
    if (!dragging) return;
    if (!dragable) {
        // A lock set during the drag sends the card back at once; later drag events then find no
        // drag and do nothing.
        OnEndDrag(data);
        return;
    }
    transform().SetWorldPosition(data.position + grabOffset);
}

void CardClickHandler::OnEndDrag(PointerEventData&) {
    if (!dragging) return;
    dragging = false;
    if (carried == this) carried = nullptr;
    transform().SetAnchoredPosition(startPosLocal);
    if (cardUiManager) cardUiManager->HandleOnDragEnd();
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
}

void CardClickHandler::OnDisable() {
    if (carried == this) carried = nullptr;
}

void CardClickHandler::OnPointerClick(PointerEventData&) {
    if (!clickable || carried) return;
    const Card* card = cardUiManager ? cardUiManager->GetCard() : nullptr;
    // Only a face the player can see opens: an opponent's hidden hand card shows its back.
    if (cardDetailDialog && card && !card->isWall && cardUiManager->IsCardSet() &&
        cardUiManager->IsCardNotEnemyHandCard()) {
        cardDetailDialog->Show(*cardUiManager);
    } else if (onCardClick) {
        onCardClick();
    }
}

}  // namespace arvolt
