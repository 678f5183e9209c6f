// The trunk's filter as the bag page opens it: the filter button opens the dialog, a sort writes the bag's new order
// to the profile and the trunk shows it, a range leaves out the cards outside it, a swap on a sorted trunk is sorted
// back, selling from a filtered trunk sells the card shown, and entering the bag again shows every card in the
// order the sort left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/view/CardUiManager.h"
#include "collection/BagManager.h"
#include "collection/TrunkFilter.h"
#include "collection/ui/BagActionButton.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "collection/ui/CardTrunkInitManager.h"
#include "collection/ui/SellCardDialog.h"
#include "collection/ui/TrunkFilterHandler.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "player/PlayerStatsStore.h"
#include "ui/DialogShell.h"
#include "ui/MinMaxSlider.h"

namespace arvolt {
namespace {

using Names = std::vector<std::string>;

constexpr int OPEN_FRAMES = 46;  // a dialog panel grows for 0.75 s

class BagFilter : public test::MainMenuFixture {
protected:
    void OpenBag(int money, const Names& bag) {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        tutorialManager->SetTutorialComplete();
        tutorialManager->CompleteBagHelpShown();
        Stats().cardsInBag = bag;
        playerManager->SaveAll();
        StartMenu(money);
        EnterBag();
    }
    void EnterBag() {
        Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
        Ui().Frames(30);
        ASSERT_TRUE(Menu().bagRight->activeInHierarchy());
    }
    TrunkFilterHandler& OpenFilter() {
        Ui().Click(*Page().filterButton);
        Ui().Frames(OPEN_FRAMES);
        GameObject* dialog = Menu().bag->dialogs->Find(TrunkFilterHandler::NAME);
        EXPECT_NE(dialog, nullptr);
        return *dialog->GetComponent<TrunkFilterHandler>();
    }
    PlayerStats& Stats() { return *playerManager->playerStats; }
    BagPageHandler& Page() { return *Menu().bag; }
    BagSlot& TrunkSlot(int i) { return *Page().trunk->slots[static_cast<size_t>(i)]; }
    Vec2 Centre(const GameObject& o) { return o.transform.WorldBounds().Center(); }
    Names Shown() {
        Names shown;
        for (BagSlot* slot : Page().trunk->slots)
            if (slot->HasCard()) shown.push_back(slot->view->GetCard()->id);
        return shown;
    }
    Names OnDisk() {
        auto saved = PlayerStatsStore(playerManager->LocalFilePath()).Load();
        EXPECT_TRUE(saved.has_value());
        return saved ? saved->cardsInBag : Names{};
    }
    int Rarity(const std::string& id) { return cardInstanceManager->GetInstanceOfCard(id)->GetCardRarity(); }
};

TEST_F(BagFilter, TheFilterButtonSortsAndNarrowsTheTrunkAndTheSortIsTheBagsNewOrder) {
    const Names bag = {"5_1", "1_1", "10_4A", "3_1", "8_4A", "2_1"};
    OpenBag(500, bag);
    EXPECT_EQ(Shown(), bag);
    TrunkFilterHandler& filter = OpenFilter();
    ASSERT_TRUE(filter.IsOpen());
    EXPECT_EQ(filter.trunkFilter, &Page().filter);
    // Rarity, then descending: the bag is stored in that order and the trunk behind the dialog follows at once.
    Ui().Click(*filter.sortButtons[0]);
    Ui().Click(*filter.sortButtons[0]);
    Names sorted = Stats().cardsInBag;
    ASSERT_EQ(sorted.size(), bag.size());
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(Rarity(sorted[i - 1]), Rarity(sorted[i])) << i;
    EXPECT_NE(sorted, bag);
    EXPECT_EQ(OnDisk(), sorted);
    EXPECT_EQ(Shown(), sorted);
    // A rarity range that leaves out the two highest: the trunk shows the rest, the count says so.
    const int low = Rarity(sorted[2]);
    filter.sliders[0]->SetHigh(low);
    Ui().Frames(1);
    const Names narrowed(sorted.begin() + 2, sorted.end());
    EXPECT_EQ(Shown(), narrowed);
    EXPECT_EQ(Page().trunk->filteredPositions, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_NE(filter.filteredItems->text.find("4"), std::string::npos);
    Ui().Click(*filter.showButton);
    Ui().Frames(2);
    EXPECT_FALSE(filter.IsOpen());

    // Two shown cards swapped by a drag: the sort puts them back and the bag on disk stays sorted.
    Ui().Drag(Centre(TrunkSlot(0).gameObject()), Centre(TrunkSlot(3).gameObject()), 8);
    Ui().Frames(2);
    EXPECT_EQ(Stats().cardsInBag, sorted);
    EXPECT_EQ(OnDisk(), sorted);

    // Selling the second shown card sells that card, at its own bag position.
    const std::string sold = narrowed[1];
    const int money = Stats().money;
    Ui().Drag(Centre(TrunkSlot(1).gameObject()), Centre(Page().sellButton->gameObject()), 8);
    Ui().Frames(OPEN_FRAMES);
    ASSERT_TRUE(Page().sellDialog->IsOpen());
    Ui().Click(*Page().sellDialog->sellButton);
    Ui().Frames(3);
    Names left = sorted;
    left.erase(left.begin() + 3);
    EXPECT_EQ(Stats().cardsInBag, left);
    EXPECT_EQ(Stats().money, money + Rarity(sold) * 5);
    EXPECT_EQ(Shown(), Names(left.begin() + 2, left.end()));

    // Leaving the bag forgets the filter; the order the sort made stays.
    Ui().Click(*Menu().backButton);
    Ui().Frames(30);
    EnterBag();
    EXPECT_EQ(Page().filter.ToString(), TrunkFilter{}.ToString());
    EXPECT_EQ(Shown(), left);
    TrunkFilterHandler& again = OpenFilter();
    EXPECT_EQ(again.sliders[0]->High(), TrunkFilter::RARITY_LIMIT);
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_FALSE(again.IsOpen());
}

TEST_F(BagFilter, AnIdTheCatalogueCannotMakeIsLeftOutAndTheBagIsNotSortedAroundIt) {
    const Names bag = {"5_1", "999_1", "10_4A", "1_1"};
    OpenBag(500, bag);
    EXPECT_EQ(Shown(), (Names{"5_1", "10_4A", "1_1"}));
    EXPECT_EQ(Page().trunk->filteredPositions, (std::vector<int>{0, 2, 3}));
    TrunkFilterHandler& filter = OpenFilter();
    Ui().Click(*filter.sortButtons[0]);
    EXPECT_EQ(Stats().cardsInBag, bag);
    filter.sliders[0]->SetLow(Rarity("5_1") + 1);
    Ui().Frames(1);
    for (const std::string& id : Shown()) EXPECT_GT(Rarity(id), Rarity("5_1")) << id;
    EXPECT_EQ(Stats().cardsInBag, bag);
}

}  // namespace
}  // namespace arvolt
