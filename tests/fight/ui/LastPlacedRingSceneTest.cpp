// The ring around the card placed last follows the card's rounded corners: solid along the sides, and clear of the
// square box's corners, where a ring of straight bars showed a sharp corner around a rounded card.
#include <gtest/gtest.h>

#include <string>

#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/ui/Image.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchSceneFixture.h"
#include "support/ScreenshotSettings.h"
#include "ui/Theme.h"

namespace arvolt {
namespace {

class LastPlacedRingSceneTest : public test::MatchSceneFixture {};

TEST_F(LastPlacedRingSceneTest, TheRingRunsRoundTheCardsCornersAndAlongItsSides) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto sdl = SdlRenderer::Create({.width = 1920, .height = 1080}, error);  // the canvas size: one pixel per unit
    ASSERT_TRUE(sdl) << error;
    FightManager* fight = StartStoryMatch(Stage::Difficulty::EASY, 3, sdl.get(), 2);
    ASSERT_NE(fight, nullptr);
    // Past the opening, whose dimmed board would tint every colour.
    ASSERT_TRUE(Ui().StepUntil([&] { return fight->playerTurn && fight->playerDeckManager->activate; }, 20000));
    Ui().Seconds(1);
    GameObject& mark = *fight->lastPlacedMark;
    GameObject* ring = mark.Find("Ring");
    ASSERT_NE(ring, nullptr);
    // Only the ring is looked at: the two glow layers around it are put out.
    mark.transform.SetAnchoredPosition(FightScene::FieldCentre(0));
    mark.SetActive(true);
    mark.GetComponent<Image>()->color = Color::FromRgb(0, 0);
    mark.Find("Pulse")->SetActive(false);
    Ui().Frames(1);
    Ui().DrawFrame();
    const std::string file = test::ArtefactsDir() / "fight_last_placed_ring_1920x1080_en.png";
    ASSERT_TRUE(sdl->SaveScreenshot(file));
    test::Picture picture(file);
    ASSERT_TRUE(picture.ok());

    const RectF box = ring->transform.WorldBounds();
    const RectF card = fight->gameFieldCards[0]->transform().WorldBounds();
    EXPECT_GT(box.w, card.w);  // around the card, not on it
    const Color glow = Theme::Standard().colors.glow;
    const test::Rgba ringColour{static_cast<int>(glow.r * 255), static_cast<int>(glow.g * 255),
                                static_cast<int>(glow.b * 255), 255};
    const auto at = [&](float x, float y) { return picture.At(static_cast<int>(x), static_cast<int>(y)); };
    // Solid in the middle of each side.
    const float inside = (box.w - card.w) / 4;  // half way through the ring's width
    const float midX = box.x + box.w / 2;
    const float midY = box.y + box.h / 2;
    for (const test::Rgba side : {at(midX, box.y + inside), at(midX, box.y + box.h - inside), at(box.x + inside, midY),
                                  at(box.x + box.w - inside, midY)})
        EXPECT_TRUE(test::Near(side, ringColour)) << test::Describe(side);
    // Clear at the box's four corners, where the rounded ring turns inside them.
    for (const test::Rgba corner : {at(box.x + inside, box.y + inside), at(box.x + box.w - inside, box.y + inside),
                                    at(box.x + inside, box.y + box.h - inside),
                                    at(box.x + box.w - inside, box.y + box.h - inside)})
        EXPECT_FALSE(test::Near(corner, ringColour, 60)) << test::Describe(corner);
}

}  // namespace
}  // namespace arvolt
