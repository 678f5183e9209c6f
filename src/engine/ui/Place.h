#pragma once
// Builds screens in code: a child placed by its top-left corner relative to its parent's top-left corner.
#include <string>

#include "engine/core/GameObject.h"

namespace arvolt {

inline GameObject& Place(GameObject& parent, const std::string& name, RectF rect) {
    GameObject& object = parent.CreateChild(name);
    object.transform.SetAnchors({0, 0}, {0, 0});
    object.transform.SetPivot({0, 0});
    object.transform.SetSize({rect.w, rect.h});
    object.transform.SetAnchoredPosition({rect.x, rect.y});
    return object;
}

}  // namespace arvolt
