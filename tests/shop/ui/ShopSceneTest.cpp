// The shop in the main menu driven as a player drives it: the page tabs, buying a pack with enough and with too few
// coins (money, bag and seen cards checked in the profile), the reveal turning card by card and all at once, the
// new-card markers, the coin counter following, and the legend stating the odds the draw really gives; and every
// shop screen in each screenshot setting through the layout check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "base/Random.h"
#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteGlow.h"
#include "engine/ui/Text.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "shell/LocalizationManager.h"
#include "shop/PackOdds.h"
#include "shop/ShopManager.h"
#include "shop/ui/LegendDialog.h"
#include "shop/ui/SelectedShopHandler.h"
#include "shop/ui/ShopContainerLeft.h"
#include "shop/ui/ShopItemDialog.h"
#include "shop/ui/ShopItemHandler.h"
#include "support/LayoutCheck.h"
#include "support/SceneShots.h"
#include "support/ScreenshotSettings.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"
#include "ui/Widgets.h"

namespace arvolt {
namespace {

// Expected texts are looked up by key like the shown ones, so the checks don't depend on the
// wording of the loaded language.
std::string Text(std::string_view key) { return LocalizationManager::instance->GetLocalizedValue(key); }

// The accessors walk from the running menu to the shop's parts on each call, so OpenShop has to
// come first in a test. Entry and OpenItem search just the page that is showing: an item of the
// other tab is not found until that tab is selected.
class Shop : public test::MainMenuFixture {
protected:
    // The menu with `money` coins, on the shop's pages.
    void OpenShop(int money) {
        StartMenu(money);
        Ui().Click(SectionButton("Right/MainMenuRight/ShopButton"));
        Ui().Frames(30);
        ASSERT_TRUE(Menu().shopRight->activeInHierarchy());
    }
    ShopContainerLeft& Pages() { return *Menu().shop; }
    ShopItemDialog& Dialog() { return *Pages().itemDialog; }
    // The list entry showing the item named by key.
    ShopItemHandler* Entry(std::string_view nameKey) {
        // Objects in the list without a handler are skipped, and a key that isn't on the page
        // gives null, which callers have to check before use.
        for (GameObject* o : Pages().list->Entries()) {
            auto* entry = o->GetComponent<ShopItemHandler>();
            if (entry && entry->GetItem().itemNameJson == nameKey) return entry;
        }
        return nullptr;
    }
    // Keeps the order of the list, so comparing the result checks the order of the items as well
    // as their names. It reads the labels the player sees, while Entry goes by the item's key.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (GameObject* o : Pages().list->Entries()) names.push_back(o->GetComponent<ShopItemHandler>()->shopItemName->text);
        return names;
    }
    // Returns void because gtest's fatal assertions need that. A failed one ends this helper but
    // not the calling test, which goes on with its next line.
    void OpenItem(std::string_view nameKey) {
        ShopItemHandler* entry = Entry(nameKey);
        ASSERT_NE(entry, nullptr) << nameKey;
        Ui().Click(*entry->button);
        Ui().Seconds(1);
        ASSERT_TRUE(Dialog().IsOpen());
    }
    // Gives the live profile, not a snapshot. Tests that compare before and after copy the fields
    // they need first.
    PlayerStats& Stats() { return *playerManager->playerStats; }
};

TEST_F(Shop, TheTabsSwitchBetweenTheDealsAndTheMonsters) {
    OpenShop(500);
    SelectedShopHandler& list = *Pages().list;
    // The module starts on the monsters.
    EXPECT_EQ(Names(), (std::vector<std::string>{Text("shop_item_single_name"), Text("shop_item_quad_name"),
                                                 Text("shop_item_hoard_name")}));
    // The tabs are ordered deals, then monsters, so the starting page is the second tab, index 1.
    EXPECT_EQ(list.selectedImage->sprite, SelectedShopHandler::MONSTERS_SPRITE);
    EXPECT_EQ(list.tabs->selected, 1);
    Ui().Click(*list.tabs->tabs[0]);
    Ui().Frames(3);
    EXPECT_EQ(shopManager->currentPage, ShopManager::ShopPage::DEALS);
    EXPECT_EQ(Names(), (std::vector<std::string>{Text("shop_item_pair_name"), Text("shop_item_trio_name"),
                                                 Text("shop_item_chest_name")}));
    EXPECT_EQ(list.selectedImage->sprite, SelectedShopHandler::DEALS_SPRITE);
    EXPECT_EQ(list.tabs->selected, 0);
    // Looked up after the switch, since the list now holds the entries of the deals page.
    ShopItemHandler* chest = Entry("shop_item_chest_name");
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->shopItemNormalPrice->text, "660");
    EXPECT_EQ(chest->itemImage->sprite, "shop_pack_chest");
    Ui().Click(*list.tabs->tabs[1]);
    Ui().Frames(3);
    EXPECT_EQ(shopManager->currentPage, ShopManager::ShopPage::MONSTERS);
    EXPECT_EQ(Names().front(), Text("shop_item_single_name"));
}

