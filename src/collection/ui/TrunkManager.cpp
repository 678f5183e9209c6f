/*
 * Steps the ScrollRect's normalized position and derives both buttons from it, keeping no position
 * of its own.
 */
#include "collection/ui/TrunkManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace arvolt {

void TrunkManager::MoveUp() {
    if (!scrollRect) return;
    // Ends any movement still under way before the new position is set.
    scrollRect->StopMovement();
    // From 0.95 a step gives 1, not 1.05.
    scrollRect->SetVerticalNormalizedPosition(std::min(1.0f, scrollRect->verticalNormalizedPosition() + STEP));
    HandleButtons();
}

void TrunkManager::MoveDown() {
    if (!scrollRect) return;
    scrollRect->StopMovement();
    scrollRect->SetVerticalNormalizedPosition(std::max(0.0f, scrollRect->verticalNormalizedPosition() - STEP));
    HandleButtons();
}

void TrunkManager::HandleButtons() {
    if (!scrollRect) return;
    const float position = scrollRect->verticalNormalizedPosition();
    const bool canGoDown = position > EDGE;
    const bool canGoUp = position < 1 - EDGE;
    // Runs every frame, so SetActive is called only when the state changes.
    if (downButton && downButton->activeSelf() != canGoDown) downButton->SetActive(canGoDown);
    if (upButton && upButton->activeSelf() != canGoUp) upButton->SetActive(canGoUp);
}

}  // namespace arvolt
