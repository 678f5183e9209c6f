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

// A finger's drag, as the touch screen delivers it.
void TouchDrag(Engine& engine, Vec2 from, Vec2 to, int moves = 8) {
    engine.QueueInput(InputEvent::PointerDown(from, 0));
    engine.Step(test::UiDriver::STEP, false);
    for (int i = 1; i <= moves; ++i) {
        engine.QueueInput(InputEvent::PointerMove(from + (to - from) * (static_cast<float>(i) / moves), 0));
        engine.Step(test::UiDriver::STEP, false);
    }
    engine.QueueInput(InputEvent::PointerUp(to, 0));
    engine.Step(test::UiDriver::STEP, false);
}

TEST_F(BagScreen, DraggingABagCardOntoADeckCardSwapsThemWithTheMouseAndWithAFinger) {
    OpenBag(500, {"5_4A", "1_1", "4_1"});
    Deck()[2] = "3_1";
    Page().Refresh();
    Ui().Drag(Centre(TrunkSlot(0)), Centre(DeckSlot(2)), 8);
    Ui().Frames(2);
    EXPECT_EQ(Deck()[2], "5_4A");
    EXPECT_EQ(Stats().cardsInBag, (Names{"3_1", "1_1", "4_1"}));
    EXPECT_EQ(Shown(DeckSlot(2)), "5_4A");
    EXPECT_EQ(Shown(TrunkSlot(0)), "3_1");
    // The deck rarity label follows the swap.
    const int rarity = Stats().GetCurrentDeckRarity();
    EXPECT_NE(rarity, 55);
    EXPECT_EQ(Page().deck->rarityText->text, widgets::Localized("bag_deck_rarity", {{"rarity", std::to_string(rarity)}}));
    EXPECT_EQ(TrunkSlot(0).view->gameObject().transform.anchoredPosition(), Vec2(0, 0));  // back in its socket
    EXPECT_EQ(OnDisk().cardsInBag, Stats().cardsInBag);
    EXPECT_EQ((*OnDisk().GetCurrentDeck())[2], "5_4A");
    // A finger reorders the bag: the two trunk cards trade places.
    TouchDrag(*engine, Centre(TrunkSlot(2)), Centre(TrunkSlot(0)));
    Ui().Frames(2);
    EXPECT_EQ(Stats().cardsInBag, (Names{"4_1", "1_1", "3_1"}));
    EXPECT_EQ(Shown(TrunkSlot(0)), "4_1");
    EXPECT_EQ(OnDisk().cardsInBag, Stats().cardsInBag);
    EXPECT_EQ(bagManager->draggingCard, nullptr);
}

TEST_F(BagScreen, WhileACardIsCarriedThePlacesItMayGoLightAndARefusedDropSnapsBack) {
    OpenBag(500, {"6_1", "1_1"});
    const std::string before = OnDisk().ToString();
    const Vec2 from = Centre(TrunkSlot(1));
    Ui().Press(from);
    for (int i = 1; i <= 6; ++i) Ui().MoveTo(from + (Centre(DeckSlot(0)) - from) * (i / 6.0f));
    ASSERT_NE(Page().Carried(), nullptr);
    EXPECT_EQ(bagManager->draggingCard, TrunkSlot(1).view);
    EXPECT_NE(TrunkSlot(1).view->gameObject().transform.anchoredPosition(), Vec2(0, 0));  // it follows the pointer
    EXPECT_EQ(TrunkSlot(1).light, BagSlot::Light::CARRIED);
    EXPECT_EQ(DeckSlot(0).light, BagSlot::Light::NONE);  // a wall never leaves its slot
    EXPECT_EQ(DeckSlot(1).light, BagSlot::Light::NONE);
    for (int i = 2; i < 8; ++i) EXPECT_EQ(DeckSlot(i).light, BagSlot::Light::TARGET) << i;
    EXPECT_EQ(TrunkSlot(0).light, BagSlot::Light::TARGET);
    EXPECT_EQ(TrunkSlot(2).light, BagSlot::Light::NONE);  // an empty compartment
    EXPECT_FALSE(Page().sellButton->actionNotAvailable->activeSelf());  // a bag card may be sold
    Ui().MoveTo(Centre(DeckSlot(3)));
    EXPECT_EQ(DeckSlot(3).light, BagSlot::Light::HOVER);
    Ui().MoveTo(Centre(DeckSlot(0)));
    Ui().Release(Centre(DeckSlot(0)));
    Ui().Frames(2);
    EXPECT_EQ(Stats().cardsInBag, (Names{"6_1", "1_1"}));
    EXPECT_EQ(Deck()[0], "0_Wall");
    EXPECT_EQ(TrunkSlot(1).view->gameObject().transform.anchoredPosition(), Vec2(0, 0));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(DeckSlot(i).light, BagSlot::Light::NONE) << i;
    // Dropped on the page's parchment: nothing either.
    Ui().Drag(Centre(TrunkSlot(0)), Page().hint->gameObject().transform.WorldBounds().Center(), 6);
    Ui().Frames(2);
    EXPECT_EQ(Stats().cardsInBag, (Names{"6_1", "1_1"}));
    EXPECT_EQ(OnDisk().ToString(), before);
}

