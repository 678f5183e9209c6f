// The bag help's pictures on the help's illustration area, on the fixed time step: a trunk card is carried onto a
// deck card and the two trade places with the deck's rarity following, selling and upgrading take turns, and the
// filter picture walks its loop (pointer, filter, sort arrow, sorted trunk, delete, first order)
// and starts over; all three are shot in every screenshot setting with a clean layout.
#include <gtest/gtest.h>

#include <string>

#include "cards/view/CardUiManager.h"
#include "collection/ui/BagChangeCard.h"
#include "collection/ui/BagHelpIllustrations.h"
#include "collection/ui/BagSellUpgradeCard.h"
#include "collection/ui/BagTrunkFilter.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/LayoutCheck.h"
#include "support/ModuleFixture.h"
#include "support/ScreenshotSettings.h"
#include "support/UiDriver.h"
#include "ui/Layout.h"
#include "ui/Theme.h"

namespace arvolt {
namespace {

class BagHelp : public ModuleFixture {
protected:
    BagHelp() {
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        EXPECT_TRUE(LoadModule(*localizationManager));
        EXPECT_TRUE(LoadModule(*cardInstanceManager));
    }
    ~BagHelp() override { Paths::ResetOverrides(); }

    // The help's illustration area, centred on a canvas, with the bag pages on it.
    std::vector<GameObject*> Pages(Engine& e) {
        GameObject& canvas = e.scenes.ActiveScene().CreateObject("Canvas");
        canvas.transform.SetAnchors({0, 0}, {0, 0});
        canvas.transform.SetPivot({0, 0});
        canvas.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
        GameObject& area = layout::Child(canvas, "Illustration", layout::Full().Centred({900, 440}));
        area.AddComponent<Image>("", Theme::Standard().colors.stage);
        return BagHelpIllustrations::BuildBagPages(area);
    }
};

TEST_F(BagHelp, TheSwapPictureCarriesTheTrunkCardOverAndTheCardsTradePlaces) {
    NullRenderer renderer;
    Engine engine;
    engine.SetRenderer(&renderer);
    test::UiDriver ui(engine);
    const auto pages = Pages(engine);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_NE(pages[0], nullptr);
    auto& help = *pages[0]->GetComponent<BagChangeCard>();
    pages[0]->SetActive(true);
    ui.Frames(1);
    ASSERT_NE(help.draggedView->GetCard(), nullptr);
    EXPECT_EQ(help.draggedView->GetCard()->id, "5_1");
    EXPECT_EQ(help.targetView->GetCard()->id, "1_1");
    EXPECT_EQ(help.draggedView->GetCard()->playerCard, Card::Owner::PLAYER_CARD);
    EXPECT_EQ(help.rarityText->text, "Deck rarity 16");
    const Vec2 home = help.draggedView->transform().WorldBounds().Center();
    const Vec2 target = help.targetView->transform().WorldBounds().Center();
    auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2; };
    ui.Seconds(0.9f);  // still waiting at home
    EXPECT_TRUE(near(help.draggedView->transform().WorldBounds().Center(), home));
    ui.Seconds(0.6f);  // on its way, halfway or so
    const Vec2 moving = help.draggedView->transform().WorldBounds().Center();
    EXPECT_LT(moving.x, home.x - 20);
    EXPECT_GT(moving.x, target.x + 20);
    ui.Seconds(0.6f);  // 2.1 s: dropped, the two traded places and the carried view is home again
    EXPECT_EQ(help.CompletedSwaps(), 1);
    EXPECT_TRUE(near(help.draggedView->transform().WorldBounds().Center(), home));
    EXPECT_EQ(help.draggedView->GetCard()->id, "1_1");
    EXPECT_EQ(help.targetView->GetCard()->id, "5_1");
    EXPECT_EQ(help.rarityText->text, "Deck rarity 19");
    ui.Seconds(2);  // and back
    EXPECT_EQ(help.CompletedSwaps(), 2);
    EXPECT_EQ(help.draggedView->GetCard()->id, "5_1");
    EXPECT_EQ(help.rarityText->text, "Deck rarity 16");
    // Shown again, it starts over with the first cards in their places.
    ui.Seconds(2);
    EXPECT_EQ(help.draggedView->GetCard()->id, "1_1");
    pages[0]->SetActive(false);
    pages[0]->SetActive(true);
    ui.Frames(1);
    EXPECT_EQ(help.CompletedSwaps(), 0);
    EXPECT_EQ(help.draggedView->GetCard()->id, "5_1");
    EXPECT_TRUE(near(help.draggedView->transform().WorldBounds().Center(), home));
}

TEST_F(BagHelp, SellingAndUpgradingTakeTurns) {
    NullRenderer renderer;
    Engine engine;
    engine.SetRenderer(&renderer);
    test::UiDriver ui(engine);
    const auto pages = Pages(engine);
    ASSERT_EQ(pages.size(), 3u);
    auto& help = *pages[1]->GetComponent<BagSellUpgradeCard>();
    pages[1]->SetActive(true);
    ui.Frames(1);
    ASSERT_NE(help.cardView->GetCard(), nullptr);
    EXPECT_EQ(help.cardView->GetCard()->id, BagSellUpgradeCard::CARD_ID);
    const Vec2 home = help.cardView->transform().WorldBounds().Center();
    auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2; };
    ui.Seconds(2.5f);  // a second's wait and a second's move: on the sell field
    EXPECT_TRUE(near(help.cardView->transform().WorldBounds().Center(), help.sellTarget->transform.WorldBounds().Center()));
    ui.Seconds(1);  // back home, bound for the upgrade field
    EXPECT_TRUE(near(help.cardView->transform().WorldBounds().Center(), home));
    EXPECT_EQ(help.CompletedMoves(), 1);
    ui.Seconds(2);
    EXPECT_TRUE(near(help.cardView->transform().WorldBounds().Center(), help.upgradeTarget->transform.WorldBounds().Center()));
    ui.Seconds(1);
    EXPECT_EQ(help.CompletedMoves(), 2);
    EXPECT_TRUE(help.towardsSell);
    // Shown again, it starts over from home towards the sell field.
    pages[1]->SetActive(false);
    ui.Seconds(0.5f);
    pages[1]->SetActive(true);
    ui.Seconds(2.5f);
    EXPECT_TRUE(near(help.cardView->transform().WorldBounds().Center(), help.sellTarget->transform.WorldBounds().Center()));
}

