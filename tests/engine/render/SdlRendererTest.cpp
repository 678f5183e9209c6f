/*
 * Draws small scenes through SdlRenderer in an offscreen window and checks chosen pixels of the
 * saved screenshots, along with text measures, log messages and the window's reported state. At
 * the default window size of 1920 x 1080 a screenshot pixel and a canvas unit coincide, so most
 * tests read pixels at the canvas coordinates they drew to. Tests that open another size check the
 * mapping between window and canvas, or values that must not depend on it.
 */
#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/Log.h"
#include "engine/render/OffscreenWindow.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

using test::Describe;
using test::Near;
using test::Picture;
using test::Rgba;

// GREEN and BLUE are the left and right halves of the test_box picture. Their 200 leaves them
// distinct from the full 255 of a plain green or blue fill when the tolerance is small.
constexpr Rgba GREEN{0, 200, 0, 255};
constexpr Rgba BLUE{0, 0, 200, 255};
constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba BLACK{0, 0, 0, 255};
constexpr Rgba MAGENTA{255, 0, 255, 255};

class SdlRendererTest : public test::OffscreenWindowTest {};

TEST_F(SdlRendererTest, AFrameWithSpritesTextAndLinesIsSavedAsPng) {
    SdlRenderer& r = Open();
    EXPECT_TRUE(r.IsSoftware());
    r.BeginFrame(Color::FromRgb(0x202040));
    r.DrawSprite({.sprite = "test_box", .dst = {0, 0, 960, 1080}});
    r.DrawText({64, false}, "Grüße, Ärger: Zurück", {1000, 100}, Color::White());
    r.DrawText({64, true}, "Fett ÄÖÜ ß", {1000, 300}, Color::FromRgb(0xFFCC00));
    // The stroke is 12 wide around y = 700, so it ends near 694: the checks below want red at y =
    // 700 and the clear colour still at y = 690.
    std::vector<Vec2> line{{1000, 700}, {1800, 700}, {1800, 1000}};
    r.DrawLine(line, 12, Color::FromRgb(0xFF0000));
    r.EndFrame();

    std::filesystem::path artefacts = arvolt::test::ArtefactsDir() / "engine";
    std::filesystem::path file = artefacts / "sdl_renderer_frame.png";
    // Removes the picture of an earlier run, so that the one read below can only come from this
    // call.
    std::filesystem::remove(file);
    ASSERT_TRUE(r.SaveScreenshot(file.string()));
    Picture picture(file);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), 1920);
    EXPECT_EQ(picture.height(), 1080);
    EXPECT_GT(picture.DistinctColours(), 10);  // antialiased text alone gives many
    EXPECT_TRUE(Near(picture.At(240, 540), GREEN)) << Describe(picture.At(240, 540));
    EXPECT_TRUE(Near(picture.At(720, 540), BLUE)) << Describe(picture.At(720, 540));
    EXPECT_TRUE(Near(picture.At(1400, 700), RED)) << Describe(picture.At(1400, 700));
    EXPECT_TRUE(Near(picture.At(1800, 850), RED)) << Describe(picture.At(1800, 850));
    EXPECT_TRUE(Near(picture.At(1400, 690), {0x20, 0x20, 0x40, 255})) << Describe(picture.At(1400, 690));

    // Counts nearly white pixels inside the box that MeasureText gives, placed where the text was
    // drawn. This ties the measure to the drawing: text drawn elsewhere, or a box far too small,
    // leaves too few.
    int textPixels = 0;
    Vec2 size = r.MeasureText({64, false}, "Grüße, Ärger: Zurück");
    for (int y = 100; y < 100 + static_cast<int>(size.y); ++y)
        for (int x = 1000; x < 1000 + static_cast<int>(size.x); ++x) textPixels += Near(picture.At(x, y), WHITE, 8);
    EXPECT_GT(textPixels, 500);
}