TEST_F(Shop, TooFewCoinsSayHowManyAreMissingAndBuyNothing) {
    OpenShop(100);
    // Plain auto makes real copies here. With auto& both sides of the later comparison would be
    // the same vector and the check could not fail.
    const auto bag = Stats().cardsInBag;
    const auto seen = Stats().cardsSeen;
    OpenItem("shop_item_single_name");  // 150 coins
    ShopItemDialog& dialog = Dialog();
    EXPECT_FALSE(dialog.buyButton->interactable);
    // The item costs 150 and the profile holds 100, so 50 are missing.
    EXPECT_EQ(dialog.message->text, widgets::Localized("shop_not_enough_coins", {{"missing", "50"}}));
    // The comparison above would also pass if the text had no place for the number, as both sides
    // come from the same lookup. This one makes sure that the amount is really shown.
    EXPECT_NE(dialog.message->text.find("50"), std::string::npos);
    Ui().Click(*dialog.buyButton);
    dialog.Buy();  // even a press that reached it books nothing
    Ui().Seconds(1);
    EXPECT_EQ(Stats().money, 100);
    EXPECT_EQ(Stats().cardsInBag, bag);
    EXPECT_EQ(Stats().cardsSeen, seen);
    EXPECT_TRUE(dialog.dialogContainer->activeInHierarchy());
    EXPECT_FALSE(dialog.boughtSuccessContainer->activeInHierarchy());
    EXPECT_EQ(Menu().moneyText->text, "100");
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(shopManager->currentShopItem, nullptr);
}

