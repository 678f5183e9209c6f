/*
 * Takes a dropped GalleryCard, tells it to land here and shows the result in colour, text and a
 * short punch.
 */
#include "app/gallery/GalleryDropTarget.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "app/gallery/GalleryCard.h"

namespace arvolt {

void GalleryDropTarget::OnDrop(PointerEventData& data) {
    GalleryCard* card = data.pointerDrag ? data.pointerDrag->GetComponent<GalleryCard>() : nullptr;
    if (!card) return;
    ++landings;
    card->LandOn(*this);
    // The pointer is still inside the field at the drop, so the hover colour is cleared here
    // without waiting for an exit.
    if (field) field->color = IDLE;
    if (label) label->text = landedText;
    Tween::PunchScale(gameObject(), {0.15f, 0.15f}, 0.5f);
}

void GalleryDropTarget::OnPointerEnter(PointerEventData& data) {
    if (field && data.dragging) field->color = HOVER;
}

void GalleryDropTarget::OnPointerExit(PointerEventData&) {
    if (field) field->color = IDLE;
}

void GalleryDropTarget::Release() {
    if (label) label->text = "";
}

}  // namespace arvolt
