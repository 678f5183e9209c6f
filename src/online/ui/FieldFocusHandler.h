#pragma once
// Lets the keyboard reach a text field: Tab stops at it like at a button and starts the edit there, Enter on it
// starts the edit again after Enter ended it, and Tab onwards ends the edit, so a form is filled without a pointer.
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class InputField;

class FieldFocusHandler : public Component, public ISubmitHandler {
public:
    InputField* field = nullptr;

    void OnSubmit() override;
    bool CanSubmit() const override;

protected:
    void Update() override;

private:
    bool hadFocus = false;
};

}  // namespace arvolt
