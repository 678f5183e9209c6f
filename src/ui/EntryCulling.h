#pragma once
// Leaves out of the drawing the entries of a scrolling list that lie well outside its viewport, so a list of a
// few hundred entries draws only the handful in view. An entry is hidden through a CanvasGroup at alpha 0 rather
// than deactivated, because the list stands only its active entries one under another.
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;

class EntryCulling : public Component {
public:
    GameObject* viewport = nullptr;  // what clips the entries
    GameObject* content = nullptr;   // the entries are its children
    // Entries this far (in viewport heights) above or below the viewport still draw, so an entry that scrolls in
    // during a frame is already drawn.
    float margin = 0.5f;

    void Cull();

protected:
    // Added after the list and its scroll rect, so it runs once both have placed the entries for the frame.
    void Update() override { Cull(); }
};

}  // namespace arvolt
