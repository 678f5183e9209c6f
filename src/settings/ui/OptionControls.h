#pragma once
// The options' controls in the game's look: a dropdown on a tab picture with its caption and arrow, a volume
// slider on the slider pictures with a step button on each side (so keys and small screens reach every value as
// well as a drag), and a check box. Each is placed on a layout area and returns the engine control it made.
#include <string>
#include <string_view>

#include "ui/Layout.h"

namespace arvolt {

class Button;
class Dropdown;
class GameObject;
class Slider;
class Toggle;

namespace options {

Dropdown& BuildDropdown(GameObject& parent, const std::string& name, const layout::Area& area);

struct SliderParts {
    Slider* slider = nullptr;
    Button* down = nullptr;  // one step towards minValue
    Button* up = nullptr;    // one step towards maxValue
};
// A slider from minValue to maxValue; each step button moves it by `step`.
SliderParts BuildSlider(GameObject& parent, const std::string& name, const layout::Area& area, float minValue,
                        float maxValue, float step);

// The check box at the left of the area, the label filling the rest; a press anywhere on the row flips it.
Toggle& BuildToggle(GameObject& parent, const std::string& name, const layout::Area& area, std::string_view key);

}  // namespace options
}  // namespace arvolt
