#pragma once
// Places a screen's parts without literal rectangles: an Area is a box inside a parent given by the parent's
// fractions and fixed offsets, exactly the RectTransform's anchors and offsets, so whatever is placed by it
// follows the parent when the parent (or the window) changes size. Areas are cut from the parent's Full area by
// insets, rows, columns, grids and centred stacks with gaps, then given to an object with Apply or Child.
#include <initializer_list>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace arvolt {

class GameObject;
class RectTransform;

namespace layout {

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Insets All(float v) { return {v, v, v, v}; }
    static constexpr Insets Symmetric(float horizontal, float vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    constexpr Insets operator-() const { return {-left, -top, -right, -bottom}; }
};

// A size in Rows and Columns that takes a share of what the fixed sizes and gaps leave: Fill is one share,
// Share(2) two.
inline constexpr float Fill = -1;
constexpr float Share(float weight) { return -weight; }

struct Area {
    // Top-left and bottom-right corners: anchors as fractions of the parent's rectangle (y down) plus offsets.
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{};
    Vec2 offsetMax{};

    // The box this area gives in a parent rectangle of the given size (x, y from the parent's top-left).
    RectF In(Vec2 parentSize) const;

    Area Inset(const Insets& insets) const;
    Area Inset(float all) const { return Inset(Insets::All(all)); }
    // A strip of fixed thickness along one side.
    Area Top(float height) const;
    Area Bottom(float height) const;
    Area Left(float width) const;
    Area Right(float width) const;
    // A box of fixed size whose point `at` (fractions of the box) sits on the same point of this area, moved by
    // `offset`: At({0.5f, 0.5f}, size) is centred, At({1, 0}, size) sits in the top-right corner.
    Area At(Vec2 at, Vec2 size, Vec2 offset = {}) const;
    Area Centred(Vec2 size) const { return At({0.5f, 0.5f}, size); }
    Area Moved(Vec2 by) const { return {anchorMin, anchorMax, offsetMin + by, offsetMax + by}; }
    // The part between the fractions `from` and `to` of this area (each axis), for proportional splits.
    Area Part(Vec2 from, Vec2 to) const;
};

// The whole parent.
constexpr Area Full() { return {}; }

// Splits the area from top to bottom (left to right) into boxes of the given sizes (Fill for shares) with gap
// between them.
std::vector<Area> Rows(const Area& area, std::initializer_list<float> heights, float gap);
std::vector<Area> Columns(const Area& area, std::initializer_list<float> widths, float gap);
std::vector<Area> Rows(const Area& area, int count, float gap);     // equal heights
std::vector<Area> Columns(const Area& area, int count, float gap);  // equal widths
// Equal cells, row by row from the top-left.
std::vector<Area> Grid(const Area& area, int columns, int rows, Vec2 gap);
// `count` boxes of the same size side by side (one under the other), the group centred in the area.
std::vector<Area> HStack(const Area& area, int count, Vec2 itemSize, float gap);
std::vector<Area> VStack(const Area& area, int count, Vec2 itemSize, float gap);

// Gives the transform the area's anchors and offsets, pivot in the middle (so scaling grows from the centre).
void Apply(RectTransform& transform, const Area& area);
// A new child of parent placed on the area.
GameObject& Child(GameObject& parent, const std::string& name, const Area& area);

}  // namespace layout
}  // namespace arvolt
