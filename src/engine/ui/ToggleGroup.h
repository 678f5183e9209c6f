#pragma once
// Makes its toggles exclusive: switching one on switches the others off; without allowSwitchOff the one that is on
// cannot be switched off by a click.
#include <vector>

#include "engine/core/Component.h"

namespace arvolt {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

    ToggleGroup() = default;
    ~ToggleGroup() override;

private:
    std::vector<Toggle*> toggles;
};

}  // namespace arvolt
