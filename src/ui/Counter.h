#pragma once
// A number beside its icon (a money balance, a count of cards): the icon at the left of the area, the number
// filling the rest, in the theme's counter style unless given another.
#include <string>

#include "engine/core/Component.h"
#include "ui/Layout.h"

namespace arvolt {

class GameObject;
class Image;
class Text;
struct TextStyle;

class Counter : public Component {
public:
    Image* icon = nullptr;
    Text* valueText = nullptr;
    int value = 0;

    static Counter& Build(GameObject& parent, const std::string& name, const layout::Area& area,
                          const TextStyle& style, const std::string& iconSprite);
    void SetValue(int newValue);
};

}  // namespace arvolt
