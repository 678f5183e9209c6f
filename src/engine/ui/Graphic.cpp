/*
 * Turns the local rectangle into a sprite placement: the local origin is mapped to the canvas and
 * the scaled rectangle laid out from it, with rotation kept apart.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace arvolt {

SpriteDraw Graphic::Placement() const {
    const RectTransform& t = transform();
    const Affine2& m = t.LocalToWorld();
    Vec2 origin = m.Apply({0, 0});
    Vec2 s = m.Scale();
    RectF r = t.LocalRect();
    SpriteDraw d;
    d.dst = {origin.x + r.x * s.x, origin.y + r.y * s.y, r.w * s.x, r.h * s.y};
    d.rotation = m.RotationDegrees();
    d.pivot = t.pivot();
    return d;
}

}  // namespace arvolt