TEST_F(SdlRendererTest, SpriteOptionsChangeWhatIsDrawn) {
    struct Case {
        const char* name;
        SpriteDraw draw;
        Rgba left;   // at canvas (480, 540)
        Rgba right;  // at canvas (1440, 540)
    };
    const RectF full{0, 0, 1920, 1080};
    // The uv rectangle is x, y, width and height as fractions of the picture, so {0.5, 0, 0.5, 1}
    // stretches the blue half over the whole canvas. A tint multiplies the channels: neither half
    // has any red, so a pure red tint leaves black. Alpha 0.5 over the black clear colour halves
    // 200 to 100. An empty sprite name fills the rectangle with the tint itself.
    const Case cases[] = {
        {"plain", {.sprite = "test_box", .dst = full}, GREEN, BLUE},
        {"mirrored", {.sprite = "test_box", .dst = full, .flipX = true}, BLUE, GREEN},
        {"turned half round", {.sprite = "test_box", .dst = full, .rotation = 180}, BLUE, GREEN},
        {"right half only", {.sprite = "test_box", .dst = full, .uv = {0.5f, 0, 0.5f, 1}}, BLUE, BLUE},
        {"tinted red", {.sprite = "test_box", .dst = full, .tint = {1, 0, 0, 1}}, BLACK, BLACK},
        {"half transparent",
         {.sprite = "test_box", .dst = full, .tint = {1, 1, 1, 0.5f}},
         {0, 100, 0, 255},
         {0, 0, 100, 255}},
        {"plain rectangle", {.sprite = "", .dst = {0, 0, 960, 1080}, .tint = {1, 0, 0, 1}}, RED, BLACK},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = Frame([&](Renderer& r) { r.DrawSprite(c.draw); });
        ASSERT_TRUE(picture->ok());
        EXPECT_TRUE(Near(picture->At(480, 540), c.left)) << Describe(picture->At(480, 540));
        EXPECT_TRUE(Near(picture->At(1440, 540), c.right)) << Describe(picture->At(1440, 540));
    }
}

TEST_F(SdlRendererTest, NineSliceKeepsTheBorderThin) {
    Open();
    auto sliced = Frame([](Renderer& r) { r.DrawSprite({.sprite = "test_frame", .dst = {0, 0, 1200, 1080}, .sliceBorder = 4}); });
    auto stretched = Frame([](Renderer& r) { r.DrawSprite({.sprite = "test_frame", .dst = {0, 0, 1200, 1080}}); });
    // 4 picture pixels of border stay 4 canvas units; stretched they grow to a third of the width.
    EXPECT_TRUE(Near(sliced->At(2, 540), WHITE)) << Describe(sliced->At(2, 540));
    // x = 200 tells the two drawings apart: it lies past the 4 units of the sliced border but
    // within the 400 units that a stretched border takes of the 1200.
    EXPECT_TRUE(Near(sliced->At(200, 540), RED)) << Describe(sliced->At(200, 540));
    // The bottom border covers the last 4 rows, 1076 to 1079, so y = 1077 is inside it.
    EXPECT_TRUE(Near(sliced->At(600, 1077), WHITE)) << Describe(sliced->At(600, 1077));
    EXPECT_TRUE(Near(stretched->At(200, 540), WHITE)) << Describe(stretched->At(200, 540));
    EXPECT_TRUE(Near(stretched->At(600, 540), RED)) << Describe(stretched->At(600, 540));
}

