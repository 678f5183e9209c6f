#pragma once
// The scroll buttons of a vertically scrolling card list (positions from 0 at the bottom to 1 at the top): the down
// button shows while the list can go further down, the up button while it can go further up, and a press moves the
// list a tenth of the way, no further than its ends. The buttons follow the position every frame, so a drag or the
// wheel moves them too; a list at its bottom can always be scrolled up again.
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;
class ScrollRect;

class TrunkManager : public Component {
public:
    static constexpr float STEP = 0.1f;
    static constexpr float EDGE = 0.001f;  // closer to an end than this counts as at it

    ScrollRect* scrollRect = nullptr;
    GameObject* upButton = nullptr;
    GameObject* downButton = nullptr;

    void MoveUp();
    void MoveDown();
    void HandleButtons();

protected:
    void Start() override { HandleButtons(); }
    void Update() override { HandleButtons(); }
};

}  // namespace arvolt
