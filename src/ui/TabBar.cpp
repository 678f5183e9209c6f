/*
 * Builds a row of buttons and swaps their pictures to mark one as selected. Presses go through
 * Select, which redraws and then raises onSelect; Update polls current and redraws through Show
 * alone. The selected index is the state both paths share.
 */
#include "ui/TabBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

TabBar& TabBar::Build(GameObject& parent, const std::string& name, const layout::Area& area, const TabStyle& style,
                      std::span<const char* const> keys, float gap) {
    GameObject& row = layout::Child(parent, name, area);
    auto& bar = row.AddComponent<TabBar>();
    // Kept by address for Show, so the style must outlive the bar.
    bar.style = &style;
    const ButtonStyle look{.picture = style.normal, .caption = style.caption};
    const std::vector<layout::Area> cells = layout::Columns(layout::Full(), static_cast<int>(keys.size()), gap);
    for (size_t i = 0; i < keys.size(); ++i) {
        Button& tab = widgets::TextButton(row, "Tab " + std::to_string(i), cells[i], look, keys[i]);
        const int index = static_cast<int>(i);
        tab.onClick.AddListener([&bar, index] { bar.Select(index); });
        bar.tabs.push_back(&tab);
        bar.tabImages.push_back(tab.gameObject().GetComponent<Image>());
    }
    return bar;
}

void TabBar::Show(int index) {
    // With three tabs, index 3 or -1 gives -1, so no tab looks selected and Select raises nothing.
    selected = index >= 0 && index < static_cast<int>(tabs.size()) ? index : -1;
    for (size_t i = 0; i < tabImages.size(); ++i) {
        const SlicedPicture& picture = static_cast<int>(i) == selected ? style->selected : style->normal;
        tabImages[i]->sprite = picture.sprite;
        tabImages[i]->sliceBorder = picture.sliceBorder;
    }
}

void TabBar::Select(int index) {
    Show(index);
    if (selected >= 0) onSelect.Invoke(selected);
}

void TabBar::Update() {
    if (current) {
        // Show, not Select: following the page must not raise onSelect as if the player had
        // pressed.
        if (const int index = current(); index != selected) Show(index);
    }
}

}  // namespace arvolt
