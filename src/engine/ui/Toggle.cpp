/*
 * Switches a check mark on and off and keeps grouped toggles exclusive. Clicks and setters meet in
 * Toggle::Set, which tells the group when a toggle comes on; the group then switches the others
 * off through their own SetIsOn, so their listeners run before those of the new one.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace arvolt {

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (toggleGroup == group) return;
    if (toggleGroup) toggleGroup->Unregister(*this);
    toggleGroup = group;
    if (toggleGroup) {
        toggleGroup->Register(*this);
        // A toggle that joins while on wins over the one already on.
        if (on) toggleGroup->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (on && toggleGroup && !toggleGroup->allowSwitchOff) return;
    SetIsOn(!on);
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    // The state changes before the group is told, so ActiveToggle and listeners of the other
    // toggles already see this one as on.
    on = value;
    if (on && toggleGroup) toggleGroup->NotifyToggleOn(*this);
    ShowState();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
    if (graphic) graphic->SetEnabled(on);
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Iterates over a copy, because a listener called by SetIsOn may register or unregister
    // toggles and so invalidate iterators.
    for (Toggle* t : std::vector<Toggle*>(toggles))
        if (t != &toggle) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : std::vector<Toggle*>(toggles)) t->SetIsOn(false);
}

ToggleGroup::~ToggleGroup() {
    // Clears the pointers directly, so a toggle that outlives the group does not call Unregister
    // on it from its destructor.
    for (Toggle* t : std::vector<Toggle*>(toggles)) t->toggleGroup = nullptr;
    toggles.clear();
}

}  // namespace arvolt