TEST_F(SdlRendererTest, AMissingOrBrokenPictureShowsThePlaceholderAndLogsOneError) {
    struct Case {
        const char* sprite;
        const char* message;
    };
    // The first two messages stop at the colon, so the reason that follows is left open. The third
    // is refused for its name, and there the reason is part of the check.
    const Case cases[] = {
        {"no_such_picture", "Picture \"no_such_picture\" not loaded (pictures/no_such_picture.png): "},
        {"test_broken", "Picture \"test_broken\" not loaded (pictures/test_broken.png): "},
        {"../escape", "Picture \"../escape\" not loaded (pictures/../escape.png): the name leaves the content folder"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // A new capture for each case, so the count below covers this name alone.
        LogCapture log;
        std::unique_ptr<Picture> picture;
        // Three frames ask for the same picture, yet a single error is expected: the failure has
        // to be remembered, not tried and logged again with each draw.
        for (int frame = 0; frame < 3; ++frame) {
            picture = Frame([&](Renderer& r) {
                r.DrawSprite({.sprite = c.sprite, .dst = {0, 0, 1920, 1080}, .tint = {0, 0, 0, 1}});
            });
        }
        // A picture that failed to load reports the placeholder's size. Asking for it comes before
        // the count, so it must not log a second error either.
        EXPECT_EQ(renderer->SpriteSize(c.sprite), (Vec2{64, 64}));
        EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 1);
        EXPECT_TRUE(log.Contains(c.message)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        // A checker of magenta and black squares, not hidden by the tint.
        int magenta = 0;
        int black = 0;
        // The 64 placeholder columns stretched over 1920 units are 30 units wide each, so starting
        // at 15 in steps of 30 hits the middle of each column once. Of the 64 samples, more than
        // 20 must be magenta and more than 20 black.
        for (int x = 15; x < 1920; x += 30) {
            magenta += Near(picture->At(x, 15), MAGENTA, 8);
            black += Near(picture->At(x, 15), BLACK, 8);
        }
        EXPECT_GT(magenta, 20);
        EXPECT_GT(black, 20);
    }
}

TEST_F(SdlRendererTest, ClipsNestAndStopAtTheCanvas) {
    Open();
    auto picture = Frame([](Renderer& r) {
        r.PushClip({100, 100, 800, 800});
        r.PushClip({500, 500, 800, 800});  // the intersection 500..900 remains
        r.DrawSprite({.sprite = "", .dst = {0, 0, 1920, 1080}, .tint = {1, 0, 0, 1}});
        // Popping brings back the outer clip, 100..900, not the full canvas. The blue rectangle
        // from 0 to 300 therefore shows at (200, 200) but not at (50, 50).
        r.PopClip();
        r.DrawSprite({.sprite = "", .dst = {0, 0, 300, 300}, .tint = {0, 0, 1, 1}});
        r.PopClip();
        r.PushClip({1500, 0, 100, 100});
        r.PushClip({0, 900, 100, 100});  // disjoint: nothing at all
        r.DrawSprite({.sprite = "", .dst = {0, 0, 1920, 1080}, .tint = {0, 1, 0, 1}});
        r.PopClip();
        r.PopClip();
    });
    EXPECT_TRUE(Near(picture->At(700, 700), RED));
    // (450, 450) is inside the outer clip only and (950, 700) inside the inner one only, so red at
    // either would mean that the clips were not intersected.
    EXPECT_TRUE(Near(picture->At(450, 450), BLACK));
    EXPECT_TRUE(Near(picture->At(950, 700), BLACK));
    EXPECT_TRUE(Near(picture->At(200, 200), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(picture->At(50, 50), BLACK));
    // The inner clip of the disjoint pair alone would let green through here. Black shows that an
    // empty intersection hides everything instead of lifting the clip.
    EXPECT_TRUE(Near(picture->At(50, 950), BLACK));
}

TEST_F(SdlRendererTest, TheCanvasIsLetterboxedAndPointsMapBack) {
    SdlRenderer& r = Open(960, 600);  // 16:10, so bars above and below
    // The scale is the smaller of 960 / 1920 = 0.5 and 600 / 1080 = 0.56. The canvas is then 540
    // pixels high, and the 60 left over are split into two bars of 30.
    EXPECT_NEAR(r.viewport().scale(), 0.5f, 1e-5);
    EXPECT_NEAR(r.viewport().offset().y, 30, 1e-3);
    // Both the rectangle, which reaches far past the canvas on all sides, and the white clear
    // colour would turn the bars white if drawing were not held to the canvas.
    auto picture = Frame([](Renderer& draw) { draw.DrawSprite({.sprite = "", .dst = {-500, -500, 3000, 3000}}); },
                         Color::White());
    ASSERT_EQ(picture->height(), 600);
    EXPECT_TRUE(Near(picture->At(480, 10), BLACK));  // a bar: nothing drawn there
    EXPECT_TRUE(Near(picture->At(480, 590), BLACK));
    EXPECT_TRUE(Near(picture->At(480, 300), WHITE));
    // The offset comes off before the scale is undone: (300 - 30) / 0.5 = 540, and 480 / 0.5 =
    // 960.
    Vec2 centre = r.WindowToCanvas({480, 300});
    EXPECT_NEAR(centre.x, 960, 0.5f);
    EXPECT_NEAR(centre.y, 540, 0.5f);
    Vec2 corner = r.WindowToCanvas({0, 30});
    EXPECT_NEAR(corner.x, 0, 0.5f);
    EXPECT_NEAR(corner.y, 0, 0.5f);
}

TEST_F(SdlRendererTest, TextIsMeasuredInCanvasUnitsWhateverTheWindowSize) {
    FontSpec font{48, false};
    Vec2 large = Open(1920, 1080).MeasureText(font, "Willkommen zurück");
    // Read before the next Open, which replaces this renderer.
    float lineLarge = renderer->LineHeight(font);
    Vec2 small = Open(640, 360).MeasureText(font, "Willkommen zurück");
    // Compared exactly, as layout in canvas units must not shift by even a fraction when the
    // window changes size.
    EXPECT_EQ(large, small);
    EXPECT_EQ(renderer->LineHeight(font), lineLarge);
    EXPECT_GT(large.x, 48 * 5);
    EXPECT_GT(lineLarge, 48);
    EXPECT_GT(renderer->MeasureText({48, true}, "Willkommen zurück").x, large.x);  // bold is wider
}

// The clear colour shows wherever the draws leave the canvas uncovered, however the frame starts.
TEST_F(SdlRendererTest, TheClearColourShowsWhereNothingCoversIt) {
    struct Case {
        const char* name;
        std::function<void(SdlRenderer&)> draw;
        Rgba left;   // at canvas (100, 540)
        Rgba right;  // at canvas (1800, 540)
    };
    const RectF full{0, 0, 1920, 1080};
    // The see-through case mixes halves of picture and clear colour: 255 / 2 gives 128 red and 200
    // / 2 gives 100 green or blue.
    const Case cases[] = {
        {"nothing drawn", [](SdlRenderer&) {}, RED, RED},
        {"an opaque picture over the whole canvas", [&](SdlRenderer& r) { r.DrawSprite({.sprite = "test_box", .dst = full}); },
         GREEN, BLUE},
        {"an opaque picture over the left half",
         [](SdlRenderer& r) { r.DrawSprite({.sprite = "test_box", .dst = {0, 0, 960, 1080}}); }, GREEN, RED},
        {"a see-through picture over the whole canvas",
         [&](SdlRenderer& r) { r.DrawSprite({.sprite = "test_box", .dst = full, .tint = {1, 1, 1, 0.5f}}); },
         {128, 100, 0, 255}, {128, 0, 100, 255}},
        {"the whole canvas inside a clip of its left half",
         [&](SdlRenderer& r) {
             // The picture's rectangle covers the whole canvas but the clip lets only the left
             // half be drawn, so the right half still needs the clear colour. White there would be
             // left from the previous frame.
             r.PushClip({0, 0, 960, 1080});
             r.DrawSprite({.sprite = "test_box", .dst = full});
             r.PopClip();
         },
         GREEN, RED},
        {"a line first", [&](SdlRenderer& r) {
             // The line runs at y = 10, away from the checked points. It only makes something
             // other than a picture the first draw of the frame.
             std::vector<Vec2> line{{0, 10}, {100, 10}};
             r.DrawLine(line, 4, Color::White());
             r.DrawSprite({.sprite = "test_box", .dst = {0, 0, 960, 1080}});
         },
         GREEN, RED},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame of another colour first, so what is left of it would show.
        Frame([](SdlRenderer& r) { r.DrawSprite({.sprite = "", .dst = {0, 0, 1920, 1080}, .tint = Color::White()}); });
        auto picture = Frame(c.draw, Color::FromRgb(0xFF0000));
        ASSERT_TRUE(picture->ok());
        EXPECT_TRUE(Near(picture->At(100, 540), c.left, 2)) << Describe(picture->At(100, 540));
        EXPECT_TRUE(Near(picture->At(1800, 540), c.right, 2)) << Describe(picture->At(1800, 540));
    }
}

// Lines are kept rasterised in their colour: the same text in another colour or see-through is not the kept one.
TEST_F(SdlRendererTest, TextShowsTheColourItIsDrawnIn) {
    struct Case {
        const char* name;
        Color color;
        Rgba solid;  // a glyph's fully covered pixel over the black background
    };
    // The order matters: one renderer draws the same string in the same font throughout, so a kept
    // line reused without regard to colour would show the previous case's colour. Red returns
    // after green to check that the earlier copy still comes out right.
    const Case cases[] = {
        {"red", Color::FromRgb(0xFF0000), RED},
        {"green", Color::FromRgb(0x00C800), GREEN},
        {"red again", Color::FromRgb(0xFF0000), RED},
        {"half see-through white", Color::White().WithAlpha(0.5f), {128, 128, 128, 255}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = Frame([&](SdlRenderer& r) { r.DrawText({96, true}, "IIII", {100, 100}, c.color); });
        ASSERT_TRUE(picture->ok());
        // The brightest pixel of the text is one the glyphs cover fully.
        Rgba brightest{0, 0, 0, 255};
        for (int y = 100; y < 220; ++y)
            for (int x = 100; x < 400; ++x) {
                Rgba p = picture->At(x, y);
                // Edge pixels are mixed with the black background and so have a smaller sum than
                // fully covered ones.
                if (p.r + p.g + p.b > brightest.r + brightest.g + brightest.b) brightest = p;
            }
        EXPECT_TRUE(Near(brightest, c.solid, 2)) << Describe(brightest);
    }
}

TEST_F(SdlRendererTest, AScreenshotBeforeTheFirstFrameFailsWithAnError) {
    SdlRenderer& r = Open(320, 180);
    LogCapture log;
    // Open alone draws nothing, so there is no frame to save. The failure must show in the return
    // value and in the log, and leave no file behind.
    EXPECT_FALSE(r.SaveScreenshot((folder.path / "none.png").string()));
    EXPECT_TRUE(log.Contains("no frame has been drawn yet"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "none.png"));
}

TEST_F(SdlRendererTest, TheWindowReportsItsResolutions) {
    SdlRenderer& r = Open(800, 600);
    // An open renderer is also the current Display, so code that asks Display for the resolution
    // reaches this window.
    EXPECT_EQ(&Display::Current(), &r);
    Display::Resolution current = r.currentResolution();
    EXPECT_EQ(current.width, 800);
    EXPECT_EQ(current.height, 600);
    EXPECT_FALSE(r.fullScreen());
    EXPECT_FALSE(r.resolutions().empty());
    r.SetResolution(1024, 576, false);
    EXPECT_EQ(r.currentResolution().width, 1024);
    EXPECT_EQ(r.currentResolution().height, 576);
    // 1024 x 576 has the canvas's 16:9 shape, so the width alone gives the scale, about 0.533. The
    // viewport must follow the new size without a frame being drawn in between.
    EXPECT_NEAR(r.viewport().scale(), 1024 / 1920.0f, 1e-4);

    // Full screen keeps the chosen size and gives it back when it ends.
    r.SetFullScreen(true);
    EXPECT_TRUE(r.fullScreen());
    EXPECT_EQ(r.currentResolution().width, 1024);
    // A size set during full screen replaces the remembered one: after leaving, 1280 x 720 is
    // expected and not the 1024 x 576 from before.
    r.SetResolution(1280, 720, true);
    EXPECT_EQ(r.currentResolution().width, 1280);
    r.SetFullScreen(false);
    EXPECT_FALSE(r.fullScreen());
    EXPECT_EQ(r.currentResolution().width, 1280);
    EXPECT_EQ(r.currentResolution().height, 720);
}

}  // namespace
}  // namespace arvolt
