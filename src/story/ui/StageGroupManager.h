#pragma once
// The story map's horizontal scroller: whenever the map is shown it goes back to where the player left it this
// run (the stage module's stageScroll), hidden while it moves there so the jump is never seen, and every move the
// player makes is remembered there.
#include "engine/core/Component.h"

namespace arvolt {

class CanvasGroup;
class ScrollRect;

class StageGroupManager : public Component {
public:
    ScrollRect* scrollRect = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    bool onEnable = false;  // true only while the position is restored, so the move is not stored as the player's

    // Puts the manager on the scroller's object and listens to its moves.
    static StageGroupManager& Attach(ScrollRect& scroller, CanvasGroup* group);
    // Moves the scroller to the remembered position.
    void Restore();
    // The scroller's value-changed action.
    void OnChange(float position);

protected:
    void OnEnable() override;
};

}  // namespace arvolt
