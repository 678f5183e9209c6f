#pragma once
// The four animation-speed tabs (none, slow, normal, fast) bound to the fight settings module: a press sets the
// speed, and the bar follows the stored speed whenever it shows. The match's settings and the main menu's options
// both show them, so both build them here.
#include <array>
#include <string>

#include "ui/Layout.h"

namespace arvolt {

class GameObject;
class TabBar;

class AnimationSpeedTabs {
public:
    // In the order of the fight settings' tab indices.
    static constexpr std::array<const char*, 4> SPEED_TAB_KEYS = {"option_animation_none", "option_animation_slow",
                                                                  "option_animation_normal", "option_animation_fast"};

    // The tab bar on the area, in the theme's tab look, following the fight settings' current speed.
    static TabBar& Build(GameObject& parent, const std::string& name, const layout::Area& area);
    // What a press on tab index does: the speed is set and stored (out of range: nothing), and the bar shows it.
    static void SetAnimationSpeed(TabBar& bar, int index);
    // The tab index of the stored speed, -1 without the fight settings module.
    static int CurrentIndex();
};

}  // namespace arvolt
