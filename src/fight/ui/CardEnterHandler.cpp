/*
 * Turns pointer events on a board field into a highlight or a placement. Both start from the
 * dragged object and go on only if its click handler accepted the drag; a drop then passes that
 * card's view to the fight manager together with the field's own.
 */
#include "fight/ui/CardEnterHandler.h"

#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "fight/ui/CardClickHandler.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/FightManager.h"

namespace arvolt {

namespace {

CardClickHandler* DraggedCard(const PointerEventData& data) {
    if (!data.pointerDrag) return nullptr;
    auto* source = data.pointerDrag->GetComponent<CardClickHandler>();
    return source && source->IsDragging() ? source : nullptr;
}

}  // namespace

bool CardEnterHandler::IsEmpty() const {
    const Card* card = cardUiManager ? cardUiManager->GetCard() : nullptr;
    // A card object without an owner still counts as an empty field, so having a card set is not
    // enough to block a placement.
    return !card || card->playerCard == Card::Owner::NONE_CARD;
}

void CardEnterHandler::OnDrop(PointerEventData& data) {
    if (!dropable) return;
    CardClickHandler* source = DraggedCard(data);
    if (!source) return;  // a locked card was pulled: nothing was dragged
    CardUiManager* dropped = source->cardUiManager;
    if (dropped && dropped != cardUiManager) {
        OnCardPlaced(*dropped);
    } else {
        Debug::Log("deckCardManager is null");
    }
    // A board field accepts one drop only.
    if (cardClickListener) cardClickListener->dragable = false;
    // This also ends the green highlight, which needs the same flag.
    dropable = false;
}

void CardEnterHandler::OnCardPlaced(CardUiManager& dropedCardUiManager) {
    // An occupied field refuses the card here, before the fight manager hears of it.
    if (!IsEmpty()) return;
    if (!fightManager) {
        Debug::Log("FightManger instance is not set up");
        return;
    }
    fightManager->HandleCardPlacedOnField(dropedCardUiManager, *cardUiManager, false);
}

void CardEnterHandler::OnPointerEnter(PointerEventData& data) {
    if (!DraggedCard(data) || staticCard || !cardUiManager) return;
    if (dropable && IsEmpty()) cardUiManager->ShowHighlight(GREEN_BACKGROUND);
}

void CardEnterHandler::OnPointerExit(PointerEventData&) {
    // The drag is not checked here, so an empty field gets its normal background back even if the
    // drag has already ended. An occupied one keeps its look.
    if (staticCard || !cardUiManager || !IsEmpty()) return;
    cardUiManager->ChangeBackground();
}

}  // namespace arvolt
