/*
 * Advances a wrapping phase each frame and turns it into a cosine pulse that scales the glow's
 * alpha, then draws either one enlarged sprite or a stack of growing tinted rectangles.
 */
#include "engine/ui/SpriteGlow.h"

#include <cmath>
#include <numbers>

#include "engine/task/Time.h"

namespace arvolt {

void SpriteGlow::Update() { phase = std::fmod(phase + Time::deltaTime * pulsesPerSecond, 1.0); }

// Phase 0 gives minAlpha and 0.5 gives maxAlpha; wrapping at 1 is seamless because the cosine has
// the same value there.
float SpriteGlow::Intensity() const {
    float wave = 0.5f - 0.5f * std::cos(static_cast<float>(phase) * 2 * std::numbers::pi_v<float>);
    return minAlpha + (maxAlpha - minAlpha) * wave;
}

void SpriteGlow::Draw(Renderer& renderer, float groupAlpha) {
    SpriteDraw base = Placement();
    Color c = EffectiveColor(groupAlpha);
    c.a *= Intensity();
    if (c.a <= 0) return;
    if (!sprite.empty()) {
        SpriteDraw d = base;
        d.sprite = sprite;
        d.dst = {base.dst.x - spread, base.dst.y - spread, base.dst.w + 2 * spread, base.dst.h + 2 * spread};
        d.tint = c;
        renderer.DrawSprite(d);
        return;
    }
    // Outer layers first, each fainter; together they fade out towards the edge.
    int n = layers < 1 ? 1 : layers;
    // With spread 40 and 8 layers, growth runs from 40 down to 5, each layer at a fifth of the
    // alpha.
    for (int i = n; i >= 1; --i) {
        float grow = spread * static_cast<float>(i) / static_cast<float>(n);
        SpriteDraw d = base;
        d.dst = {base.dst.x - grow, base.dst.y - grow, base.dst.w + 2 * grow, base.dst.h + 2 * grow};
        d.tint = c.WithAlpha(c.a * 1.6f / static_cast<float>(n));
        renderer.DrawSprite(d);
    }
}

}  // namespace arvolt
