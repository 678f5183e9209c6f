// Layout areas: rows, columns, stacks, grids and strips cut the parent as drawn on paper, and stay anchored so a
// parent of another size keeps fixed parts fixed, gives shares what is left, and keeps bottom rows at the bottom.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/Layout.h"

namespace arvolt {
namespace {

using namespace layout;

void ExpectRect(const RectF& r, RectF want) {
    EXPECT_FLOAT_EQ(r.x, want.x);
    EXPECT_FLOAT_EQ(r.y, want.y);
    EXPECT_FLOAT_EQ(r.w, want.w);
    EXPECT_FLOAT_EQ(r.h, want.h);
}

TEST(LayoutAreas, RowsGiveFixedRowsTheirHeightAndTheFillWhatIsLeftAtAnyParentHeight) {
    const auto rows = Rows(Full(), {100, Fill, 50}, 10);
    ASSERT_EQ(rows.size(), 3u);
    ExpectRect(rows[0].In({400, 1000}), {0, 0, 400, 100});
    ExpectRect(rows[1].In({400, 1000}), {0, 110, 400, 830});
    ExpectRect(rows[2].In({400, 1000}), {0, 950, 400, 50});
    // Shorter: the fill shrinks, the last row stays at the bottom.
    ExpectRect(rows[1].In({400, 600}), {0, 110, 400, 430});
    ExpectRect(rows[2].In({400, 600}), {0, 550, 400, 50});
}

TEST(LayoutAreas, SharesSplitWhatTheFixedColumnsAndGapsLeave) {
    const auto columns = Columns(Full().Inset(20), {Share(2), 100, Fill}, 20);
    ASSERT_EQ(columns.size(), 3u);
    // 1000 - 40 inset - 100 fixed - 40 gaps = 820: 2/3 and 1/3.
    ExpectRect(columns[0].In({1000, 300}), {20, 20, 820.0f * 2 / 3, 260});
    ExpectRect(columns[1].In({1000, 300}), {20 + 820.0f * 2 / 3 + 20, 20, 100, 260});
    ExpectRect(columns[2].In({1000, 300}), {1000 - 20 - 820.0f / 3, 20, 820.0f / 3, 260});
}

TEST(LayoutAreas, StacksAreCentredAsAGroupAndGridsFillRowByRow) {
    const auto across = HStack(Full(), 3, {100, 40}, 20);
    ASSERT_EQ(across.size(), 3u);
    ExpectRect(across[0].In({1000, 200}), {330, 80, 100, 40});  // 340 wide, centred
    ExpectRect(across[2].In({1000, 200}), {570, 80, 100, 40});
    ExpectRect(across[1].In({600, 100}), {250, 30, 100, 40});   // still centred in another parent
    const auto down = VStack(Full(), 2, {200, 50}, 10);
    ExpectRect(down[1].In({400, 400}), {100, 205, 200, 50});  // 110 high from 145
    const auto cells = Grid(Full(), 3, 2, {10, 20});
    ASSERT_EQ(cells.size(), 6u);
    ExpectRect(cells[0].In({320, 220}), {0, 0, 100, 100});
    ExpectRect(cells[4].In({320, 220}), {110, 120, 100, 100});
}

TEST(LayoutAreas, StripsCornersAndPartsOfAnArea) {
    const Area box = Full().Inset({10, 20, 30, 40});
    ExpectRect(box.In({500, 400}), {10, 20, 460, 340});
    ExpectRect(box.Top(50).In({500, 400}), {10, 20, 460, 50});
    ExpectRect(box.Bottom(50).In({500, 400}), {10, 310, 460, 50});
    ExpectRect(box.Left(60).In({500, 400}), {10, 20, 60, 340});
    ExpectRect(box.Right(60).In({500, 400}), {410, 20, 60, 340});
    ExpectRect(box.At({1, 0}, {40, 40}).In({500, 400}), {430, 20, 40, 40});  // the top-right corner
    ExpectRect(box.Centred({100, 100}).Moved({5, -5}).In({500, 400}), {195, 135, 100, 100});
    ExpectRect(box.Part({0.5f, 0}, {1, 0.5f}).In({500, 400}), {240, 20, 230, 170});
}

TEST(LayoutAreas, AnAppliedAreaFollowsItsParentWhenItChangesSize) {
    Engine engine;
    GameObject& parent = engine.scenes.ActiveScene().CreateObject("Parent");
    parent.transform.SetAnchors({0, 0}, {0, 0});
    parent.transform.SetPivot({0, 0});
    parent.transform.SetSize({800, 600});
    GameObject& footer = Child(parent, "Footer", Full().Bottom(100).Inset({20, 0, 20, 10}));
    ExpectRect(footer.transform.WorldBounds(), {20, 500, 760, 90});
    parent.transform.SetSize({1000, 400});
    ExpectRect(footer.transform.WorldBounds(), {20, 300, 960, 90});
}

}  // namespace
}  // namespace arvolt
