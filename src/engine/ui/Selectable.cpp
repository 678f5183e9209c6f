/*
 * Picks one tint for the target graphic: disabled wins over pressed, and pressed over hovered.
 * Each Update applies it again, so a change to interactable or a CanvasGroup shows without a
 * notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace arvolt {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(gameObject()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    // Cleared so the control does not come back looking hovered or pressed.
    hovered = false;
    pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    if (!IsInteractable())
        targetGraphic->stateTint = disabledColor;
    else if (pressed)
        targetGraphic->stateTint = pressedColor;
    else if (hovered)
        targetGraphic->stateTint = highlightedColor;
    else
        targetGraphic->stateTint = normalColor;
}

}  // namespace arvolt
