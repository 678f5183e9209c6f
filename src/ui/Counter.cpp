/*
 * Lays out an icon with a number beside it and keeps the stored value and the shown text in step,
 * provided that changes go through SetValue.
 */
#include "ui/Counter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

Counter& Counter::Build(GameObject& parent, const std::string& name, const layout::Area& area, const TextStyle& style,
                        const std::string& iconSprite) {
    const Theme& theme = Theme::Standard();
    GameObject& o = layout::Child(parent, name, area);
    auto& counter = o.AddComponent<Counter>();
    const auto parts = layout::Columns(layout::Full(), {theme.iconSize, layout::Fill}, theme.smallGap);
    counter.icon = &widgets::Picture(o, "Icon", parts[0].Centred({theme.iconSize, theme.iconSize}), iconSprite);
    // The caption starts as "0" to match the initial value, so the counter reads correctly before
    // the first SetValue.
    counter.valueText = &widgets::Caption(o, "Value", parts[1], style, "0");
    return counter;
}

void Counter::SetValue(int newValue) {
    value = newValue;
    valueText->text = std::to_string(newValue);
}

}  // namespace arvolt
