/*
 * Checks what the UI components hand to the renderer when the engine draws a scene. Each test
 * builds objects in the active scene, renders through the engine and compares the sprite or line
 * calls that NullRenderer recorded for the latest frame. Changing a component or transform and
 * rendering again shows the effect of that one change.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/SpriteGlow.h"

namespace arvolt {
namespace {

class Drawing : public ::testing::Test {
protected:
    Drawing() { engine.SetRenderer(&renderer); }
    // Declared before the engine, so it is destroyed after it; the engine is given a plain pointer
    // to it.
    NullRenderer renderer;
    Engine engine;
    Scene& scene = engine.scenes.ActiveScene();
};

TEST_F(Drawing, SiblingOrderIsDrawOrderAndGroupsMultiplyAlpha) {
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Image>("a");
    GameObject& b = scene.CreateObject("b");
    b.AddComponent<Image>("b");
    GameObject& child = a.CreateChild("a1");
    child.AddComponent<Image>("a1");
    a.AddComponent<CanvasGroup>().alpha = 0.5f;
    child.AddComponent<CanvasGroup>().alpha = 0.5f;
    // Drawing goes depth first: "a", then its child "a1", then the sibling "b". Call 1 is
    // therefore the child, whose tint carries both groups: 0.5 * 0.5 = 0.25.
    engine.Render();
    EXPECT_EQ(renderer.spriteNames, (std::vector<std::string>{"a", "a1", "b"}));
    EXPECT_FLOAT_EQ(renderer.spriteCalls[1].tint.a, 0.25f);
    b.SetAsFirstSibling();
    engine.Render();
    EXPECT_EQ(renderer.spriteNames, (std::vector<std::string>{"b", "a", "a1"}));
    // Deactivating the parent takes its child out of the frame as well.
    a.SetActive(false);
    engine.Render();
    EXPECT_EQ(renderer.spriteNames, (std::vector<std::string>{"b"}));
}

TEST_F(Drawing, FilledAndRotatedImages) {
    GameObject& o = scene.CreateObject("bar");
    o.transform.SetAnchorPreset({0, 0});
    o.transform.SetSize({200, 20});
    auto& image = o.AddComponent<Image>("bar");
    image.type = Image::Type::FILLED;
    image.fillAmount = 0.25f;
    engine.Render();
    // A quarter of 200 is 50. The uv rectangle shrinks by the same share, so the picture is cut
    // off rather than squeezed.
    EXPECT_EQ(renderer.spriteCalls[0].dst, (RectF{0, 0, 50, 20}));
    EXPECT_EQ(renderer.spriteCalls[0].uv, (RectF{0, 0, 0.25f, 1}));
    image.fillFromEnd = true;
    engine.Render();
    // Filled from the far end, the same 50 units start at 200 - 50 = 150.
    EXPECT_EQ(renderer.spriteCalls[0].dst, (RectF{150, 0, 50, 20}));

    image.type = Image::Type::SIMPLE;
    o.transform.SetLocalRotation(30);
    engine.Render();
    EXPECT_FLOAT_EQ(renderer.spriteCalls[0].rotation, 30);
}

TEST_F(Drawing, PreserveAspectFitsThePictureAndSlicedPassesItsBorder) {
    GameObject& o = scene.CreateObject("picture");
    o.transform.SetAnchorPreset({0, 0});
    o.transform.SetSize({200, 100});  // NullRenderer pictures are 64x64
    auto& image = o.AddComponent<Image>("square");
    image.preserveAspect = true;
    engine.Render();
    // The square picture is limited by the height and becomes 100x100, leaving 100 units free
    // across. The pivot shares them out: none on the left at pivot 0, 50 at pivot 0.5.
    EXPECT_EQ(renderer.spriteCalls[0].dst, (RectF{0, 0, 100, 100})) << "pivot (0,0): fitted to the top-left";
    o.transform.SetPivot({0.5f, 0.5f});
    // With the pivot in the middle, this position keeps the rectangle at 0,0 to 200,100, so only
    // the fitting changes.
    o.transform.SetAnchoredPosition({100, 50});
    engine.Render();
    EXPECT_EQ(renderer.spriteCalls[0].dst, (RectF{50, 0, 100, 100})) << "centred about the pivot";

    image.preserveAspect = false;
    image.type = Image::Type::SLICED;
    image.sliceBorder = 12;
    engine.Render();
    EXPECT_FLOAT_EQ(renderer.spriteCalls[0].sliceBorder, 12);
    // The component keeps its border of 12, but it reaches the renderer for the SLICED type and
    // not for SIMPLE.
    image.type = Image::Type::SIMPLE;
    engine.Render();
    EXPECT_FLOAT_EQ(renderer.spriteCalls[0].sliceBorder, 0);
}

TEST_F(Drawing, LinesAndGlow) {
    GameObject& o = scene.CreateObject("line");
    auto& line = o.AddComponent<LineRenderer>();
    line.points = {{0, 0}, {100, 0}, {100, 100}};
    GameObject& g = scene.CreateObject("glow");
    auto& glow = g.AddComponent<SpriteGlow>(Color::FromRgb(0xFFD700));
    glow.layers = 4;
    // Step is used instead of Render because the glow's pulse needs time to pass; it draws a frame
    // too.
    engine.Step(0.1f);
    // Three points make one call for the whole line, not one per section. The four sprites are the
    // glow's layers.
    EXPECT_EQ(renderer.lines, 1);
    EXPECT_EQ(renderer.spriteCalls.size(), 4u);
    EXPECT_GT(renderer.spriteCalls[0].dst.w, renderer.spriteCalls[3].dst.w) << "outer layers first";
    float before = glow.Intensity();
    engine.Step(0.3f);
    EXPECT_NE(glow.Intensity(), before) << "the glow pulses";
    EXPECT_GE(glow.Intensity(), glow.minAlpha);
    EXPECT_LE(glow.Intensity(), glow.maxAlpha);
}

}  // namespace
}  // namespace arvolt
