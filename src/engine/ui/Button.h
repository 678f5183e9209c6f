#pragma once
// A pressable control: a click, or Enter while it has the focus, raises onClick while interactable.
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace arvolt {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    CallbackList<> onClick;

    void OnPointerClick(PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }
    bool CanSubmit() const override { return IsInteractable(); }
    // What a click does, for code that presses the button itself.
    void Press() {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace arvolt
