/*
 * Scans a picture once, one row of tiles at a time, and sorts each tile by the alpha of its
 * pixels. Equal neighbours in a row become one run, and a run that lines up with a region ending
 * just above extends that region instead of starting a new one. The same pass gathers the exact
 * bounds of the visible pixels and whether the whole picture is opaque.
 */
#include "engine/render/AlphaTiles.h"

#include <algorithm>

namespace arvolt {
namespace {

enum class Kind { EMPTY, SEE_THROUGH, OPAQUE };

}  // namespace

AlphaTiles AlphaTiles::Scan(const std::uint32_t* pixels, int width, int height, int pitch) {
    AlphaTiles result;
    // The result keeps its defaults here, so scanned() and opaque() are both false.
    if (!pixels || width <= 0 || height <= 0) return result;
    result.width = width;
    result.height = height;
    result.allOpaque = true;
    // The bounds start inside out, with x1 and y1 exclusive, so a picture with no visible pixel is
    // recognised at the end.
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    // Rounds up: a width of 40 gives 3 columns, the last one 8 pixels wide.
    const int columns = (width + TILE - 1) / TILE;
    struct Tile {
        Kind kind = Kind::EMPTY;
        std::uint32_t colour = 0;
        bool operator==(const Tile&) const = default;
    };
    std::vector<Tile> row(static_cast<std::size_t>(columns));
    std::vector<std::size_t> above;  // regions ending at the top of this tile row
    std::vector<std::size_t> ending;
    for (int top = 0; top < height; top += TILE) {
        const int bottom = std::min(top + TILE, height);
        for (int column = 0; column < columns; ++column) {
            const int left = column * TILE;
            const int right = std::min(left + TILE, width);
            bool any = false;
            bool all = true;
            const std::uint32_t first = pixels[static_cast<std::ptrdiff_t>(top) * pitch + left];
            bool same = true;
            for (int y = top; y < bottom; ++y) {
                const std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
                for (int x = left; x < right; ++x) {
                    // Tested before transparent pixels are skipped, so a single clear pixel in a
                    // flat tile also makes it mixed.
                    if (line[x] != first) same = false;
                    const std::uint32_t alpha = line[x] >> 24;
                    if (alpha != 0xFF) all = false;
                    if (alpha == 0) continue;
                    any = true;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
            }
            const Kind kind = all ? Kind::OPAQUE : any ? Kind::SEE_THROUGH : Kind::EMPTY;
            // Only flat see-through tiles carry a colour, so opaque tiles of different colours can
            // still merge. A flat one has non-zero alpha, so its colour can't be confused with the
            // 0 of a mixed tile.
            row[static_cast<std::size_t>(column)] = {kind, kind == Kind::SEE_THROUGH && same ? first : 0};
            if (!all) result.allOpaque = false;
        }
        ending.clear();
        for (int column = 0; column < columns;) {
            const Tile tile = row[static_cast<std::size_t>(column)];
            int end = column + 1;
            while (end < columns && row[static_cast<std::size_t>(end)] == tile) ++end;
            if (tile.kind != Kind::EMPTY) {
                // The right edge is clipped to the picture: at width 40, a run over columns 1 and
                // 2 starts at 16 and is 24 wide.
                Region run{column * TILE, top, std::min(end * TILE, width) - column * TILE, bottom - top,
                           tile.kind == Kind::OPAQUE, tile.colour};
                // Only an identical span, kind and colour may grow downwards; otherwise the region
                // would stop being a rectangle of one sort.
                auto same = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
                    const Region& r = result.parts[i];
                    return r.x == run.x && r.w == run.w && r.opaque == run.opaque && r.colour == run.colour;
                });
                if (same != above.end()) {
                    result.parts[*same].h += run.h;
                    // Indices are kept rather than pointers because parts may reallocate as it
                    // grows.
                    ending.push_back(*same);
                } else {
                    ending.push_back(result.parts.size());
                    result.parts.push_back(run);
                }
            }
            column = end;
        }
        // The regions touched in this row become the candidates for the next; one that was not
        // extended drops out and stays closed.
        std::swap(above, ending);
    }
    // Exact to the pixel, whereas the regions follow tile edges.
    if (x1 > x0 && y1 > y0) result.bounds = {x0, y0, x1 - x0, y1 - y0, result.allOpaque, 0};
    return result;
}

}  // namespace arvolt
