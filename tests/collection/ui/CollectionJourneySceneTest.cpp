// The collection from end to end as a player goes through it, in every screenshot setting: the bag opened, a deck
// card swapped with a bag card by dragging, the trunk filtered and sorted, a deck card upgraded (the coins drop, the
// card changes in its slot, its detail opened from its info button first), a bag card sold (asked first, the coins rise, the card is gone), the dictionary opened
// and filtered and a card's upgrade tree shown; then a restart finds every change as it was left. Each step is shot
// with the layout check.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cards/ui/CardDetailHelper.h"
#include "cards/view/CardUiManager.h"
#include "collection/BagManager.h"
#include "collection/TrunkFilter.h"
#include "collection/ui/BagActionButton.h"
#include "collection/ui/BagDeckHandler.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "collection/ui/CardTrunkInitManager.h"
#include "collection/ui/SellCardDialog.h"
#include "collection/ui/TrunkFilterHandler.h"
#include "collection/ui/UpgradeCardDialog.h"
#include "dictionary/ui/DictionaryFilterHandler.h"
#include "dictionary/ui/DictionaryItem.h"
#include "dictionary/ui/DictionaryItemHandler.h"
#include "dictionary/ui/DictionaryUpgradeDialogHandler.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "player/PlayerStatsStore.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "ui/DialogShell.h"
#include "ui/MinMaxSlider.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

using Names = std::vector<std::string>;
using Place = BagManager::Place;

constexpr int OPEN_FRAMES = 46;  // a dialog panel grows for 0.75 s
constexpr int MONEY = 3000;

class CollectionJourney : public test::MainMenuFixture {
protected:
    PlayerStats& Stats() { return *playerManager->playerStats; }
    Names& Deck() { return *Stats().GetCurrentDeck(); }
    BagPageHandler& Bag() { return *Menu().bag; }
    BagSlot& DeckSlot(int i) { return *Bag().deck->slots[static_cast<size_t>(i)]; }
    BagSlot& TrunkSlot(int i) { return *Bag().trunk->slots[static_cast<size_t>(i)]; }
    static Vec2 Centre(const GameObject& o) { return o.transform.WorldBounds().Center(); }
    std::string Shown(BagSlot& slot) { return slot.HasCard() ? slot.view->GetCard()->id : ""; }
    DictionaryItemHandler& Dictionary() {
        return *engine->scenes.ActiveScene().Find("Canvas/Book/ContentContainer/Right/DictionaryRight")
                    ->GetComponent<DictionaryItemHandler>();
    }
    int Rarity(const std::string& id) { return cardInstanceManager->GetInstanceOfCard(id)->GetCardRarity(); }
    void Shoot(SdlRenderer& sdl, const test::ScreenshotSetting& setting, const std::string& name, bool check = true) {
        SCOPED_TRACE(name);
        Ui().Settle(30);
        if (check) test::ExpectCleanLayout(*engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File(name)));
    }
    void Drag(Vec2 from, Vec2 to) {
        Ui().Press(from);
        for (int i = 1; i <= 8; ++i) Ui().MoveTo(from + (to - from) * (static_cast<float>(i) / 8));
        Ui().Release(to);
        Ui().Frames(3);
    }
};