TEST_F(Shop, BuyingPaysBooksTheCardsAndRevealsThemOneByOneThenAllAtOnce) {
    OpenShop(1000);
    // Seeded after the menu has started, so random numbers used up by the start can't shift the
    // draw and the same cards come on each run.
    Random::InitState(7);
    const auto bag = Stats().cardsInBag;
    // Kept from before the purchase, because buying adds the drawn cards to cardsSeen and
    // afterwards none of them would count as new.
    const auto seenBefore = Stats().cardsSeen;
    OpenItem("shop_item_quad_name");  // 580 coins, four cards
    ShopItemDialog& dialog = Dialog();
    EXPECT_TRUE(dialog.buyButton->interactable);
    EXPECT_EQ(dialog.message->text, "");
    EXPECT_EQ(dialog.moneyText->text, "-580");
    EXPECT_EQ(dialog.shell->title->text, Text("shop_item_quad_name"));
    Ui().Click(*dialog.buyButton);
    Ui().Frames(2);

    // Booked before the reveal: paid, four distinct numbers appended to the bag, seen.
    EXPECT_EQ(Stats().money, 420);
    // Fatal on purpose: the iterator arithmetic below relies on the bag having grown, and on a
    // shorter bag it would run past the end.
    ASSERT_EQ(Stats().cardsInBag.size(), bag.size() + 4);
    std::vector<std::string> bought(Stats().cardsInBag.begin() + static_cast<long>(bag.size()), Stats().cardsInBag.end());
    // Sorting is needed because std::unique compares neighbours only; it returns the end when no
    // two are equal. It works on a copy, since bought must keep the bag's order to be matched with
    // the places by index.
    std::vector<std::string> sorted = bought;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const std::string& id : bought)
        EXPECT_NE(std::find(Stats().cardsSeen.begin(), Stats().cardsSeen.end(), id), Stats().cardsSeen.end()) << id;

    // Four places face down, glowing in their rarity's colour, new cards marked.
    ASSERT_TRUE(dialog.boughtSuccessContainer->activeInHierarchy());
    EXPECT_FALSE(dialog.dialogContainer->activeInHierarchy());
    EXPECT_EQ(dialog.FilledPlaces(), 4);
    for (int i = 0; i < ShopItemDialog::PLACES; ++i) {
        const ShopItemDialog::Place& place = dialog.places[static_cast<size_t>(i)];
        // A pack of four fills places 0 to 3; the places after them have to stay hidden and have
        // no card to look at, so the loop moves on.
        EXPECT_EQ(place.root->activeInHierarchy(), i < 4) << i;
        if (i >= 4) continue;
        // Place i shows the i-th card appended to the bag, so the reveal follows the order of
        // booking.
        EXPECT_EQ(place.view->GetCard()->GetCardBaseName(), bought[static_cast<size_t>(i)]);
        EXPECT_EQ(place.view->cardSkin->sprite, CardUiManager::UNKNOWN_CARD);
        EXPECT_FALSE(place.view->valueContainer->activeSelf());
        EXPECT_TRUE(place.glow->gameObject().activeInHierarchy());
        const RgbaColor rarity = cardInstanceManager->GetRarityColor(place.rarity);
        EXPECT_FLOAT_EQ(place.glow->color.r, rarity.r);
        EXPECT_FLOAT_EQ(place.glow->color.g, rarity.g);
        EXPECT_EQ(place.glow->sprite, "fx_reveal_glow");
        const bool isNew = std::find(seenBefore.begin(), seenBefore.end(), bought[static_cast<size_t>(i)]) == seenBefore.end();
        EXPECT_EQ(place.newMarker->activeSelf(), isNew) << i;
    }
    // The purchase was pressed with the mouse, so the tip says "click".
    EXPECT_EQ(dialog.unleashTip->text, Text("shop_reveal_tip_click"));
    // One button has two jobs: while cards are face down it turns them all, and once the last is
    // turned its caption changes and it closes the dialog.
    EXPECT_EQ(widgets::CaptionOf(*dialog.closeButton).text, Text("show_all"));

    // The counter in the header counts down to the new balance.
    Ui().Seconds(2);
    EXPECT_EQ(Menu().moneyText->text, "420");

    // A press turns one card: its face and values show, its glow stays lit.
    Ui().Tap(dialog.places[1].view->gameObject());
    Ui().Seconds(1);
    // shownCards holds place indices in the order of turning, not of the places. Place 1 goes
    // first here, so showing the rest later gives 1, 0, 2, 3.
    EXPECT_EQ(dialog.shownCards, (std::vector<int>{1}));
    EXPECT_EQ(dialog.places[1].view->cardSkin->sprite, dialog.places[1].view->GetCard()->skin);
    EXPECT_TRUE(dialog.places[1].view->valueContainer->activeSelf());
    EXPECT_FLOAT_EQ(dialog.places[1].glow->minAlpha, 1);
    EXPECT_EQ(dialog.places[0].view->cardSkin->sprite, CardUiManager::UNKNOWN_CARD);
    Ui().Tap(dialog.places[1].view->gameObject());  // a turned card stays turned
    Ui().Frames(2);
    // A second entry for the same place would make the count of turned cards reach the pack's size
    // too early.
    EXPECT_EQ(dialog.shownCards.size(), 1u);

    // Show all turns the other three in place order; the tip and the button say it is done.
    Ui().Click(*dialog.closeButton);
    Ui().Seconds(1);
    EXPECT_EQ(dialog.shownCards, (std::vector<int>{1, 0, 2, 3}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.places[static_cast<size_t>(i)].view->cardSkin->sprite,
                  dialog.places[static_cast<size_t>(i)].view->GetCard()->skin);
    EXPECT_EQ(dialog.unleashTip->text, Text("shop_unleash_tip"));
    EXPECT_EQ(widgets::CaptionOf(*dialog.closeButton).text, Text("close"));
    // The press that turned the rest must not close the dialog as well; closing takes a second
    // press.
    EXPECT_TRUE(dialog.IsOpen());
    Ui().Click(*dialog.closeButton);
    Ui().Frames(2);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(shopManager->currentShopItem, nullptr);
    EXPECT_EQ(Stats().money, 420);

    // The next opening shows the item page again; turning the last card by hand ends the reveal as well.
    OpenItem("shop_item_single_name");
    EXPECT_TRUE(dialog.dialogContainer->activeInHierarchy());
    Ui().Click(*dialog.buyButton);
    Ui().Seconds(1);
    // The second pack costs 150, and 420 - 150 = 270. The size in bag dates from before both
    // purchases, so the bag has grown by 4 + 1 = 5.
    EXPECT_EQ(Stats().money, 270);
    EXPECT_EQ(Stats().cardsInBag.size(), bag.size() + 5);
    EXPECT_EQ(dialog.FilledPlaces(), 1);
    Ui().Tap(dialog.places[0].view->gameObject());
    Ui().Seconds(1);
    EXPECT_EQ(dialog.unleashTip->text, Text("shop_unleash_tip"));
    EXPECT_EQ(widgets::CaptionOf(*dialog.closeButton).text, Text("close"));
    Ui().Click(*dialog.closeButton);
    Ui().Frames(2);
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(Shop, AnAlreadySeenCardIsNotMarkedNew) {
    OpenShop(1000);
    Random::InitState(11);
    // Every card seen already: nothing the pack holds is new.
    for (const Card& card : cardInstanceManager->allCards) Stats().cardsSeen.push_back(card.GetCardBaseName());
    OpenItem("shop_item_hoard_name");
    Ui().Click(*Dialog().buyButton);
    Ui().Frames(2);
    // Makes sure that the pack was really bought and filled five places; otherwise the loop could
    // pass on places without a card, whose markers say nothing.
    ASSERT_EQ(Dialog().FilledPlaces(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Dialog().places[static_cast<size_t>(i)].newMarker->activeSelf()) << i;
}

TEST_F(Shop, APackTheClassesCannotFillSaysSoAndChangesNothing) {
    OpenShop(1000);
    // A catalogue with a single common card can't give the four distinct cards of the quad pack.
    // The coins are plentiful, so the refusal comes from the draw and not from the price.
    CardCatalogue tiny;
    Card one;
    one.number = 1;
    tiny.commonCards = {one};
    // Comes after the card list is filled, so that the lookups cover the card.
    tiny.BuildLookups();
    const CardCatalogue* real = shopManager->catalogue;
    // The manager keeps a plain pointer to this local, so the real catalogue has to be back before
    // the test returns. The checks up to that point are EXPECTs in this body, because a fatal one
    // would leave early and skip the restore.
    shopManager->catalogue = &tiny;
    const auto bag = Stats().cardsInBag;
    OpenItem("shop_item_quad_name");
    Ui().Click(*Dialog().buyButton);
    Ui().Frames(2);
    EXPECT_EQ(Dialog().message->text, Text("shop_pack_unavailable"));
    // An unchanged balance and bag show that nothing is booked unless the whole pack can be drawn.
    EXPECT_EQ(Stats().money, 1000);
    EXPECT_EQ(Stats().cardsInBag, bag);
    EXPECT_TRUE(Dialog().dialogContainer->activeInHierarchy());
    shopManager->catalogue = real;
}

TEST_F(Shop, TheLegendStatesTheOddsTheDrawGives) {
    OpenShop(100);
    Ui().Click(*Pages().dropRate);
    Ui().Seconds(1);
    LegendDialog& legend = *Pages().legendDialog;
    ASSERT_TRUE(legend.IsOpen());
    // Each label is checked twice: against the share computed from the cards, which ties the
    // legend to the odds, and against a fixed text, which makes a change of the odds or of the
    // rounding show up. The five fixed values add up to 100.0 %.
    const PackOdds::Shares shares = PackOdds::CardShares(cardInstanceManager.get());
    const char* expected[] = {"64.9 %", "16.0 %", "14.5 %", "4.0 %", "0.6 %"};
    for (int i = 0; i < LegendDialog::ROWS; ++i) {
        const size_t row = static_cast<size_t>(i);
        EXPECT_EQ(legend.percentages[row]->text, LegendDialog::FormatShare(shares[row]));
        EXPECT_EQ(legend.percentages[row]->text, expected[i]);
        // The row index is also the rarity index: the same i picks the share, the name and the
        // colour, so the three orders must agree.
        EXPECT_EQ(legend.texts[row]->text, Text(LegendDialog::RARITY_KEYS[i]));
        const RgbaColor c = cardInstanceManager->GetRarityColor(i);
        EXPECT_FLOAT_EQ(legend.texts[row]->color.r, c.r);
    }
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_FALSE(legend.IsOpen());
}

// By keys alone: Tab reaches the entries, Enter opens one, the focused buy button buys, Tab and Enter turn a card,
// the show-all button turns the rest, and Escape closes the reveal.
TEST_F(Shop, TheKeysBuyAPackAndRevealIt) {
    OpenShop(1000);
    Random::InitState(3);
    Engine& e = *engine;
    ShopItemHandler* single = Entry("shop_item_single_name");
    ASSERT_NE(single, nullptr);
    bool reached = false;
    // Tab is pressed until the entry has the focus, so the test doesn't depend on how many
    // controls come before it. The bound of 30 ends the loop if the entry is never reached.
    for (int i = 0; i < 30 && !reached; ++i) {
        Ui().Key(InputEvent::Key::TAB);
        reached = e.events.focused() == &single->button->gameObject();
    }
    ASSERT_TRUE(reached);
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Seconds(1);
    ASSERT_TRUE(Dialog().IsOpen());
    // Opening the dialog moves the focus to the buy button, which is why the next Enter buys
    // without another Tab.
    EXPECT_EQ(e.events.focused(), &Dialog().buyButton->gameObject());
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Seconds(1);
    EXPECT_EQ(Stats().money, 850);
    ASSERT_EQ(Dialog().FilledPlaces(), 1);
    bool onCard = false;
    for (int i = 0; i < 10 && !onCard; ++i) {
        Ui().Key(InputEvent::Key::TAB);
        // The focus sits on the root of the place, whereas the mouse tests tap the card view
        // inside it.
        onCard = e.events.focused() == Dialog().places[0].root;
    }
    ASSERT_TRUE(onCard);
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Seconds(1);
    EXPECT_EQ(Dialog().shownCards, (std::vector<int>{0}));
    EXPECT_EQ(Dialog().places[0].view->cardSkin->sprite, Dialog().places[0].view->GetCard()->skin);
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_EQ(Stats().money, 850);
}

TEST_F(Shop, EveryShopScreenPassesTheLayoutCheck) {
    ASSERT_GT(LoadAll(), 0);
    // Makes a profile only if loading found none, because prepare below writes the money into it.
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    tutorialManager->SetTutorialComplete();
    tutorialManager->CompleteBagHelpShown();
    test::ForEachSceneShot({.scene = MainScene::NAME,
                            .registerScenes = RegisterGameScenes,
                            .prepare =
                                [&] {
                                    // Set in prepare and not once up front, because the walk
                                    // through the screens spends 660 of the 700 coins.
                                    playerManager->playerStats->money = 700;
                                    // Makes the menu come up on the shop, so the first picture
                                    // needs no click on the shop button.
                                    Prefs::SetString(MainScene::PREF_CURRENT_MENU, "SHOP");
                                    Random::InitState(5);
                                }},
                           [&](test::SceneShot& shot) {
                               test::UiDriver& ui = shot.ui;
                               MainScene& menu = shot.Get<MainScene>("Canvas");
                               ShopContainerLeft& shop = *menu.shop;
                               shot.Shoot("shop_monsters");
                               ui.Click(*shop.list->tabs->tabs[0]);
                               shot.Shoot("shop_deals");
                               // Works on the page that is showing and checks nothing: a key from
                               // the other tab clicks nothing. The chest therefore needs the deals
                               // tab first, and the hoard needs the switch back to the monsters.
                               auto open = [&](std::string_view key) {
                                   for (GameObject* o : shop.list->Entries())
                                       if (o->GetComponent<ShopItemHandler>()->GetItem().itemNameJson == key)
                                           ui.Click(*o->GetComponent<ShopItemHandler>()->button);
                               };
                               open("shop_item_chest_name");
                               shot.Shoot("shop_item");
                               ui.Click(*shop.itemDialog->buyButton);
                               ui.Seconds(3);  // the header's counter counts the price away
                               shot.Shoot("shop_reveal");
                               // Two cards are turned and the others left alone, so the picture
                               // holds both states side by side.
                               ui.Tap(shop.itemDialog->places[0].view->gameObject());
                               ui.Tap(shop.itemDialog->places[3].view->gameObject());
                               shot.Shoot("shop_reveal_turning");
                               ui.Click(*shop.itemDialog->closeButton);
                               shot.Shoot("shop_reveal_all");
                               // The press before turned the remaining cards; this one closes the
                               // dialog and frees the tabs for the next step.
                               ui.Click(*shop.itemDialog->closeButton);
                               ui.Click(*shop.list->tabs->tabs[1]);
                               open("shop_item_hoard_name");  // 700 coins, 40 left
                               shot.Shoot("shop_item_too_expensive");
                               // The item dialog is closed before the odds button on the page
                               // behind it is pressed.
                               ui.Escape();
                               ui.Click(*shop.dropRate);
                               shot.Shoot("shop_legend");
                               ui.Escape();
                           });
}

}  // namespace
}  // namespace arvolt
