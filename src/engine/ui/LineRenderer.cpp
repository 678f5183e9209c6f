/*
 * Maps the points to the canvas and draws them as one line, its width scaled by the mean of both
 * axes: scale (1, 3) doubles it.
 */
#include "engine/ui/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace arvolt {

void LineRenderer::Draw(Renderer& renderer, float groupAlpha) {
    if (points.size() < 2) return;
    const Affine2& m = transform().LocalToWorld();
    std::vector<Vec2> world;
    world.reserve(points.size() + 1);
    for (Vec2 p : points) world.push_back(m.Apply(p));
    if (loop) world.push_back(world.front());
    Vec2 s = m.Scale();
    renderer.DrawLine(world, width * (s.x + s.y) / 2, EffectiveColor(groupAlpha));
}

}  // namespace arvolt