TEST_F(CollectionJourney, BagFilterUpgradeSaleAndDictionaryThenARestartFindsEverythingAsLeft) {
    const Names bag = {"5_1", "1_1", "10_4A", "3_1", "8_4A", "2_1", "6_1", "4_1", "12_1", "7_2A", "9_1"};
    bool first = true;
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        // Each setting starts from the same new player.
        if (!first) {
            engine.reset();
            Restart();
        }
        first = false;
        ASSERT_GT(LoadAll(), 0);
        playerManager->SaveNewPlayerStats();
        tutorialManager->SetTutorialComplete();
        tutorialManager->CompleteBagHelpShown();
        Stats().money = MONEY;
        Stats().cardsInBag = bag;
        const auto& dictionary = cardInstanceManager->dictionaryCards;
        for (size_t i = 0; i < 8 && i < dictionary.size(); ++i) Stats().cardsSeen.push_back(dictionary[i].GetCardBaseName());
        playerManager->SaveAll();
        Prefs::SetString(MainScene::PREF_CURRENT_MENU, "MAIN");
        drawWith = &sdl;
        OpenMenu();
        ASSERT_FALSE(HasFatalFailure());

        // The bag.
        Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
        Ui().Frames(30);
        ASSERT_TRUE(Bag().right->activeInHierarchy());
        EXPECT_EQ(Shown(TrunkSlot(0)), "5_1");
        Shoot(sdl, setting, "collection_1_bag");

        // A deck card and a bag card swapped by dragging the bag card onto it.
        const std::string deckCard = Deck()[3];
        Drag(Centre(TrunkSlot(0).gameObject()), Centre(DeckSlot(3).gameObject()));
        EXPECT_EQ(Deck()[3], "5_1");
        EXPECT_EQ(Stats().cardsInBag[0], deckCard);
        EXPECT_EQ(Shown(DeckSlot(3)), "5_1");
        EXPECT_EQ(Shown(TrunkSlot(0)), deckCard);
        Shoot(sdl, setting, "collection_2_swapped");

        // Filter and sort: rarity descending, the lowest rarities left out.
        Ui().Click(*Bag().filterButton);
        Ui().Frames(OPEN_FRAMES);
        TrunkFilterHandler& filter =
            *Bag().dialogs->Find(TrunkFilterHandler::NAME)->GetComponent<TrunkFilterHandler>();
        ASSERT_TRUE(filter.IsOpen());
        Ui().Click(*filter.sortButtons[0]);
        Ui().Click(*filter.sortButtons[0]);
        Names sorted = Stats().cardsInBag;
        for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(Rarity(sorted[i - 1]), Rarity(sorted[i])) << i;
        const int lowest = Rarity(sorted.back());
        filter.sliders[0]->SetLow(lowest + 1);
        Ui().Frames(1);
        int passing = 0;
        for (const std::string& id : sorted) passing += Rarity(id) > lowest;
        ASSERT_GT(passing, 2);
        ASSERT_LT(passing, static_cast<int>(sorted.size()));
        EXPECT_EQ(static_cast<int>(Bag().trunk->filteredPositions.size()), passing);
        Shoot(sdl, setting, "collection_3_filter");
        Ui().Click(*filter.showButton);
        Ui().Frames(2);
        EXPECT_FALSE(filter.IsOpen());
        EXPECT_EQ(Shown(TrunkSlot(0)), sorted[0]);
        EXPECT_EQ(PlayerStatsStore(playerManager->LocalFilePath()).Load()->cardsInBag, sorted);
        Shoot(sdl, setting, "collection_4_sorted");

        // An upgrade of the swapped-in deck card: the coins drop by its cost and the card changes in its slot.
        Ui().Click(*DeckSlot(3).button);
        ASSERT_EQ(Bag().Chosen(), Place::Deck(3));
        // Chosen, it wears its info button, which opens its detail; the card stays chosen.
        ASSERT_TRUE(DeckSlot(3).info->gameObject().activeInHierarchy());
        Shoot(sdl, setting, "collection_5_chosen");
        Ui().Click(*DeckSlot(3).info);
        Ui().Frames(OPEN_FRAMES);
        ASSERT_TRUE(Bag().cardDetail && Bag().cardDetail->IsShown());
        EXPECT_EQ(Bag().cardDetail->cardView->GetCard()->id, "5_1");
        Shoot(sdl, setting, "collection_6_detail");
        Ui().Escape();
        Ui().Frames(2);
        ASSERT_EQ(Bag().Chosen(), Place::Deck(3));
        Ui().Click(*Bag().upgradeButton->button);
        Ui().Frames(OPEN_FRAMES);
        UpgradeCardDialog& upgrade = *Bag().upgradeDialog;
        ASSERT_TRUE(upgrade.IsOpen());
        ASSERT_FALSE(upgrade.targets.empty());
        const int cost = bagManager->UpgradeCost(Place::Deck(3));
        Shoot(sdl, setting, "collection_7_upgrade_dialog");
        const int choice = upgrade.targets.size() == 1 ? 1 : 0;
        const std::string upgraded = upgrade.targets[0];
        Ui().Click(*upgrade.choices[static_cast<size_t>(choice)].button);
        Ui().Seconds(1);
        Shoot(sdl, setting, "collection_8_hammer", false);  // the hammer swings past the card on purpose
        Ui().Seconds(6);
        if (upgrade.IsOpen()) Ui().Escape();
        Ui().Frames(3);
        EXPECT_EQ(Stats().money, MONEY - cost);
        EXPECT_EQ(Deck()[3], upgraded);
        EXPECT_EQ(Shown(DeckSlot(3)), upgraded);
        EXPECT_EQ(Stats().upgradesDone, 1);
        Shoot(sdl, setting, "collection_9_upgraded");

        // A sale of the second card shown: asked first, then the coins rise and the card is gone.
        const int moneyBefore = Stats().money;
        const int position = Bag().trunk->filteredPositions[1];
        const std::string sold = Stats().cardsInBag[static_cast<size_t>(position)];
        Ui().Click(*TrunkSlot(1).button);
        Ui().Click(*Bag().sellButton->button);
        Ui().Frames(OPEN_FRAMES);
        ASSERT_TRUE(Bag().sellDialog->IsOpen());
        EXPECT_EQ(Stats().cardsInBag.size(), bag.size());  // nothing sold before the answer
        Shoot(sdl, setting, "collection_10_sell_dialog");
        Ui().Click(*Bag().sellDialog->sellButton);
        Ui().Frames(3);
        EXPECT_EQ(Stats().money, moneyBefore + Rarity(sold) * 5);
        Names left = sorted;
        left.erase(left.begin() + position);
        EXPECT_EQ(Stats().cardsInBag, left);
        EXPECT_EQ(Stats().sellsDone, 1);
        Ui().Seconds(2);  // the header's counter counts the price in
        EXPECT_EQ(Menu().moneyText->text, std::to_string(Stats().money));
        Shoot(sdl, setting, "collection_11_sold");

        // The dictionary, filtered to the known cards, and a known card's upgrade tree.
        Ui().Click(*Menu().backButton);
        Ui().Frames(30);
        Ui().Click(SectionButton("Left/MainMenuLeft/DictionaryButton"));
        Ui().Frames(90);
        DictionaryItemHandler& book = Dictionary();
        ASSERT_TRUE(book.gameObject().activeInHierarchy());
        Shoot(sdl, setting, "collection_12_dictionary");
        Ui().Click(*book.filterHandler->ownedButtons->tabs[1]);
        Ui().Frames(10);
        int known = 0;
        int firstKnown = -1;
        for (int i = 0; i < static_cast<int>(book.items.size()); ++i) {
            if (!book.IsShown(i)) continue;
            ++known;
            if (firstKnown < 0) firstKnown = i;
        }
        EXPECT_EQ(known, book.KnownCount());
        EXPECT_LT(known, static_cast<int>(book.items.size()));
        ASSERT_GE(firstKnown, 0);
        Shoot(sdl, setting, "collection_13_dictionary_known");
        Ui().Tap(book.items[static_cast<size_t>(firstKnown)]->gameObject());
        Ui().Frames(OPEN_FRAMES + 10);
        ASSERT_TRUE(book.upgradeDialog->IsOpen());
        EXPECT_EQ(book.upgradeDialog->cardViews[0]->GetCard()->id, dictionary[static_cast<size_t>(firstKnown)].GetCardBasicNames()[0]);
        Shoot(sdl, setting, "collection_14_upgrade_tree");

        // A restart: the profile from disk holds every change, and the bag shows it.
        const PlayerStats before = Stats();
        engine.reset();
        Restart();
        ASSERT_GT(LoadAll(), 0);
        ASSERT_NE(playerManager->playerStats, nullptr);
        EXPECT_EQ(Stats().cardsInBag, left);
        EXPECT_EQ(*Stats().GetCurrentDeck(), *before.GetCurrentDeck());
        EXPECT_EQ(Stats().money, before.money);
        EXPECT_EQ(Stats().sellsDone, 1);
        EXPECT_EQ(Stats().upgradesDone, 1);
        EXPECT_EQ(Stats().cardsSeen, before.cardsSeen);
        EXPECT_EQ(Stats().ToString(), before.ToString());
        Prefs::SetString(MainScene::PREF_CURRENT_MENU, "MAIN");
        OpenMenu();
        Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
        Ui().Frames(30);
        ASSERT_TRUE(Bag().right->activeInHierarchy());
        EXPECT_EQ(Bag().filter.ToString(), TrunkFilter{}.ToString());  // the filter went; the order it made stays
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Shown(DeckSlot(i)), Deck()[static_cast<size_t>(i)]) << i;
        for (int i = 0; i < CardTrunkInitManager::PAGE_SIZE; ++i)
            EXPECT_EQ(Shown(TrunkSlot(i)), left[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Menu().moneyText->text, std::to_string(before.money));
        Shoot(sdl, setting, "collection_15_restarted");
        engine.reset();
        drawWith = nullptr;
    });
}

}  // namespace
}  // namespace arvolt
