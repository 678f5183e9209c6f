#include "ui/DropdownAutoScroll.h"

#include <algorithm>

#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"

namespace arvolt {

float DropdownAutoScroll::ScrollPosition(int selected, int count) {
    if (count <= 1) return 1;  // nothing to scroll to; the division below would be by zero
    const float position = 1 - static_cast<float>(selected) / static_cast<float>(count - 1);
    return std::clamp(position, 0.0f, 1.0f);
}

void DropdownAutoScroll::Update() {
    const bool open = dropdown && dropdown->IsExpanded();
    if (open && !wasOpen && scrollRect)
        scrollRect->SetVerticalNormalizedPosition(
            ScrollPosition(dropdown->value(), static_cast<int>(dropdown->options.size())));
    wasOpen = open;
}

}  // namespace arvolt
