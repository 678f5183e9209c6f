#include "ui/EntryCulling.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace arvolt {

void EntryCulling::Cull() {
    if (!viewport || !content) return;
    const RectF view = viewport->transform.WorldBounds();
    const float reach = view.h * margin;
    for (const auto& child : content->Children()) {
        if (child->IsDestroyed()) continue;
        const RectF bounds = child->transform.WorldBounds();
        const bool near = bounds.y + bounds.h >= view.y - reach && bounds.y <= view.y + view.h + reach;
        CanvasGroup* group = child->GetComponent<CanvasGroup>();
        if (!group) {
            if (near) continue;
            group = &child->AddComponent<CanvasGroup>();
        }
        group->alpha = near ? 1.0f : 0.0f;
    }
}

}  // namespace arvolt