TEST_F(BagHelp, TheFilterPictureWalksItsLoop) {
    NullRenderer renderer;
    Engine engine;
    engine.SetRenderer(&renderer);
    test::UiDriver ui(engine);
    const auto pages = Pages(engine);
    auto& help = *pages[2]->GetComponent<BagTrunkFilter>();
    pages[2]->SetActive(true);
    ui.Frames(1);
    using H = BagTrunkFilter;
    EXPECT_EQ(help.title->text, "Page 1");
    EXPECT_TRUE(help.trunkView->activeSelf());
    EXPECT_FALSE(help.filterView->activeSelf());
    EXPECT_EQ(help.cardViews[0]->GetCard()->id, "1_1");
    EXPECT_EQ(help.sortPicture, 2);
    ui.Seconds(1.5f);
    EXPECT_TRUE(help.IsPointing(H::FILTER_POINTER));
    EXPECT_EQ(help.filterButtonIcon->sprite, "icon_magnifier");
    ui.Seconds(2);  // 3.5 s: the filter view, no pointer yet
    EXPECT_TRUE(help.filterView->activeSelf());
    EXPECT_TRUE(help.deleteButton->activeSelf());
    EXPECT_EQ(help.title->text, "Filter");
    EXPECT_EQ(help.filterButtonIcon->sprite, "icon_box");
    EXPECT_FALSE(help.IsPointing(H::FILTER_POINTER));
    ui.Seconds(1);  // 4.5 s: pointing at the sort button, the arrow still "none"
    EXPECT_TRUE(help.IsPointing(H::SORT_POINTER));
    EXPECT_EQ(help.sortPicture, 2);
    ui.Seconds(1);  // 5.5 s
    EXPECT_EQ(help.sortPicture, 0);
    EXPECT_EQ(help.sortArrow->sprite, "sort_arrow_0");
    ui.Seconds(1);  // 6.5 s: sorted, the trunk with the first and third cards exchanged
    EXPECT_EQ(help.sortPicture, 1);
    EXPECT_FALSE(help.IsPointing(H::SORT_POINTER));
    EXPECT_TRUE(help.trunkView->activeSelf());
    EXPECT_TRUE(help.IsSortedShown());
    EXPECT_EQ(help.cardViews[0]->GetCard()->id, "10_4A");
    EXPECT_EQ(help.cardViews[2]->GetCard()->id, "1_1");
    ui.Seconds(3);  // 9.5 s: the filter again, pointing at delete
    EXPECT_TRUE(help.filterView->activeSelf());
    EXPECT_TRUE(help.IsPointing(H::DELETE_POINTER));
    EXPECT_EQ(help.sortPicture, 1);
    ui.Seconds(2);  // 11.5 s: cleared, the first order
    EXPECT_EQ(help.sortPicture, 2);
    EXPECT_FALSE(help.IsSortedShown());
    EXPECT_EQ(help.cardViews[0]->GetCard()->id, "1_1");
    ui.Seconds(2);  // 13.5 s: the loop starts over
    EXPECT_EQ(help.CompletedLoops(), 1);
    ui.Seconds(1);
    EXPECT_TRUE(help.IsPointing(H::FILTER_POINTER));
}

TEST_F(BagHelp, ShownInEverySettingWithACleanLayout) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        Engine e;
        e.SetRenderer(&sdl);
        test::UiDriver ui(e, true);
        const auto pages = Pages(e);
        pages[0]->SetActive(true);
        ui.Seconds(1.5f);  // the trunk card on its way over the deck
        ui.Settle(1);
        test::ExpectCleanLayout(e);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("bag_help_swap")));
        pages[0]->SetActive(false);
        pages[1]->SetActive(true);
        ui.Seconds(2.5f);
        ui.Settle(1);
        test::ExpectCleanLayout(e);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("bag_help_sell_upgrade")));
        pages[1]->SetActive(false);
        pages[2]->SetActive(true);
        ui.Seconds(4.5f);  // the filter view, pointing at the sort button
        ui.Settle(1);
        test::ExpectCleanLayout(e);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("bag_help_filter")));
        ui.Seconds(2.5f);  // the sorted trunk
        ui.Settle(1);
        test::ExpectCleanLayout(e);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("bag_help_filter_sorted")));
    });
}

}  // namespace
}  // namespace arvolt
