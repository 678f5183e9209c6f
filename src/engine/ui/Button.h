#pragma once
// A pressable control: a click while interactable raises onClick.
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace arvolt {

class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList<> onClick;

    void OnPointerClick(PointerEventData&) override { Press(); }
    // What a click does, for code that presses the button itself.
    void Press() {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace arvolt
