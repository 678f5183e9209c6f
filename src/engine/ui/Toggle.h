#pragma once
// An on/off control: a click flips it (within its ToggleGroup's rules), the check graphic shows when it is on.
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace arvolt {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Graphic* graphic = nullptr;  // the check mark
    CallbackList<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return toggleGroup; }

    void OnPointerClick(PointerEventData&) override;
    // Enter on the focused toggle does what a click does.
    void OnSubmit() override {
        PointerEventData none;
        OnPointerClick(none);
    }
    bool CanSubmit() const override { return IsInteractable(); }
    ~Toggle() override { SetGroup(nullptr); }

protected:
    void Awake() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowState();

    bool on = false;
    ToggleGroup* toggleGroup = nullptr;
};

}  // namespace arvolt
