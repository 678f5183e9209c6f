#pragma once
// The bag help's pictures, one per page of the help dialog's bag set: the swap (page 1), selling and upgrading
// (page 2) and filtering and sorting (page 3).
#include <vector>

namespace arvolt {

class GameObject;

class BagHelpIllustrations {
public:
    // The pages' pictures on the help's illustration area, hidden.
    static std::vector<GameObject*> BuildBagPages(GameObject& area);
};

}  // namespace arvolt
