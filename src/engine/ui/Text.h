#pragma once
// A block of UTF-8 text in its rectangle: font size, colour, bold, alignment, word wrapping, line breaks ("\n")
// and <color=...>/<b> tags. Layout measures through the Renderer, so it matches what the backend draws. With
// bestFit the font shrinks (down to minFontSize) until the text fits the rectangle. A word too wide for a line
// of its own breaks at its soft hyphens or after its hyphens, so long compounds wrap instead of shrinking.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace arvolt {

class Text : public Graphic {
public:
    enum class Alignment { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

    struct Segment {
        std::string text;
        Color color;
        bool bold = false;
        float x = 0;  // from the left of the line
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        float fontSize = 0;
        float lineHeight = 0;
    };

    // Below this world scale a text is not drawn: it would be under a pixel high.
    static constexpr float MIN_DRAWN_SCALE = 0.001f;

    std::string text;
    float fontSize = 32;
    bool bold = false;
    Alignment alignment = Alignment::TOP_LEFT;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minFontSize = 12;

    Text() { raycastTarget = false; }  // labels let presses through to the control they sit on
    explicit Text(std::string text, float fontSize = 32, Color color = Color::White()) : Text() {
        this->text = std::move(text);
        this->fontSize = fontSize;
        this->color = color;
    }

    void Draw(Renderer& renderer, float groupAlpha) override;
    // Lines as they would be drawn in a rectangle of the given width (unscaled canvas units).
    Layout Arrange(Renderer& renderer, float width, float size) const;
    // Width of the widest line and the height of all lines, without wrapping limits on the width.
    Vec2 PreferredSize(Renderer& renderer) const;
    // The font size bestFit would choose for the current rectangle.
    float FittedFontSize(Renderer& renderer) const;
    // The text as read: soft hyphens (U+00AD, the places a long word may break at, drawn as "-" only there) taken
    // out, for searching and comparing.
    static std::string WithoutSoftHyphens(std::string_view utf8);
};

}  // namespace arvolt
