/*
 * Moves the card with the pointer and decides at the end of the drag whether it stays or glides
 * home. A drop target calls LandOn, which sets dropped; OnEndDrag reads that flag, so the drop has
 * to be delivered before the end of the drag.
 */
#include "app/gallery/GalleryCard.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "app/gallery/GalleryDropTarget.h"

namespace arvolt {

void GalleryCard::Start() { home = transform().anchoredPosition(); }

void GalleryCard::OnBeginDrag(PointerEventData& data) {
    data.liftWhileDragging = true;
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
    // Keeps the grabbed point under the pointer, so the card doesn't jump to it.
    grabOffset = transform().WorldPosition() - data.pressPosition;
    dropped = false;
    // A glide still running from the last drag would pull against the pointer.
    gameObject().KillTweens();
    Tween::Scale(gameObject(), {1.12f, 1.12f}, 0.2f).SetEase(Ease::Type::OUT_QUINT);
}

void GalleryCard::OnDrag(PointerEventData& data) { transform().SetWorldPosition(data.position + grabOffset); }

void GalleryCard::OnEndDrag(PointerEventData&) {
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
    Tween::Scale(gameObject(), {1, 1}, 0.25f).SetEase(Ease::Type::OUT_QUINT);
    if (dropped) return;
    if (landedOn) {
        landedOn->Release();
        landedOn = nullptr;
    }
    Tween::Move(gameObject(), home, 0.4f).SetEase(Ease::Type::OUT_BACK);
}

void GalleryCard::LandOn(GalleryDropTarget& target) {
    dropped = true;
    if (landedOn && landedOn != &target) landedOn->Release();
    landedOn = &target;
    Tween::MoveWorld(gameObject(), target.transform().WorldBounds().Center(), 0.3f).SetEase(Ease::Type::OUT_QUINT);
}

}  // namespace arvolt
