#pragma once
// Where a GameObject sits: a rectangle placed relative to its parent's rectangle (the canvas for roots) by anchors,
// pivot, anchored position and size delta, then rotated (degrees, clockwise) and scaled about the pivot. Canvas
// units, y down. The world transform is cached and recomputed only after something above it changed.
#include <array>

#include "engine/core/Affine2.h"
#include "base/Geometry.h"

namespace arvolt {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject& owner) : owner(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vec2 anchoredPosition() const { return position; }
    void SetAnchoredPosition(Vec2 value);
    Vec2 sizeDelta() const { return delta; }
    void SetSizeDelta(Vec2 value);
    Vec2 anchorMin() const { return minAnchor; }
    Vec2 anchorMax() const { return maxAnchor; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 value) { SetAnchors(value, maxAnchor); }
    void SetAnchorMax(Vec2 value) { SetAnchors(minAnchor, value); }
    Vec2 pivot() const { return pivotPoint; }
    void SetPivot(Vec2 value);
    Vec2 localScale() const { return scale; }
    void SetLocalScale(Vec2 value);
    float localRotation() const { return rotation; }
    void SetLocalRotation(float degrees);

    // The rectangle's size; SetSize keeps the anchors and changes the size delta.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // Distances of the lower-left/upper-right corners from their anchors (left/top and right/bottom offsets).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();
    // Point anchor at (x, y) of the parent, pivot at the same point of this rectangle.
    void SetAnchorPreset(Vec2 anchorAndPivot);

    // The rectangle in local space: the pivot is the origin.
    const RectF& LocalRect() const;
    const Affine2& LocalToWorld() const;
    const Affine2& WorldToLocal() const;
    Vec2 WorldPosition() const;          // the pivot on the canvas
    void SetWorldPosition(Vec2 canvasPoint);
    std::array<Vec2, 4> WorldCorners() const;  // top-left, top-right, bottom-right, bottom-left
    RectF WorldBounds() const;                 // axis-aligned box around the corners
    bool ContainsWorldPoint(Vec2 canvasPoint) const;
    Vec2 WorldToLocalPoint(Vec2 canvasPoint) const { return WorldToLocal().Apply(canvasPoint); }
    Vec2 LocalToWorldPoint(Vec2 localPoint) const { return LocalToWorld().Apply(localPoint); }

    // The parent's rectangle changed or this object moved to another parent.
    void MarkDirty();

private:
    void Recompute() const;

    GameObject& owner;
    Vec2 position;
    Vec2 delta{100, 100};
    Vec2 minAnchor{0.5f, 0.5f};
    Vec2 maxAnchor{0.5f, 0.5f};
    Vec2 pivotPoint{0.5f, 0.5f};
    Vec2 scale{1, 1};
    float rotation = 0;

    mutable bool dirty = true;
    mutable Affine2 world;
    mutable Affine2 inverse;
    mutable RectF rect;
};

}  // namespace arvolt
