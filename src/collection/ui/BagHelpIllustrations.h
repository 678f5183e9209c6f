#pragma once
// The bag help's pictures, one per page of the help dialog's bag set: the swap (page 1, left to the bag page that
// shows it), selling and upgrading (page 2) and filtering and sorting (page 3).
#include <vector>

namespace arvolt {

class GameObject;

class BagHelpIllustrations {
public:
    // The pages' pictures on the help's illustration area, hidden; the first entry stays empty.
    static std::vector<GameObject*> BuildBagPages(GameObject& area);
};

}  // namespace arvolt
