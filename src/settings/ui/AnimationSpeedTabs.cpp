#include "settings/ui/AnimationSpeedTabs.h"

#include "fight/FightSettings.h"
#include "ui/TabBar.h"
#include "ui/Theme.h"

namespace arvolt {

TabBar& AnimationSpeedTabs::Build(GameObject& parent, const std::string& name, const layout::Area& area) {
    const Theme& theme = Theme::Standard();
    TabBar& bar = TabBar::Build(parent, name, area, theme.tab, SPEED_TAB_KEYS, theme.smallGap);
    bar.onSelect.AddListener([&bar](int index) { SetAnimationSpeed(bar, index); });
    // A speed changed in the other dialog (or by a development switch) shows as soon as this bar does.
    bar.current = [] { return CurrentIndex(); };
    bar.Show(CurrentIndex());
    return bar;
}

void AnimationSpeedTabs::SetAnimationSpeed(TabBar& bar, int index) {
    if (index < 0 || index >= static_cast<int>(SPEED_TAB_KEYS.size())) {
        return;
    }
    if (FightSettings::instance) {
        FightSettings::instance->SetAnimationTime(index);
    }
    bar.Show(index);
}

int AnimationSpeedTabs::CurrentIndex() {
    return FightSettings::instance ? static_cast<int>(FightSettings::instance->currentAnimationSpeed) : -1;
}

}  // namespace arvolt
