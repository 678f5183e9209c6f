// Sliced pictures at a window size other than the canvas's: the nine pieces must meet without a gap, so no line
// of the background shows through between them, wherever the picture lands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/OffscreenWindow.h"
#include "engine/render/SdlRenderer.h"

namespace arvolt {
namespace {

using test::Describe;
using test::Near;
using test::Rgba;

constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba RED{255, 0, 0, 255};

class NineSliceSeamTest : public test::OffscreenWindowTest {};

struct SeamCase {
    int windowWidth;
    int windowHeight;
    RectF dst;  // canvas units; fractional places and sizes put the piece edges between output pixels
    float border;
};

TEST_F(NineSliceSeamTest, PiecesMeetWithoutALineOfTheBackground) {
    const SeamCase cases[] = {
        {1280, 720, {101, 77, 1001, 601}, 4},
        {1280, 720, {450.5f, 130.25f, 571.3f, 487.7f}, 4},
        {1280, 720, {93, 222, 293, 80}, 5},  // a button: border rows nearly meet
        {1366, 768, {33.3f, 41.7f, 1777.7f, 999.1f}, 4},
        {1000, 1000, {17, 19, 607, 309}, 3},  // letterboxed: the canvas sits in the middle of the window
    };
    for (const SeamCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + " at " +
                     std::to_string(c.dst.x) + "," + std::to_string(c.dst.y));
        SdlRenderer& r = Open(c.windowWidth, c.windowHeight);
        auto picture = Frame([&](Renderer& renderer) {
            renderer.DrawSprite({.sprite = "test_frame", .dst = c.dst, .sliceBorder = c.border});
        });
        ASSERT_TRUE(picture->ok());
        const CanvasViewport& view = r.viewport();
        RectF window = view.CanvasToWindow(c.dst);
        // Every output pixel whose centre lies well inside the picture is covered: white border or red middle.
        const int left = static_cast<int>(std::ceil(window.x + 0.5f));
        const int right = static_cast<int>(std::floor(window.x + window.w - 1.5f));
        const int top = static_cast<int>(std::ceil(window.y + 0.5f));
        const int bottom = static_cast<int>(std::floor(window.y + window.h - 1.5f));
        const int middleRow = static_cast<int>(window.y + window.h / 2);
        const int middleColumn = static_cast<int>(window.x + window.w / 2);
        const int borderRow = static_cast<int>(window.y + c.border * view.scale() / 2);
        int uncovered = 0;
        auto covered = [&](int x, int y) {
            Rgba pixel = picture->At(x, y);
            bool ok = Near(pixel, RED, 60) || Near(pixel, WHITE, 60) ||
                      (pixel.r > 200 && pixel.g == pixel.b);  // the blend of the two at the border's edge
            if (!ok && ++uncovered <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << Describe(pixel);
            return ok;
        };
        for (int x = left; x <= right; ++x) {
            covered(x, middleRow);
            covered(x, borderRow);
        }
        for (int y = top; y <= bottom; ++y) covered(middleColumn, y);
        EXPECT_EQ(uncovered, 0);
    }
}

}  // namespace
}  // namespace arvolt
