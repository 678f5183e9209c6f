/*
 * Plain aggregates with constexpr arithmetic that return new values and leave their operands
 * unchanged. Equality compares the floats exactly, with no tolerance, and nothing here clamps a
 * result to a range.
 */
#pragma once
// Small value types shared by the whole engine: points and sizes in canvas units, rectangles, colours.
#include <algorithm>
#include <cmath>

namespace arvolt {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Canvas rectangles: x, y is the top-left corner, y grows downwards.
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    // The left and top edges belong to the rectangle, the right and bottom ones do not: with x = 0
    // and w = 10, 0 is inside and 10 is outside. Rectangles that share an edge therefore never
    // both claim a point on it, and one of zero width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const RectF&) const = default;
};

// Colour with components in 0..1, not premultiplied.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1) {
        // Reads 0xRRGGBB and ignores higher bits, so alpha comes only from the parameter: 0xFF8000
        // gives r = 1, g = 128 / 255, b = 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// A t outside 0..1 extrapolates, so components can leave their range.
inline Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace arvolt