TEST_F(BagScreen, AWindowThatLosesTheFocusMidDragCallsTheDragOff) {
    OpenBag(500, {"6_1", "1_1"});
    const Names deck = Deck();
    const Vec2 from = Centre(TrunkSlot(0));
    const Vec2 to = Centre(DeckSlot(4));
    Ui().Press(from);
    Ui().MoveTo(from + (to - from) * 0.3f);
    Ui().MoveTo(from + (to - from) * 0.6f);
    ASSERT_NE(Page().Carried(), nullptr);
    Application::onFocus.Invoke(false);
    Ui().Frames(1);
    EXPECT_EQ(Page().Carried(), nullptr);
    EXPECT_EQ(bagManager->draggingCard, nullptr);
    EXPECT_EQ(TrunkSlot(0).view->gameObject().transform.anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(DeckSlot(4).light, BagSlot::Light::NONE);
    Application::onFocus.Invoke(true);
    // The button the window never saw go up is released over a deck card: nothing is dropped.
    Ui().MoveTo(to);
    Ui().Release(to);
    Ui().Frames(2);
    EXPECT_EQ(Deck(), deck);
    EXPECT_EQ(Stats().cardsInBag, (Names{"6_1", "1_1"}));
    EXPECT_EQ(Shown(TrunkSlot(0)), "6_1");
}

TEST_F(BagScreen, KeysChooseACardAndThenItsNewPlace) {
    OpenBag(500, {"6_1", "1_1"});
    Engine& e = *engine;
    auto focusOn = [&](BagSlot& slot) {
        for (int i = 0; i < 60; ++i) {
            if (e.events.focused() == &slot.gameObject()) return true;
            Ui().Key(InputEvent::Key::TAB);
        }
        return false;
    };
    ASSERT_TRUE(focusOn(TrunkSlot(1)));
    Ui().Key(InputEvent::Key::SUBMIT);
    ASSERT_TRUE(Page().Chosen().has_value());
    EXPECT_EQ(*Page().Chosen(), Place::Bag(1));
    EXPECT_EQ(DeckSlot(5).light, BagSlot::Light::TARGET);
    // Escape lets go; the menu's settings stay closed.
    Ui().Escape();
    EXPECT_FALSE(Page().Chosen().has_value());
    EXPECT_FALSE(Menu().settingsActive);
    ASSERT_TRUE(focusOn(TrunkSlot(1)));
    Ui().Key(InputEvent::Key::SUBMIT);
    ASSERT_TRUE(focusOn(DeckSlot(5)));
    Ui().Frames(1);
    EXPECT_EQ(DeckSlot(5).light, BagSlot::Light::HOVER);  // the focused target lights as under the pointer
    const std::string old = Deck()[5];
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Frames(2);
    EXPECT_EQ(Deck()[5], "1_1");
    EXPECT_EQ(Stats().cardsInBag, (Names{"6_1", old}));
    EXPECT_FALSE(Page().Chosen().has_value());
    // A tap chooses too: a trunk card, then a tap on the other trunk card reorders.
    Ui().Tap(TrunkSlot(1).gameObject());
    Ui().Tap(TrunkSlot(0).gameObject());
    Ui().Frames(2);
    EXPECT_EQ(Stats().cardsInBag, (Names{old, "6_1"}));
    EXPECT_EQ(OnDisk().cardsInBag, Stats().cardsInBag);
}

TEST_F(BagScreen, SellingAsksFirstThenPaysAndTheCardLeaves) {
    OpenBag(300, {"6_1", "1_1", "4_1"});
    const int price = cardInstanceManager->GetInstanceOfCard("1_1")->GetSellMoney();
    Ui().Drag(Centre(TrunkSlot(1)), Centre(*Page().sellButton), 8);
    Ui().Seconds(1);
    SellCardDialog& dialog = *Page().sellDialog;
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.cardView->GetCard()->id, "1_1");
    EXPECT_EQ(dialog.amountText->text, "+" + std::to_string(price));
    EXPECT_EQ(bagManager->draggingCard, nullptr);
    // Cancelled: nothing sold.
    Ui().Click(*dialog.cancelButton);
    Ui().Frames(3);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(Stats().cardsInBag.size(), 3u);
    EXPECT_EQ(Stats().money, 300);
    Ui().Drag(Centre(TrunkSlot(1)), Centre(*Page().sellButton), 8);
    Ui().Seconds(1);
    ASSERT_TRUE(dialog.IsOpen());
    Ui().Click(*dialog.sellButton);
    Ui().Frames(3);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(Stats().cardsInBag, (Names{"6_1", "4_1"}));
    EXPECT_EQ(Stats().money, 300 + price);
    EXPECT_EQ(Stats().sellsDone, 1);
    EXPECT_EQ(Shown(TrunkSlot(1)), "4_1");
    EXPECT_EQ(Shown(TrunkSlot(2)), "");
    Ui().Seconds(2);
    EXPECT_EQ(Menu().moneyText->text, std::to_string(300 + price));
    EXPECT_EQ(OnDisk().money, 300 + price);
    EXPECT_EQ(OnDisk().cardsInBag, Stats().cardsInBag);
}

