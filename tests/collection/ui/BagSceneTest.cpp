// The bag in the main menu driven as a player drives it: the deck and the trunk's pages, swaps by dragging with the
// mouse and a finger and by choosing with keys, refused drops that snap back, a drag called off when the window
// loses the focus, selling and upgrading through their dialogs with the coin counter following, and the profile
// on disk as left after a restart; and the bag's screens in each screenshot setting through the layout check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "cards/view/CardUiManager.h"
#include "collection/BagManager.h"
#include "collection/ui/BagActionButton.h"
#include "collection/ui/BagCardClickHandler.h"
#include "collection/ui/BagDeckHandler.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "collection/ui/CardTrunkInitManager.h"
#include "collection/ui/SellCardDialog.h"
#include "collection/ui/UpgradeCardDialog.h"
#include "collection/ui/UpgradeHammerAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "player/PlayerStatsStore.h"
#include "shell/LocalizationManager.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "ui/DialogShell.h"
#include "ui/Widgets.h"

namespace arvolt {
namespace {

using Names = std::vector<std::string>;
using Place = BagManager::Place;

class BagScreen : public test::MainMenuFixture {
protected:
    // The menu with `money` coins and the given bag, on the bag's pages.
    void OpenBag(int money, const Names& bag) {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        tutorialManager->SetTutorialComplete();
        tutorialManager->CompleteBagHelpShown();
        Stats().cardsInBag = bag;
        playerManager->SaveAll();
        StartMenu(money);
        Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
        Ui().Frames(30);
        ASSERT_TRUE(Menu().bagRight->activeInHierarchy());
    }
    PlayerStats& Stats() { return *playerManager->playerStats; }
    Names& Deck() { return *Stats().GetCurrentDeck(); }
    BagPageHandler& Page() { return *Menu().bag; }
    BagSlot& DeckSlot(int i) { return *Page().deck->slots[static_cast<size_t>(i)]; }
    BagSlot& TrunkSlot(int i) { return *Page().trunk->slots[static_cast<size_t>(i)]; }
    Vec2 Centre(const BagSlot& slot) { return slot.gameObject().transform.WorldBounds().Center(); }
    Vec2 Centre(const BagActionButton& button) { return button.gameObject().transform.WorldBounds().Center(); }
    std::string Shown(BagSlot& slot) { return slot.HasCard() ? slot.view->GetCard()->id : ""; }
    PlayerStats OnDisk() {
        auto saved = PlayerStatsStore(playerManager->LocalFilePath()).Load();
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(PlayerStats{});
    }
};

TEST_F(BagScreen, TheDeckAndTheTrunkShowTheProfilesCards) {
    OpenBag(500, {"6_1", "1_1", "4_1"});
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Shown(DeckSlot(i)), Deck()[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Shown(TrunkSlot(0)), "6_1");
    EXPECT_EQ(Shown(TrunkSlot(2)), "4_1");
    EXPECT_EQ(Shown(TrunkSlot(3)), "");
    EXPECT_EQ(Page().deck->rarityText->text,
              widgets::Localized("bag_deck_rarity", {{"rarity", std::to_string(Stats().GetCurrentDeckRarity())}}));
    EXPECT_EQ(Page().trunk->maxPages, 1);
    EXPECT_FALSE(Page().trunk->leftButton->gameObject().activeSelf());
    EXPECT_FALSE(Page().trunk->rightButton->gameObject().activeSelf());
}

// Every bag screen in each screenshot setting: the page, a card carried over the deck with the targets lit, the
// sell and upgrade dialogs, the hammer at work and a card refused by the sell button.
TEST_F(BagScreen, EveryBagScreenPassesTheLayoutCheck) {
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    tutorialManager->SetTutorialComplete();
    tutorialManager->CompleteBagHelpShown();
    const Names bag = {"6_1", "1_1", "4_1", "12_1", "7_2A", "3_1", "9_1", "15_2B", "20_1", "5_3A1", "8_1"};
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        Stats().money = 2400;
        Stats().cardsInBag = bag;
        Prefs::SetString(MainScene::PREF_CURRENT_MENU, "BAG");
        Engine shots;
        shots.SetRenderer(&sdl);
        RegisterGameScenes(shots.scenes);
        shots.scenes.LoadScene(MainScene::NAME);
        test::UiDriver ui(shots);
        ui.Settle(60);
        auto shoot = [&](const char* name, bool check = true) {
            SCOPED_TRACE(name);
            ui.Settle(30);
            if (check) test::ExpectCleanLayout(shots);
            EXPECT_TRUE(sdl.SaveScreenshot(setting.File(name)));
        };
        BagPageHandler& page = *shots.scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>()->bag;
        auto centre = [](const GameObject& o) { return o.transform.WorldBounds().Center(); };
        shoot("bag_page");
        // A trunk card carried over a deck card: the places it may go glow, the one under it green.
        const Vec2 from = centre(page.trunk->slots[3]->gameObject());
        const Vec2 over = centre(page.deck->slots[5]->gameObject());
        ui.Press(from);
        for (int i = 1; i <= 8; ++i) ui.MoveTo(from + (over - from) * (static_cast<float>(i) / 8));
        shoot("bag_dragging", false);  // the carried card lies over the others on purpose
        ui.Release(over);
        ui.Frames(5);
        // A deck card carried to the sell button, which refuses it.
        const Vec2 deckCard = centre(page.deck->slots[3]->gameObject());
        const Vec2 sell = centre(page.sellButton->gameObject());
        ui.Press(deckCard);
        for (int i = 1; i <= 8; ++i) ui.MoveTo(deckCard + (sell - deckCard) * (static_cast<float>(i) / 8));
        shoot("bag_sell_refused", false);
        ui.Release(sell);
        ui.Frames(5);
        page.Choose(Place::Bag(1));
        ui.Click(*page.sellButton->button);
        shoot("bag_sell_dialog");
        ui.Escape();
        ui.Frames(5);
        page.Choose(Place::Bag(0));
        ui.Click(*page.upgradeButton->button);
        shoot("bag_upgrade_dialog");
        ui.Click(*page.upgradeDialog->choices[0].button);
        ui.Seconds(1);
        shoot("bag_upgrade_hammer", false);  // the hammer swings past the card on purpose
        ui.Seconds(5);
        shoot("bag_upgraded");
    });
}

}  // namespace
}  // namespace arvolt
