#pragma once
// A polyline through points given in the object's local space (the pivot is the origin), drawn with a width and
// colour; it moves, turns and scales with its object.
#include <vector>

#include "engine/ui/Graphic.h"

namespace arvolt {

class LineRenderer : public Graphic {
public:
    std::vector<Vec2> points;
    float width = 4;
    bool loop = false;  // joins the last point to the first

    LineRenderer() { raycastTarget = false; }
    void Draw(Renderer& renderer, float groupAlpha) override;
};

}  // namespace arvolt
