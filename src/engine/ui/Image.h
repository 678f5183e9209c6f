#pragma once
// Draws a named content picture (or a plain rectangle when no sprite is set), tinted by its colour: stretched,
// nine-sliced or partly filled, optionally keeping the picture's aspect ratio inside its rectangle.
#include <string>

#include "engine/ui/Graphic.h"

namespace arvolt {

class Image : public Graphic {
public:
    enum class Type { SIMPLE, SLICED, FILLED };
    enum class FillMethod { HORIZONTAL, VERTICAL };

    std::string sprite;        // content picture name; empty draws a plain rectangle
    Type type = Type::SIMPLE;
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    bool fillFromEnd = false;  // fill from the right (horizontal) or the bottom (vertical)
    float fillAmount = 1;      // 0..1, for FILLED
    float sliceBorder = 0;     // picture pixels kept unstretched at each edge, for SLICED
    bool preserveAspect = false;
    bool flipX = false;

    Image() = default;
    explicit Image(std::string sprite, Color color = Color::White()) : sprite(std::move(sprite)) { this->color = color; }

    void Draw(Renderer& renderer, float groupAlpha) override;
    // Sizes the rectangle to the picture's pixel size.
    void SetNativeSize(Renderer& renderer);
};

}  // namespace arvolt
