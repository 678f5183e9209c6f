/*
 * Passes the scroll position both ways between the scroller and the stage module, with onEnable
 * marking the direction in progress.
 */
#include "story/ui/StageGroupManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "story/StageCardManager.h"

namespace arvolt {

StageGroupManager& StageGroupManager::Attach(ScrollRect& scroller, CanvasGroup* group) {
    auto& manager = scroller.gameObject().AddComponent<StageGroupManager>();
    manager.scrollRect = &scroller;
    manager.canvasGroup = group;
    scroller.onValueChanged.AddListener([&manager](Vec2 position) { manager.OnChange(position.x); });
    return manager;
}

void StageGroupManager::OnEnable() {
    Restore();
}

void StageGroupManager::Restore() {
    // Also covers an enable that comes before Attach has set scrollRect.
    if (!scrollRect || !StageCardManager::instance) return;
    onEnable = true;
    if (canvasGroup) canvasGroup->alpha = 0;
    // Stops leftover motion first, so it cannot carry the map away from the restored position.
    scrollRect->StopMovement();
    scrollRect->SetHorizontalNormalizedPosition(StageCardManager::instance->stageScroll);
    onEnable = false;
    if (canvasGroup) canvasGroup->alpha = 1;
}

void StageGroupManager::OnChange(float position) {
    if (onEnable || !StageCardManager::instance) return;
    StageCardManager::instance->stageScroll = position;
}

}  // namespace arvolt
