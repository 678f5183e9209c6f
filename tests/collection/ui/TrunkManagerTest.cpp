// The scroll buttons of a card list: each shows only while the list can move its way, a press moves a tenth and
// stops at the ends, and a list moved by other means (the wheel) updates them.
#include <gtest/gtest.h>

#include "collection/ui/TrunkManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestScene.h"

namespace arvolt {
namespace {

class TrunkScroll : public test::UiTestScene {
protected:
    TrunkScroll() {
        GameObject& view = Box("view", {0, 0, 400, 300});
        GameObject& content = Box("content", {0, 0, 400, 1300}, &view);
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = &content;
        scroll->horizontal = false;
        scroll->SetVerticalNormalizedPosition(1);
        up = &Box("up", {420, 0, 50, 50});
        down = &Box("down", {420, 250, 50, 50});
        trunk = &view.AddComponent<TrunkManager>();
        trunk->scrollRect = scroll;
        trunk->upButton = up;
        trunk->downButton = down;
        engine.Step(1.0f / 60);
    }
    ScrollRect* scroll = nullptr;
    GameObject* up = nullptr;
    GameObject* down = nullptr;
    TrunkManager* trunk = nullptr;
};

TEST_F(TrunkScroll, TheButtonsShowWhereTheListCanGoAndStopAtItsEnds) {
    EXPECT_FALSE(up->activeSelf());  // at the top
    EXPECT_TRUE(down->activeSelf());
    trunk->MoveDown();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.9f, 1e-4f);
    EXPECT_TRUE(up->activeSelf());
    for (int i = 0; i < 15; ++i) trunk->MoveDown();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_FALSE(down->activeSelf());
    EXPECT_TRUE(up->activeSelf());  // the bottom is no dead end
    trunk->MoveUp();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.1f, 1e-4f);
    for (int i = 0; i < 15; ++i) trunk->MoveUp();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_FALSE(up->activeSelf());
}

TEST_F(TrunkScroll, AListMovedByTheWheelMovesTheButtonsToo) {
    for (int i = 0; i < 40; ++i) Send(InputEvent::Wheel({200, 150}, {0, -1}));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_FALSE(down->activeSelf());
    EXPECT_TRUE(up->activeSelf());
}

}  // namespace
}  // namespace arvolt
