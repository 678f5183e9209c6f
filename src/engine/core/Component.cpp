/*
 * Turns a change of the enabled flag into OnEnable or OnDisable, raised only while the object is
 * active in the hierarchy and Awake has been called.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace arvolt {

RectTransform& Component::transform() const { return owner->transform; }

bool Component::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (!owner || !owner->activeInHierarchy() || !awoken || destroyed) return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

}  // namespace arvolt