TEST_F(BagScreen, ADeckCardIsRefusedByTheSellButton) {
    OpenBag(300, {"6_1"});
    const Vec2 from = Centre(DeckSlot(3));
    const Vec2 to = Centre(*Page().sellButton);
    Ui().Press(from);
    for (int i = 1; i <= 8; ++i) Ui().MoveTo(from + (to - from) * (i / 8.0f));
    EXPECT_TRUE(Page().sellButton->actionNotAvailable->activeSelf());
    EXPECT_FALSE(Page().upgradeButton->actionNotAvailable->activeSelf());  // a deck card may be upgraded
    EXPECT_EQ(Page().sellButton->state, BagActionButton::State::REFUSES);
    Ui().Release(to);
    Ui().Seconds(1);
    EXPECT_FALSE(Page().sellDialog->IsOpen());
    EXPECT_FALSE(Page().sellButton->actionNotAvailable->activeSelf());
    EXPECT_EQ(Stats().money, 300);
    EXPECT_EQ(Shown(DeckSlot(3)), Deck()[3]);
}

TEST_F(BagScreen, UpgradingPaysAndTheCardChangesInItsPlace) {
    OpenBag(5000, {"6_1", "5_1", "4_1"});
    const int cost = cardInstanceManager->GetInstanceOfCard("5_1")->GetUpgradeCosts();
    Ui().Drag(Centre(TrunkSlot(1)), Centre(*Page().upgradeButton), 8);
    Ui().Seconds(1);
    UpgradeCardDialog& dialog = *Page().upgradeDialog;
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.costText->text, "-" + std::to_string(cost));
    EXPECT_TRUE(dialog.choices[0].root->activeSelf());
    EXPECT_FALSE(dialog.choices[1].root->activeSelf());
    EXPECT_TRUE(dialog.choices[2].root->activeSelf());
    EXPECT_EQ(dialog.choices[0].view->GetCard()->id, "5_2A");
    EXPECT_EQ(dialog.choices[2].view->GetCard()->id, "5_2B");
    Ui().Click(*dialog.choices[2].button);
    Ui().Frames(2);
    // Booked in the next frame, long before the hammer is done.
    EXPECT_EQ(Stats().cardsInBag, (Names{"6_1", "5_2B", "4_1"}));
    EXPECT_EQ(Stats().money, 5000 - cost);
    EXPECT_EQ(Shown(TrunkSlot(1)), "5_2B");
    EXPECT_TRUE(dialog.hammer->gameObject().activeInHierarchy());
    Ui().Seconds(2);
    EXPECT_GT(dialog.hammer->swings, 0);
    Ui().Seconds(5);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(OnDisk().cardsInBag, Stats().cardsInBag);
    EXPECT_EQ(OnDisk().money, 5000 - cost);
    // A deck card chosen by a tap and sent to the upgrade button with a press.
    Deck()[4] = "2_1";
    Page().Refresh();
    const int rarityBefore = Stats().GetCurrentDeckRarity();
    Ui().Tap(DeckSlot(4).gameObject());
    Ui().Click(*Page().upgradeButton->button);
    Ui().Seconds(1);
    ASSERT_TRUE(dialog.IsOpen());
    Ui().Click(*dialog.choices[0].button);
    Ui().Frames(2);
    EXPECT_EQ(Deck()[4], "2_2A");
    EXPECT_EQ(Shown(DeckSlot(4)), "2_2A");
    EXPECT_NE(Stats().GetCurrentDeckRarity(), rarityBefore);
    EXPECT_EQ(Page().deck->rarityText->text,
              widgets::Localized("bag_deck_rarity", {{"rarity", std::to_string(Stats().GetCurrentDeckRarity())}}));
    Ui().Escape();  // closing early keeps the upgrade
    Ui().Frames(2);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ((*OnDisk().GetCurrentDeck())[4], "2_2A");
}

