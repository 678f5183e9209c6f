/*
 * Checks the layout arithmetic that places a rectangle on a 1920x1080 canvas with y pointing down.
 * Anchors, pivot, position and size give a place within the parent, or within the canvas for a
 * root, and the parent's scale and rotation are then applied. Positions that went through scale or
 * rotation are compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

namespace arvolt {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(RectTransform, RootIsPlacedOnTheCanvasByAnchorsPivotAndPosition) {
    GameObject o("o");
    // default: centred point anchor, pivot in the middle, 100x100
    ExpectNear(o.transform.WorldPosition(), {960, 540});
    EXPECT_EQ(o.transform.WorldBounds(), (RectF{910, 490, 100, 100}));

    o.transform.SetAnchorPreset({0, 0});
    o.transform.SetAnchoredPosition({20, 30});
    // The preset moves the pivot to the corner along with the anchors. With the pivot still in the
    // middle the bounds would start at (-30, -20).
    EXPECT_EQ(o.transform.WorldBounds(), (RectF{20, 30, 100, 100}));

    o.transform.Stretch();
    EXPECT_EQ(o.transform.Size(), (Vec2{1920, 1080}));
    o.transform.SetOffsetMin({10, 20});
    o.transform.SetOffsetMax({-30, -40});
    // On a stretched rectangle the offsets are insets from the canvas edges: 1920 - 10 - 30 = 1880
    // wide and 1080 - 20 - 40 = 1020 high.
    EXPECT_EQ(o.transform.WorldBounds(), (RectF{10, 20, 1880, 1020}));
}

TEST(RectTransform, ChildFollowsParentScaleRotationAndSize) {
    GameObject parent("p");
    GameObject& child = parent.CreateChild("c");
    parent.transform.SetSize({200, 100});
    child.transform.SetAnchorPreset({1, 1});  // bottom-right corner of the parent
    child.transform.SetSize({10, 10});
    // The parent is centred on (960, 540), so its corner lies half its size away, at (960 + 100,
    // 540 + 50).
    ExpectNear(child.transform.WorldPosition(), {1060, 590});

    // Scaling works about the parent's pivot, so the corner offset (100, 50) becomes (200, 100).
    parent.transform.SetLocalScale({2, 2});
    ExpectNear(child.transform.WorldPosition(), {1160, 640});

    parent.transform.SetLocalScale({1, 1});
    parent.transform.SetLocalRotation(90);  // clockwise on a y-down canvas: +x turns into +y
    // The quarter turn maps an offset (x, y) to (-y, x), here (100, 50) to (-50, 100).
    ExpectNear(child.transform.WorldPosition(), {960 - 50, 540 + 100});

    parent.transform.SetLocalRotation(0);
    parent.transform.SetSize({400, 100});
    ExpectNear(child.transform.WorldPosition(), {1160, 590});
}

TEST(RectTransform, StretchedChildResizesWithItsParent) {
    GameObject parent("p");
    parent.transform.SetSize({300, 200});
    GameObject& child = parent.CreateChild("c");
    child.transform.Stretch();
    child.transform.SetOffsetMin({10, 10});
    child.transform.SetOffsetMax({-10, -10});
    EXPECT_EQ(child.transform.Size(), (Vec2{280, 180}));
    parent.transform.SetSize({500, 200});
    // The insets stay at 10 on each side, so the width follows the parent: 500 - 20 = 480.
    EXPECT_EQ(child.transform.Size(), (Vec2{480, 180}));
}

TEST(RectTransform, ContainsAndWorldPositionRoundTrip) {
    GameObject parent("p");
    // Rotation together with uneven scale makes the round trip depend on a correct inverse of the
    // parent's transform.
    parent.transform.SetLocalRotation(45);
    parent.transform.SetLocalScale({0.5f, 2});
    GameObject& child = parent.CreateChild("c");
    child.transform.SetWorldPosition({100, 900});
    ExpectNear(child.transform.WorldPosition(), {100, 900});
    EXPECT_TRUE(child.transform.ContainsWorldPoint({100, 900}));
    EXPECT_FALSE(child.transform.ContainsWorldPoint({400, 900}));

    GameObject collapsed("z");
    // A zero scale cannot be inverted, so the hit test must answer false even at the object's own
    // position.
    collapsed.transform.SetLocalScale({0, 0});
    EXPECT_FALSE(collapsed.transform.ContainsWorldPoint({960, 540}));
}

TEST(RectTransform, ReparentingWithWorldPositionStays) {
    GameObject a("a");
    GameObject& b = a.CreateChild("b");
    GameObject& c = a.CreateChild("c");
    b.transform.SetAnchoredPosition({300, 0});
    c.transform.SetAnchoredPosition({-200, 100});
    Vec2 before = c.transform.WorldPosition();
    // With true, the local position is recomputed so that c stays where it is on the canvas, at
    // (760, 640).
    c.SetParent(&b, true);
    ExpectNear(c.transform.WorldPosition(), before);
    // From here on c follows its new parent and moves by the same 10 units.
    b.transform.SetAnchoredPosition({310, 0});
    ExpectNear(c.transform.WorldPosition(), before + Vec2{10, 0});
}

}  // namespace
}  // namespace arvolt
