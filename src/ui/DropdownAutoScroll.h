#pragma once
// Scrolls a dropdown's option list to the selected option when the list opens: the first option at the top, the
// last at the bottom, the others in proportion between. A list of a single option stays at the top.
#include "engine/core/Component.h"

namespace arvolt {

class Dropdown;
class ScrollRect;

class DropdownAutoScroll : public Component {
public:
    ScrollRect* scrollRect = nullptr;  // the scroller of the open option list
    Dropdown* dropdown = nullptr;

    // The vertical scroll position (1 = top) that shows option `selected` of `count`.
    static float ScrollPosition(int selected, int count);

protected:
    void Update() override;

private:
    bool wasOpen = false;
};

}  // namespace arvolt
