#pragma once
// Clips the drawing and the hit tests of its object's subtree to the object's rectangle (a ScrollRect viewport).
#include "engine/core/Component.h"

namespace arvolt {

class RectMask : public Component {
public:
    Role role() const override { return Role::CLIP; }
};

}  // namespace arvolt
