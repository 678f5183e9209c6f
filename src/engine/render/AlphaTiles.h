#pragma once
// Where a picture lets the background through, as a few rectangles of square tiles: fully opaque parts, which the
// software renderer copies without blending, and see-through parts, which it blends (those of one colour as a
// plain colour); fully transparent tiles are
// left out, so nothing is done for them. Blending costs several times a copy per pixel and card layers are mostly
// opaque middles or empty middles, so one blended copy of the whole picture wastes most of its work.
#include <cstdint>
#include <vector>

namespace arvolt {

class AlphaTiles {
public:
    static constexpr int TILE = 16;  // pixels; smaller tiles blend less but cost more copies per picture

    struct Region {
        int x = 0;  // in picture pixels
        int y = 0;
        int w = 0;
        int h = 0;
        bool opaque = false;
        // For a see-through region of a single colour (a flat translucent panel) that ARGB8888 pixel, else 0: it
        // is blended as a plain colour, many pixels at a time.
        std::uint32_t colour = 0;
        bool operator==(const Region&) const = default;
    };

    AlphaTiles() = default;
    // From 32-bit pixels with their alpha in the top byte (ARGB8888); pitch in pixels.
    static AlphaTiles Scan(const std::uint32_t* pixels, int width, int height, int pitch);

    // Tiles of one kind merged into rectangles along rows, then rows of the same span merged downwards.
    const std::vector<Region>& regions() const { return parts; }
    bool scanned() const { return width > 0 && height > 0; }
    bool opaque() const { return allOpaque; }  // no pixel lets the background through
    // The smallest rectangle holding every pixel that is not fully transparent; empty when there is none.
    Region visible() const { return bounds; }

private:
    std::vector<Region> parts;
    int width = 0;
    int height = 0;
    bool allOpaque = false;
    Region bounds;
};

}  // namespace arvolt
