#pragma once
// A row of tabs of which one is selected: the selected tab shows the theme's selected picture. A press selects a
// tab and raises onSelect; with `current` set the bar follows it every frame, so a page switched elsewhere (a
// module's current page, read once it is ready) shows as well. The page tabs of the paged lists are tab bars whose
// onSelect runs their ListButton, which sets the module's page.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
struct TabStyle;

class TabBar : public Component {
public:
    std::vector<Button*> tabs;
    std::vector<Image*> tabImages;
    int selected = -1;
    const TabStyle* style = nullptr;
    CallbackList<int> onSelect;
    std::function<int()> current;  // optional: the index the bar follows; -1 selects none

    // One tab per key, side by side in the area with the gap.
    static TabBar& Build(GameObject& parent, const std::string& name, const layout::Area& area, const TabStyle& style,
                         std::span<const char* const> keys, float gap);
    // Shows tab index as selected (out of range: none), without raising onSelect.
    void Show(int index);
    // What a press on tab index does.
    void Select(int index);

protected:
    void Update() override;
};

}  // namespace arvolt