TEST_F(BagScreen, TooFewCoinsOfferNoChoice) {
    OpenBag(10, {"5_1"});
    Ui().Drag(Centre(TrunkSlot(0)), Centre(*Page().upgradeButton), 8);
    Ui().Seconds(1);
    UpgradeCardDialog& dialog = *Page().upgradeDialog;
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_FALSE(dialog.choices[0].button->interactable);
    const int cost = cardInstanceManager->GetInstanceOfCard("5_1")->GetUpgradeCosts();
    EXPECT_EQ(dialog.message->text, widgets::Localized("bag_upgrade_not_enough_coins", {{"missing", std::to_string(cost - 10)}}));
    Ui().Click(*dialog.choices[0].button);
    dialog.UpgradeTop();  // even a press that reached it books nothing
    Ui().Frames(3);
    EXPECT_EQ(Stats().cardsInBag, (Names{"5_1"}));
    EXPECT_EQ(Stats().money, 10);
}

TEST_F(BagScreen, TheTrunkPagesNineCards) {
    Names bag;
    for (int i = 0; i < 19; ++i) bag.push_back(std::to_string(i % 6 + 1) + "_1");
    OpenBag(500, bag);
    CardTrunkInitManager& trunk = *Page().trunk;
    EXPECT_EQ(trunk.maxPages, 3);
    EXPECT_EQ(trunk.currentPage, 1);
    EXPECT_FALSE(trunk.leftButton->gameObject().activeSelf());
    EXPECT_TRUE(trunk.rightButton->gameObject().activeSelf());
    Ui().Click(*trunk.rightButton);
    Ui().Click(*trunk.rightButton);
    EXPECT_EQ(trunk.currentPage, 3);
    EXPECT_EQ(trunk.pageTitle->text, widgets::Localized("bag_trunk_page") + "3");
    EXPECT_TRUE(trunk.leftButton->gameObject().activeSelf());
    EXPECT_FALSE(trunk.rightButton->gameObject().activeSelf());
    EXPECT_EQ(TrunkSlot(0).view->bagIndex, 18);
    EXPECT_EQ(Shown(TrunkSlot(1)), "");
    // Selling the only card of the last page shows the page before it.
    bagManager->sellCardIndex = 18;
    Ui().Frames(2);
    EXPECT_EQ(trunk.maxPages, 2);
    EXPECT_EQ(trunk.currentPage, 2);
    EXPECT_EQ(TrunkSlot(8).view->bagIndex, 17);
    EXPECT_FALSE(trunk.rightButton->gameObject().activeSelf());
    // Cards that join the bag elsewhere appear at the end in the next frame.
    Stats().cardsInBag.push_back("9_1");
    Ui().Frames(1);
    EXPECT_EQ(trunk.maxPages, 3);
    EXPECT_TRUE(trunk.rightButton->gameObject().activeSelf());
    // A filter's list of positions is what the trunk shows.
    trunk.visiblePositions = [] { return std::vector<int>{18, 2, 40}; };
    trunk.CalculateFilterCards();
    EXPECT_EQ(trunk.maxPages, 1);
    EXPECT_EQ(trunk.currentPage, 1);
    EXPECT_EQ(Shown(TrunkSlot(0)), "9_1");
    EXPECT_EQ(TrunkSlot(1).view->bagIndex, 2);
    EXPECT_EQ(Shown(TrunkSlot(2)), "");
}

