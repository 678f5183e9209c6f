/*
 * Both queries climb from the object to the root, so a group on the object itself counts too, and
 * disabled groups are passed over.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace arvolt {

bool CanvasGroup::IsInteractable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* group = static_cast<CanvasGroup*>(o->RoleComponent(Role::CANVAS_GROUP));
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

float CanvasGroup::InheritedAlpha(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* group = static_cast<CanvasGroup*>(o->RoleComponent(Role::CANVAS_GROUP));
        // Groups of 0.5 and 0.8 give 0.4; without any group the result stays 1.
        if (group && group->enabled()) alpha *= group->alpha;
    }
    return alpha;
}

}  // namespace arvolt
