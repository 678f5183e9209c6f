/*
 * Builds one sprite placement in steps: tint, slicing, aspect fit, then the fill cut, which works
 * on the rectangle left by the aspect fit. A fully transparent tint or an empty fill draws
 * nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace arvolt {

void Image::Draw(Renderer& renderer, float groupAlpha) {
    SpriteDraw d = Placement();
    d.sprite = sprite;
    d.tint = EffectiveColor(groupAlpha);
    d.flipX = flipX;
    if (d.tint.a <= 0) return;
    if (type == Type::SLICED) d.sliceBorder = sliceBorder;
    if (preserveAspect && !sprite.empty()) {
        Vec2 size = renderer.SpriteSize(sprite);
        if (size.x > 0 && size.y > 0) {
            float scale = std::min(d.dst.w / size.x, d.dst.h / size.y);
            float w = size.x * scale, h = size.y * scale;
            // The pivot shares out the spare room: a 100x50 picture in a 200x200 rectangle is
            // drawn 200x100, and with pivot y 0.5 it moves down by 50.
            d.dst = {d.dst.x + (d.dst.w - w) * d.pivot.x, d.dst.y + (d.dst.h - h) * d.pivot.y, w, h};
        }
    }
    if (type == Type::FILLED) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        // The rotation pivot must stay on the same canvas point while the drawn part shrinks.
        if (fillMethod == FillMethod::HORIZONTAL) {
            float cut = d.dst.w * (1 - f);
            float pivotX = d.pivot.x * d.dst.w;
            if (fillFromEnd) {
                d.dst.x += cut;
                pivotX -= cut;
                d.uv = {1 - f, 0, f, 1};
            } else {
                d.uv = {0, 0, f, 1};
            }
            d.dst.w -= cut;
            // Width 200, pivot 0.5 and fill 0.25 from the end: cut is 150, the pivot offset goes
            // from 100 to -50, and the new pivot is -50 / 50 = -1.
            d.pivot.x = pivotX / d.dst.w;
        } else {
            float cut = d.dst.h * (1 - f);
            float pivotY = d.pivot.y * d.dst.h;
            if (fillFromEnd) {
                d.dst.y += cut;
                pivotY -= cut;
                d.uv = {0, 1 - f, 1, f};
            } else {
                d.uv = {0, 0, 1, f};
            }
            d.dst.h -= cut;
            d.pivot.y = pivotY / d.dst.h;
        }
    }
    renderer.DrawSprite(d);
}

void Image::SetNativeSize(Renderer& renderer) {
    if (!sprite.empty()) transform().SetSize(renderer.SpriteSize(sprite));
}

}  // namespace arvolt
