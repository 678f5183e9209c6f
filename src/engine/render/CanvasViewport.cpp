#include "engine/render/CanvasViewport.h"

#include <algorithm>

namespace arvolt {

void CanvasViewport::SetWindowSize(float windowWidth, float windowHeight) {
    // A minimised window reports 0x0; keep a usable mapping instead of dividing by zero later.
    windowWidth = std::max(windowWidth, 1.0f);
    windowHeight = std::max(windowHeight, 1.0f);
    factor = std::min(windowWidth / CANVAS_WIDTH, windowHeight / CANVAS_HEIGHT);
    origin = {(windowWidth - CANVAS_WIDTH * factor) / 2, (windowHeight - CANVAS_HEIGHT * factor) / 2};
}

Vec2 CanvasViewport::WindowToCanvas(Vec2 window) const { return (window - origin) * (1 / factor); }

}  // namespace arvolt