TEST_F(BagScreen, AfterARestartTheBagIsAsLeft) {
    OpenBag(5000, {"6_1", "5_1", "4_1"});
    Ui().Drag(Centre(TrunkSlot(0)), Centre(DeckSlot(3)), 8);
    Ui().Drag(Centre(TrunkSlot(1)), Centre(*Page().upgradeButton), 8);
    Ui().Seconds(1);
    Ui().Click(*Page().upgradeDialog->choices[0].button);
    Ui().Seconds(7);
    Ui().Drag(Centre(TrunkSlot(2)), Centre(*Page().sellButton), 8);
    Ui().Seconds(1);
    Ui().Click(*Page().sellDialog->sellButton);
    Ui().Frames(3);
    const PlayerStats left = Stats();
    ASSERT_EQ(left.cardsInBag.size(), 2u);
    EXPECT_EQ(left.cardsInBag[1], "5_2A");
    engine.reset();
    Restart();
    ASSERT_GT(LoadAll(), 0);
    ASSERT_NE(playerManager->playerStats, nullptr);
    EXPECT_EQ(Stats().cardsInBag, left.cardsInBag);
    EXPECT_EQ(*Stats().GetCurrentDeck(), *left.GetCurrentDeck());
    EXPECT_EQ(Stats().money, left.money);
    OpenMenu();  // a new start opens the main page
    Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
    Ui().Frames(30);
    ASSERT_TRUE(Menu().bagRight->activeInHierarchy());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Shown(DeckSlot(i)), (*left.GetCurrentDeck())[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Shown(TrunkSlot(0)), left.cardsInBag[0]);
    EXPECT_EQ(Shown(TrunkSlot(1)), "5_2A");
    EXPECT_EQ(Menu().moneyText->text, std::to_string(left.money));
    // The restarted bag in each screenshot setting.
    engine.reset();
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        Prefs::SetString(MainScene::PREF_CURRENT_MENU, "BAG");
        Engine shots;
        shots.SetRenderer(&sdl);
        RegisterGameScenes(shots.scenes);
        shots.scenes.LoadScene(MainScene::NAME);
        test::UiDriver ui(shots);
        ui.Settle(60);
        BagPageHandler& page = *shots.scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>()->bag;
        ASSERT_TRUE(page.right->activeInHierarchy());
        EXPECT_EQ(page.trunk->slots[1]->view->GetCard()->id, "5_2A");
        test::ExpectCleanLayout(shots);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("bag_restarted")));
    });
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
        EXPECT_EQ(page.deck->slots[5]->view->GetCard()->id, bag[3]);
        shoot("bag_swapped");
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
        ui.Click(*page.sellDialog->sellButton);
        ui.Seconds(2);  // the header's counter counts the price in
        shoot("bag_sold");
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
