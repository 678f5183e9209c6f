/*
 * Turns anchors, pivot, position and size delta into a local rectangle and a pair of matrices, one
 * to the canvas and one back. Setters only store values and mark the subtree dirty; the first read
 * afterwards recomputes. Recompute reads the parent through the same lazy getters, so dirty
 * ancestors are brought up to date first.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/CanvasSize.h"

namespace arvolt {

void RectTransform::SetAnchoredPosition(Vec2 value) {
    if (value == position) return;
    position = value;
    MarkDirty();
}
void RectTransform::SetSizeDelta(Vec2 value) {
    if (value == delta) return;
    delta = value;
    MarkDirty();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    minAnchor = min;
    maxAnchor = max;
    MarkDirty();
}
void RectTransform::SetPivot(Vec2 value) {
    pivotPoint = value;
    MarkDirty();
}
void RectTransform::SetLocalScale(Vec2 value) {
    if (value == scale) return;
    scale = value;
    MarkDirty();
}
void RectTransform::SetLocalRotation(float degrees) {
    if (degrees == rotation) return;
    rotation = degrees;
    MarkDirty();
}

namespace {
// A parent's rectangle has its origin at the parent's pivot, so x and y are usually negative; the
// canvas starts at 0, 0.
RectF ParentRect(const GameObject& owner) {
    if (owner.parent()) return owner.parent()->transform.LocalRect();
    return {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
}
}  // namespace

Vec2 RectTransform::Size() const {
    const RectF& r = LocalRect();
    return {r.w, r.h};
}

// Subtracts the part the anchors already supply: with anchors 0 to 1 in a parent 400 wide, a size
// of 300 stores a delta of -100. With a point anchor the delta is the size itself.
void RectTransform::SetSize(Vec2 size) {
    RectF p = ParentRect(owner);
    SetSizeDelta({size.x - p.w * (maxAnchor.x - minAnchor.x), size.y - p.h * (maxAnchor.y - minAnchor.y)});
}

Vec2 RectTransform::offsetMin() const { return position - delta * pivotPoint; }
Vec2 RectTransform::offsetMax() const { return position + delta * (Vec2{1, 1} - pivotPoint); }

// Moves one corner and leaves offsetMax alone. With position 10, delta 100 and pivot 0.5 the
// offsets are -40 and 60; setting -20 gives delta 80 and position 20, so the far side is still 60.
void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 change = value - offsetMin();
    delta = delta - change;
    position = position + change * (Vec2{1, 1} - pivotPoint);
    MarkDirty();
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 change = value - offsetMax();
    delta = delta + change;
    position = position + change * pivotPoint;
    MarkDirty();
}

// Pivot, rotation and scale are kept, so a scaled or rotated object does not cover its parent
// exactly.
void RectTransform::Stretch() {
    minAnchor = {0, 0};
    maxAnchor = {1, 1};
    delta = {0, 0};
    position = {0, 0};
    MarkDirty();
}

// Position and size delta stay as they were; a preset of (1, 0) with position 0 puts the top-right
// corners together.
void RectTransform::SetAnchorPreset(Vec2 anchorAndPivot) {
    minAnchor = maxAnchor = pivotPoint = anchorAndPivot;
    MarkDirty();
}

const RectF& RectTransform::LocalRect() const {
    if (dirty) Recompute();
    return rect;
}

void RectTransform::MarkDirty() {
    // A clean object has clean ancestors, so a dirty object's subtree is dirty already.
    if (dirty) return;
    dirty = true;
    for (const auto& child : owner.Children()) child->transform.MarkDirty();
}

void RectTransform::Recompute() const {
    RectF p = ParentRect(owner);
    Vec2 size{p.w * (maxAnchor.x - minAnchor.x) + delta.x, p.h * (maxAnchor.y - minAnchor.y) + delta.y};
    rect = {-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
    Vec2 anchorMinPoint{p.x + p.w * minAnchor.x, p.y + p.h * minAnchor.y};
    Vec2 anchorSpan{p.w * (maxAnchor.x - minAnchor.x), p.h * (maxAnchor.y - minAnchor.y)};
    // The pivot also picks the point between the anchors: anchors 0.25 to 0.75 on the 1920 canvas
    // start at 480 and span 960, so pivot 0.5 lands at 960 before the position is added.
    Vec2 pivotInParent = anchorMinPoint + anchorSpan * pivotPoint + position;
    Affine2 local = Affine2::Trs(pivotInParent, rotation, scale);
    // The local matrix leads into the parent's space, so the parent's matrix stands on the left
    // and applies second.
    world = owner.parent() ? owner.parent()->transform.LocalToWorld() * local : local;
    inverse = world.Inverse();
    dirty = false;
}

const Affine2& RectTransform::LocalToWorld() const {
    if (dirty) Recompute();
    return world;
}

const Affine2& RectTransform::WorldToLocal() const {
    if (dirty) Recompute();
    return inverse;
}

Vec2 RectTransform::WorldPosition() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetWorldPosition(Vec2 canvasPoint) {
    Vec2 current = WorldPosition();
    Affine2 parentInverse = owner.parent() ? owner.parent()->transform.WorldToLocal() : Affine2{};
    // The position is held in the parent's space, so the canvas distance is converted first: under
    // a parent scaled by 2, a move of 100 becomes 50.
    Vec2 shift = parentInverse.ApplyVector(canvasPoint - current);
    SetAnchoredPosition(position + shift);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    RectF r = LocalRect();
    const Affine2& m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
            m.Apply({r.x, r.y + r.h})};
}

// Takes the extremes of all four corners, since rotation can make any of them the outermost.
RectF RectTransform::WorldBounds() const {
    auto c = WorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Tests in local space, so a rotated rectangle is hit by its real shape and not by its
// WorldBounds.
bool RectTransform::ContainsWorldPoint(Vec2 canvasPoint) const {
    return LocalRect().Contains(WorldToLocal().Apply(canvasPoint));
}

}  // namespace arvolt
