#pragma once
// Maps the 1920x1080 reference canvas onto a window of any size: scaled uniformly to fit and centred, with
// bars on the two free sides (letterboxing), and back again for pointer positions.
#include "base/Geometry.h"
#include "engine/render/Renderer.h"

namespace arvolt {

class CanvasViewport {
public:
    CanvasViewport() = default;
    CanvasViewport(float windowWidth, float windowHeight) { SetWindowSize(windowWidth, windowHeight); }

    void SetWindowSize(float windowWidth, float windowHeight);

    float scale() const { return factor; }
    Vec2 offset() const { return origin; }
    // The window area the canvas covers.
    RectF canvasArea() const { return {origin.x, origin.y, CANVAS_WIDTH * factor, CANVAS_HEIGHT * factor}; }

    Vec2 CanvasToWindow(Vec2 canvas) const { return origin + canvas * factor; }
    RectF CanvasToWindow(const RectF& r) const { return {origin.x + r.x * factor, origin.y + r.y * factor, r.w * factor, r.h * factor}; }
    // A point in a bar maps outside 0..1920 x 0..1080, so it hits nothing.
    Vec2 WindowToCanvas(Vec2 window) const;

private:
    float factor = 1;
    Vec2 origin;
};

}  // namespace arvolt
