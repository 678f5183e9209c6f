/*
 * Builds a small count marker on a corner of another object and ties its visibility to the number,
 * so callers only need SetCount.
 */
#include "ui/Badge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

Badge& Badge::Build(GameObject& target, const std::string& name) {
    const Theme& theme = Theme::Standard();
    const float size = theme.badgeSize;
    // Anchored at the top right corner, then moved half its size right and up, which puts its
    // centre on the corner: a size of 40 moves it by 20 each way.
    GameObject& o = layout::Child(target, name, layout::Full().At({1, 0}, {size, size}, {size / 2, -size / 2}));
    o.AddComponent<LayoutOptOut>("a badge sits on its target's corner");
    widgets::Sliced(o, theme.badge).raycastTarget = false;
    auto& badge = o.AddComponent<Badge>();
    TextStyle style = theme.counter;
    style.size = size * 0.6f;
    style.color = Color::White();
    style.bold = true;
    style.bestFit = true;
    style.minSize = 12;
    badge.countText = &widgets::Caption(o, "Count", layout::Full().Inset(4), style);
    badge.SetCount(0);
    return badge;
}

void Badge::SetCount(int value) {
    count = value;
    countText->text = std::to_string(value);
    gameObject().SetActive(value != 0);
}

}  // namespace arvolt
