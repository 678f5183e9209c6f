#include "ui/Layout.h"

#include "engine/core/GameObject.h"

namespace arvolt::layout {

namespace {

// One coordinate of an edge: `fraction` of the parent's extent plus `offset`.
struct Edge {
    float fraction = 0;
    float offset = 0;

    Edge operator+(float units) const { return {fraction, offset + units}; }
    Edge operator-(float units) const { return {fraction, offset - units}; }
    float In(float extent) const { return fraction * extent + offset; }
};
Edge Mix(Edge a, Edge b, float t) { return {a.fraction + (b.fraction - a.fraction) * t, a.offset + (b.offset - a.offset) * t}; }

struct Span {
    Edge lo, hi;
};
Span Axis(const Area& a, int axis) {
    return axis == 0 ? Span{{a.anchorMin.x, a.offsetMin.x}, {a.anchorMax.x, a.offsetMax.x}}
                     : Span{{a.anchorMin.y, a.offsetMin.y}, {a.anchorMax.y, a.offsetMax.y}};
}
Area WithAxis(Area a, int axis, Span s) {
    if (axis == 0) {
        a.anchorMin.x = s.lo.fraction, a.offsetMin.x = s.lo.offset;
        a.anchorMax.x = s.hi.fraction, a.offsetMax.x = s.hi.offset;
    } else {
        a.anchorMin.y = s.lo.fraction, a.offsetMin.y = s.lo.offset;
        a.anchorMax.y = s.hi.fraction, a.offsetMax.y = s.hi.offset;
    }
    return a;
}

// The spans of fixed sizes and shares along one axis. The space a share gets is linear in the parent's extent, so
// every edge stays an anchor fraction plus an offset.
std::vector<Area> Split(const Area& area, int axis, const std::vector<float>& sizes, float gap) {
    std::vector<Area> out;
    if (sizes.empty()) return out;
    const Span whole = Axis(area, axis);
    float fixed = gap * static_cast<float>(sizes.size() - 1), shares = 0;
    for (float s : sizes) (s < 0 ? shares : fixed) += s < 0 ? -s : s;
    // What the shares divide: (hi - lo) - fixed, as a fraction and an offset.
    const Edge free{whole.hi.fraction - whole.lo.fraction, whole.hi.offset - whole.lo.offset - fixed};
    Edge at = whole.lo;
    for (float s : sizes) {
        Edge next = s < 0 && shares > 0 ? Edge{at.fraction + free.fraction * (-s / shares),
                                                at.offset + free.offset * (-s / shares)}
                                        : at + (s < 0 ? 0 : s);
        out.push_back(WithAxis(area, axis, {at, next}));
        at = next + gap;
    }
    return out;
}

std::vector<Area> Stack(const Area& area, int axis, int count, Vec2 itemSize, float gap) {
    std::vector<Area> out;
    if (count <= 0) return out;
    const float along = axis == 0 ? itemSize.x : itemSize.y, across = axis == 0 ? itemSize.y : itemSize.x;
    const float total = along * static_cast<float>(count) + gap * static_cast<float>(count - 1);
    const Span main = Axis(area, axis), cross = Axis(area, 1 - axis);
    const Edge start = Mix(main.lo, main.hi, 0.5f) - total / 2;
    const Edge crossStart = Mix(cross.lo, cross.hi, 0.5f) - across / 2;
    for (int i = 0; i < count; ++i) {
        const Edge lo = start + static_cast<float>(i) * (along + gap);
        Area a = WithAxis(area, axis, {lo, lo + along});
        out.push_back(WithAxis(a, 1 - axis, {crossStart, crossStart + across}));
    }
    return out;
}

}  // namespace

RectF Area::In(Vec2 parent) const {
    const float x0 = anchorMin.x * parent.x + offsetMin.x, y0 = anchorMin.y * parent.y + offsetMin.y;
    const float x1 = anchorMax.x * parent.x + offsetMax.x, y1 = anchorMax.y * parent.y + offsetMax.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

Area Area::Inset(const Insets& i) const {
    return {anchorMin, anchorMax, offsetMin + Vec2{i.left, i.top}, offsetMax - Vec2{i.right, i.bottom}};
}

Area Area::Top(float height) const {
    const Span y = Axis(*this, 1);
    return WithAxis(*this, 1, {y.lo, y.lo + height});
}
Area Area::Bottom(float height) const {
    const Span y = Axis(*this, 1);
    return WithAxis(*this, 1, {y.hi - height, y.hi});
}
Area Area::Left(float width) const {
    const Span x = Axis(*this, 0);
    return WithAxis(*this, 0, {x.lo, x.lo + width});
}
Area Area::Right(float width) const {
    const Span x = Axis(*this, 0);
    return WithAxis(*this, 0, {x.hi - width, x.hi});
}

Area Area::At(Vec2 at, Vec2 size, Vec2 offset) const {
    Area a = *this;
    for (int axis = 0; axis < 2; ++axis) {
        const Span s = Axis(*this, axis);
        const float t = axis == 0 ? at.x : at.y, extent = axis == 0 ? size.x : size.y;
        const Edge lo = Mix(s.lo, s.hi, t) - extent * t + (axis == 0 ? offset.x : offset.y);
        a = WithAxis(a, axis, {lo, lo + extent});
    }
    return a;
}

Area Area::Part(Vec2 from, Vec2 to) const {
    Area a = *this;
    for (int axis = 0; axis < 2; ++axis) {
        const Span s = Axis(*this, axis);
        a = WithAxis(a, axis, {Mix(s.lo, s.hi, axis == 0 ? from.x : from.y), Mix(s.lo, s.hi, axis == 0 ? to.x : to.y)});
    }
    return a;
}

std::vector<Area> Rows(const Area& area, std::initializer_list<float> heights, float gap) {
    return Split(area, 1, heights, gap);
}
std::vector<Area> Columns(const Area& area, std::initializer_list<float> widths, float gap) {
    return Split(area, 0, widths, gap);
}
std::vector<Area> Rows(const Area& area, int count, float gap) {
    return Split(area, 1, std::vector<float>(static_cast<size_t>(std::max(count, 0)), Fill), gap);
}
std::vector<Area> Columns(const Area& area, int count, float gap) {
    return Split(area, 0, std::vector<float>(static_cast<size_t>(std::max(count, 0)), Fill), gap);
}

std::vector<Area> Grid(const Area& area, int columns, int rows, Vec2 gap) {
    std::vector<Area> cells;
    for (const Area& row : Rows(area, rows, gap.y))
        for (const Area& cell : Columns(row, columns, gap.x)) cells.push_back(cell);
    return cells;
}

std::vector<Area> HStack(const Area& area, int count, Vec2 itemSize, float gap) {
    return Stack(area, 0, count, itemSize, gap);
}
std::vector<Area> VStack(const Area& area, int count, Vec2 itemSize, float gap) {
    return Stack(area, 1, count, itemSize, gap);
}

void Apply(RectTransform& transform, const Area& area) {
    transform.SetAnchors(area.anchorMin, area.anchorMax);
    transform.SetPivot({0.5f, 0.5f});
    transform.SetOffsetMin(area.offsetMin);
    transform.SetOffsetMax(area.offsetMax);
}

GameObject& Child(GameObject& parent, const std::string& name, const Area& area) {
    GameObject& child = parent.CreateChild(name);
    Apply(child.transform, area);
    return child;
}

}  // namespace arvolt::layout
