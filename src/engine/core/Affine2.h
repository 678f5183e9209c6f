#pragma once
// A 2D affine map (rotation, scale, translation) from an object's local space to canvas units.
#include <cmath>
#include <limits>
#include <numbers>

#include "base/Geometry.h"

namespace arvolt {

struct Affine2 {
    // x' = a*x + c*y + tx; y' = b*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o) applies o first.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Affine2 Inverse() const {
        float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) {
            // A collapsed object (scale 0) contains no point: NaN fails every comparison.
            float nan = std::numeric_limits<float>::quiet_NaN();
            return {0, 0, 0, 0, nan, nan};
        }
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // Translate * rotate (degrees, clockwise on the y-down canvas) * scale.
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s) {
        float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        float cs = degrees == 0 ? 1 : std::cos(rad);
        float sn = degrees == 0 ? 0 : std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Vec2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>; }
};

}  // namespace arvolt
