/*
 * Checks how AlphaTiles::Scan sorts a picture's pixels into rectangles that are opaque,
 * see-through in one colour, or mixed, and leaves out the fully transparent tiles. Picture builds
 * the input from an alpha function. One test compares exact rectangles for small pictures, the
 * next checks general rules on a disc by counting how often each pixel is covered, and the last
 * covers input with nothing to scan.
 */
#include "engine/render/AlphaTiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace arvolt {
namespace {

using Region = AlphaTiles::Region;
// The expected rectangles are written in tiles but the picture sizes in pixels: the rows of 64
// need exactly four tiles across, so they hold for a tile of 16.
constexpr int T = AlphaTiles::TILE;

constexpr std::uint32_t FLAT_RGB = 0x204060;
// Alpha 100 in the top byte, the same alpha the flat row gives its middle; the two have to change
// together.
constexpr std::uint32_t FLAT = (100u << 24) | FLAT_RGB;

// An ARGB8888 picture whose alpha comes from alphaAt; the colour channels carry noise (or, flat, one colour). Pixels
// past the width up to the pitch are opaque padding that must not count.
std::vector<std::uint32_t> Picture(int width, int height, int pitch, const std::function<int(int, int)>& alphaAt,
                                   bool flat = false) {
    // The noise x * 7 + y differs between neighbouring pixels, so a see-through area counts as one
    // colour only when flat is asked for.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitch) * height, 0xFF123456u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * pitch + x] =
                (static_cast<std::uint32_t>(alphaAt(x, y)) << 24) |
                (flat ? FLAT_RGB : static_cast<std::uint32_t>((x * 7 + y) & 0xFFFFFF));
    return pixels;
}

TEST(AlphaTiles, KindsOfTilesBecomeFewRectangles) {
    struct Case {
        const char* name;
        int width, height;
        std::function<int(int, int)> alpha;
        // Compared as a vector, so the order counts too: from top to bottom, and from left to
        // right within a band.
        std::vector<Region> regions;
        bool opaque;
        // The tight box round the pixels that are not fully transparent, to the pixel and not to
        // the tile.
        Region visible;
        bool flat = false;  // one colour everywhere
    };
    // The table's lambdas hold this by reference, so it must be declared before the table and
    // outlive it.
    auto inside = [](int x, int y, int margin, int size) {
        return x >= margin && y >= margin && x < size - margin && y < size - margin;
    };
    // With a margin of 4 the outer tiles mix two alphas, so only the middle four are uniform: {16,
    // 16, 32, 32}. The faint pixel at 20,17 keeps its whole tile, cut at the lower edge to {16,
    // 16, 16, 5}, while the visible box is just {20, 17, 1, 1}.
    const Case cases[] = {
        {"opaque", 40, 20, [](int, int) { return 255; }, {{0, 0, 40, 20, true, 0}}, true, {0, 0, 40, 20, true, 0}},
        {"empty", 40, 20, [](int, int) { return 0; }, {}, false, {}},
        {"soft border round an opaque middle",
         64, 64,
         [&](int x, int y) { return inside(x, y, 4, 64) ? 255 : 128; },
         {{0, 0, 64, T, false, 0},
          {0, T, T, 2 * T, false, 0},
          {T, T, 2 * T, 2 * T, true, 0},
          {3 * T, T, T, 2 * T, false, 0},
          {0, 3 * T, 64, T, false, 0}},
         false,
         {0, 0, 64, 64, false, 0}},
        {"frame round an empty middle",
         64, 64,
         [&](int x, int y) { return inside(x, y, T, 64) ? 0 : 255; },
         {{0, 0, 64, T, true, 0}, {0, T, T, 2 * T, true, 0}, {3 * T, T, T, 2 * T, true, 0}, {0, 3 * T, 64, T, true, 0}},
         false,
         {0, 0, 64, 64, false, 0}},
        {"one faint pixel in an empty picture",
         37, 21,
         [](int x, int y) { return x == 20 && y == 17 ? 1 : 0; },
         {{T, T, T, 21 - T, false, 0}},
         false,
         {20, 17, 1, 1, false, 0}},
        {"a flat see-through middle in a soft border",
         64, 64,
         [&](int x, int y) { return inside(x, y, 4, 64) ? 100 : 50; },
         {{0, 0, 64, T, false, 0},
          {0, T, T, 2 * T, false, 0},
          {T, T, 2 * T, 2 * T, false, FLAT},
          {3 * T, T, T, 2 * T, false, 0},
          {0, 3 * T, 64, T, false, 0}},
         false,
         {0, 0, 64, 64, false, 0},
         true},
        {"edge tiles cut at a size that is not a whole number of tiles",
         37, 21,
         [](int, int) { return 255; },
         {{0, 0, 37, 21, true, 0}},
         true,
         {0, 0, 37, 21, true, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three opaque padding pixels end each row. A scan that took them for picture would find
        // something visible even in the empty case.
        const int pitch = c.width + 3;
        std::vector<std::uint32_t> pixels = Picture(c.width, c.height, pitch, c.alpha, c.flat);
        AlphaTiles tiles = AlphaTiles::Scan(pixels.data(), c.width, c.height, pitch);
        // An empty picture still counts as scanned; it merely has no regions.
        EXPECT_TRUE(tiles.scanned());
        EXPECT_EQ(tiles.regions(), c.regions);
        EXPECT_EQ(tiles.opaque(), c.opaque);
        EXPECT_EQ(tiles.visible(), c.visible);
    }
}

// Whatever the picture: the regions do not overlap, an opaque one holds only opaque pixels, and every pixel
// outside all of them is fully transparent.
TEST(AlphaTiles, RegionsCoverEveryVisiblePixelOnceAndOpaqueOnesHoldOnlyOpaquePixels) {
    // Neither side is a whole number of tiles, so the cut tiles at the right and lower edges are
    // tested as well.
    const int width = 83;
    const int height = 61;
    // d is 1 on the rim of the ellipse. Below 0.8 the disc is opaque; from there alpha falls from
    // about 200 to 0, for example to about 100 at d = 0.9.
    auto disc = [](int x, int y) {
        float dx = (x - 41) / 38.0f;
        float dy = (y - 30) / 27.0f;
        float d = dx * dx + dy * dy;
        return d < 0.8f ? 255 : d < 1 ? static_cast<int>((1 - d) * 1000) % 255 : 0;
    };
    std::vector<std::uint32_t> pixels = Picture(width, height, width, disc);
    AlphaTiles tiles = AlphaTiles::Scan(pixels.data(), width, height, width);
    // One counter per picture pixel, filled from the regions and then read for both overlaps and
    // gaps.
    std::vector<int> covered(static_cast<std::size_t>(width) * height, 0);
    int opaqueRegions = 0;
    for (const Region& r : tiles.regions()) {
        opaqueRegions += r.opaque;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                ++covered[static_cast<std::size_t>(y) * width + x];
                if (r.opaque) {
                    EXPECT_EQ(disc(x, y), 255) << x << "," << y;
                }
            }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int times = covered[static_cast<std::size_t>(y) * width + x];
            EXPECT_LE(times, 1) << x << "," << y;
            // The check goes one way only: a covered pixel may be transparent, since a mixed tile
            // is kept whole.
            if (times == 0) {
                EXPECT_EQ(disc(x, y), 0) << x << "," << y;
            }
        }
    EXPECT_GT(opaqueRegions, 0);  // the middle of the disc is copied, not blended
    EXPECT_LT(tiles.regions().size(), 25u);  // merged, not one rectangle per tile
}

TEST(AlphaTiles, NothingToScanGivesNoTiles) {
    std::uint32_t pixel = 0xFFFFFFFFu;
    EXPECT_FALSE(AlphaTiles::Scan(nullptr, 4, 4, 4).scanned());
    // The pointer is valid here, so the zero width alone has to stop the scan.
    EXPECT_FALSE(AlphaTiles::Scan(&pixel, 0, 1, 1).scanned());
    EXPECT_TRUE(AlphaTiles::Scan(&pixel, 1, 1, 1).opaque());
}

}  // namespace
}  // namespace arvolt
