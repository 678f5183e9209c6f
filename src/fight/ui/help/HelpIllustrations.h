#pragma once
// The six looping illustrations of the fight help pages, built on a page's illustration area.
#include <vector>

namespace arvolt {

class GameObject;

class HelpIllustrations {
public:
    // One object per fight page, all hidden; the help dialog shows the current page's.
    static std::vector<GameObject*> BuildFightPages(GameObject& area);
};

}  // namespace arvolt
