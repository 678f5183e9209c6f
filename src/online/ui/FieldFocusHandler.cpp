/*
 * Compares the event system's focus with this object on each update and starts or ends the edit
 * when that changes.
 */
#include "online/ui/FieldFocusHandler.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/InputField.h"

namespace arvolt {

void FieldFocusHandler::OnSubmit() {
    if (field && !field->isFocused()) field->ActivateInputField();
}

bool FieldFocusHandler::CanSubmit() const {
    return field && field->interactable;
}

void FieldFocusHandler::Update() {
    EngineContext* engine = EngineContext::Current();
    if (!field || !engine || !engine->events) return;
    GameObject* focused = engine->events->focused();
    const bool hasFocus = focused == &gameObject();
    // Acts only as focus arrives, so an edit that ended while focus stayed is left to OnSubmit.
    if (hasFocus && !hadFocus && !field->isFocused()) field->ActivateInputField();
    // The keys moved on to another control: the edit ends here.
    if (!hasFocus && hadFocus && focused && field->isFocused()) field->DeactivateInputField();
    // Stored last, because both tests above need the previous update's value.
    hadFocus = hasFocus;
}

}  // namespace arvolt
