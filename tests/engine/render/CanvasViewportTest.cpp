/*
 * Checks the mapping between the fixed canvas and a window of any size: one scale for both axes,
 * the canvas centred, and the rest left as bars. Points are mapped both ways, including from
 * inside a bar and with a window of no size.
 */
#include "engine/render/CanvasViewport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace arvolt {
namespace {

TEST(CanvasViewport, FitsTheCanvasIntoAnyWindowWithBarsOnTheFreeSides) {
    struct Case {
        float width, height;
        float scale;
        Vec2 offset;
    };
    // The smaller of the two ratios wins. For 800 x 800 it is 800 / 1920, which makes the canvas
    // 450 high and leaves a bar of 175 above and below.
    const Case cases[] = {
        {1920, 1080, 1, {0, 0}},
        {960, 540, 0.5f, {0, 0}},
        {1920, 1200, 1, {0, 60}},      // taller: bars above and below
        {2560, 1080, 1, {320, 0}},     // wider: bars left and right
        {800, 800, 800 / 1920.0f, {0, (800 - 450) / 2.0f}},
        {3840, 2160, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CanvasViewport view(c.width, c.height);
        EXPECT_NEAR(view.scale(), c.scale, 1e-5);
        EXPECT_NEAR(view.offset().x, c.offset.x, 1e-3);
        EXPECT_NEAR(view.offset().y, c.offset.y, 1e-3);
        // The canvas corners land on the inner corners of the bars, and back.
        Vec2 bottomRight = view.CanvasToWindow(Vec2{CANVAS_WIDTH, CANVAS_HEIGHT});
        EXPECT_NEAR(bottomRight.x, c.width - c.offset.x, 1e-2);
        EXPECT_NEAR(bottomRight.y, c.height - c.offset.y, 1e-2);
        for (Vec2 p : {Vec2{0, 0}, Vec2{960, 540}, Vec2{1919, 1079}, Vec2{123.5f, 987.25f}}) {
            Vec2 back = view.WindowToCanvas(view.CanvasToWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
        }
    }
}

TEST(CanvasViewport, APointInABarFallsOutsideTheCanvas) {
    CanvasViewport view(1920, 1200);
    // The bars are 60 high, so y = 10 maps to -50 and y = 1195 to 1135. Neither is clamped to the
    // canvas, which lets Contains tell them apart.
    Vec2 top = view.WindowToCanvas({960, 10});
    EXPECT_LT(top.y, 0);
    Vec2 bottom = view.WindowToCanvas({960, 1195});
    EXPECT_GE(bottom.y, CANVAS_HEIGHT);
    EXPECT_FALSE((RectF{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT}.Contains(top)));
}

TEST(CanvasViewport, AMinimisedWindowKeepsAUsableMapping) {
    CanvasViewport view(0, 0);
    // A scale of 0 would make the way back to the canvas divide by zero.
    EXPECT_GT(view.scale(), 0);
    Vec2 p = view.WindowToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace arvolt
