// The bag help as the main menu shows it: the help dialog's three bag pages carry their pictures, which move, and
// each page passes the layout check in every screenshot setting.
#include <gtest/gtest.h>

#include "cards/view/CardUiManager.h"
#include "collection/ui/BagChangeCard.h"
#include "collection/ui/BagSellUpgradeCard.h"
#include "collection/ui/BagTrunkFilter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fight/ui/help/HelpDialogHandler.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "shell/TutorialManager.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "ui/Widgets.h"

namespace arvolt {
namespace {

class BagHelpMenu : public test::MainMenuFixture {};

TEST_F(BagHelpMenu, TheBagPagesShowTheirPicturesInEverySetting) {
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    tutorialManager->SetTutorialComplete();
    tutorialManager->CompleteBagHelpShown();
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        Prefs::SetString(MainScene::PREF_CURRENT_MENU, "MAIN");
        Engine shots;
        shots.SetRenderer(&sdl);
        RegisterGameScenes(shots.scenes);
        shots.scenes.LoadScene(MainScene::NAME);
        test::UiDriver ui(shots);
        ui.Settle(60);
        MainScene& menu = *shots.scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>();
        HelpDialogHandler& help = *menu.helpDialog;
        ASSERT_EQ(help.bagHelpAnimations.size(), 3u);
        tutorialManager->helpType = TutorialManager::HelpType::BAG;
        help.Show();
        ui.Settle(60);
        GameObject& swap = *help.bagHelpAnimations[0];
        EXPECT_TRUE(swap.activeInHierarchy());
        auto& change = *swap.GetComponent<BagChangeCard>();
        // The trunk card sets off over the deck card within its wait and a little of its move.
        auto carried = [&] { return change.draggedView->transform().WorldBounds().Center().x; };
        const float start = carried();
        const float deckCard = change.targetView->transform().WorldBounds().Center().x;
        EXPECT_TRUE(ui.StepUntil([&] { return carried() < start - (start - deckCard) * 0.4f; }, 150));
        EXPECT_EQ(change.CompletedSwaps(), 0);
        EXPECT_GT(carried(), deckCard + 20);
        ui.Settle(1);
        test::ExpectCleanLayout(shots);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("bag_help_page_1")));
        ui.Click(*help.forwardButton);
        EXPECT_FALSE(swap.activeInHierarchy());
        GameObject& sell = *help.bagHelpAnimations[1];
        EXPECT_TRUE(sell.activeInHierarchy());
        auto& picture = *sell.GetComponent<BagSellUpgradeCard>();
        ui.Seconds(2.5f);  // on the sell field
        ui.Settle(1);
        EXPECT_TRUE(picture.cardView->transform().WorldBounds().Contains(
            picture.sellTarget->transform.WorldBounds().Center()));
        test::ExpectCleanLayout(shots);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("bag_help_page_2")));
        ui.Click(*help.forwardButton);
        EXPECT_FALSE(sell.activeInHierarchy());
        // The page buttons keep their signs over the menu's fetching of texts.
        EXPECT_EQ(widgets::CaptionOf(*help.backButton).text, "<");
        auto& filter = *help.bagHelpAnimations[2]->GetComponent<BagTrunkFilter>();
        EXPECT_TRUE(filter.gameObject().activeInHierarchy());
        ui.Seconds(6.6f);  // the sorted trunk
        ui.Settle(1);
        EXPECT_TRUE(filter.IsSortedShown());
        test::ExpectCleanLayout(shots);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("bag_help_page_3")));
    });
}

}  // namespace
}  // namespace arvolt
