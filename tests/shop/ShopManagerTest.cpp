/*
 * Tests the shop module from the raw draw up to a complete purchase, using small fixture files for
 * cards and shop items. A purchase goes from the chosen item to a pack of distinct card numbers,
 * then to the player's money, bag, seen cards and quest progress, and ends with the success event.
 * Load() has to run first in the fixture tests, because the player's stats and the shop's items
 * come from it. Random draws are seeded where a test looks at their results.
 */
#include "shop/ShopManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/Log.h"
#include "base/Random.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

class ShopManagerTest : public ModuleFixture {
protected:
    // The file paths must be set before the modules load. New player stats are saved after the
    // player module has loaded and before the shop loads, and the last check guards the pointer
    // that Stats() dereferences.
    void Load(const char* cards = "shop/cards.json") {
        UseFixtureContent();
        cardInstanceManager->cardDataPath = FixturePath(cards);
        shopManager->dataFile = FixturePath("shop/shop.json");
        ASSERT_TRUE(LoadModule(*cardInstanceManager));
        ASSERT_TRUE(LoadModule(*questManager));
        ASSERT_TRUE(LoadModule(*playerManager));
        playerManager->SaveNewPlayerStats();
        ASSERT_TRUE(LoadModule(*shopManager));
        ASSERT_NE(playerManager->playerStats, nullptr);
    }
    // Valid only after Load(); the pointer is not checked here.
    PlayerStats& Stats() { return *playerManager->playerStats; }
    // The finished quests are a plain list of ids, so this is a linear search for an exact match.
    bool DailyDone(const std::string& questId) {
        const auto& done = Stats().dailyQuestsDone;
        return std::find(done.begin(), done.end(), questId) != done.end();
    }
};

TEST(ShopDraw, BoundaryDrawsPickTheirRarityClass) {
    struct Case {
        int x;
        int rarityClass;
    };
    // Both edges of each range out of 1000 draws: 0 to 5 is class 4 (6 values), 6 to 45 class 3
    // (40), 46 to 190 class 2 (145), 191 to 350 class 1 (160) and 351 to 999 class 0 (649). Moving
    // a threshold by one breaks a row.
    const Case cases[] = {{0, 4},   {5, 4},   {6, 3},   {45, 3},  {46, 2},  {190, 2},
                          {191, 1}, {350, 1}, {351, 0}, {999, 0}, {400, 0}};
    for (const Case& c : cases) EXPECT_EQ(ShopManager::RarityClassOfDraw(c.x), c.rarityClass) << c.x;
}

TEST_F(ShopManagerTest, LoadsBothPagesAndStartsOnMonsters) {
    Load();
    EXPECT_EQ(shopManager->currentPage, ShopManager::ShopPage::MONSTERS);
    ASSERT_EQ(shopManager->dealItems.size(), 1u);
    ASSERT_EQ(shopManager->monsterItems.size(), 2u);
    // Seven distinct numbers are enough to fill the five-card deal bought below.
    EXPECT_EQ(ShopManager::DistinctPackCards(shopManager->catalogue), 7u);
}

TEST_F(ShopManagerTest, BuyingPaysDrawsDistinctNumbersAndBooksThePack) {
    Load();
    Random::InitState(3);
    // A copy, because Buy() changes the live bag and the old contents are needed for comparison.
    const auto oldBag = Stats().cardsInBag;
    const int oldMoney = Stats().money;
    std::vector<std::string> announced;
    bool success = false;
    // The handlers capture locals by reference, so they may run only while this test body is
    // active.
    shopManager->onAddCard += [&](const Card& card) {
        EXPECT_FALSE(success) << "every card is announced before the purchase";
        announced.push_back(card.id);
    };
    shopManager->onBuySuccess += [&] { success = true; };
    // Points into the dealItems vector, so it holds only as long as that vector is not changed.
    shopManager->currentShopItem = &shopManager->dealItems[0];
    shopManager->Buy();

    EXPECT_TRUE(success);
    EXPECT_EQ(Stats().money, oldMoney - 250);
    EXPECT_EQ(Stats().moneySpent, 250);
    EXPECT_EQ(Stats().moneySpentToday, 250);
    ASSERT_EQ(announced.size(), 5u);
    std::set<std::string> numbers;
    for (const auto& id : announced) {
        EXPECT_TRUE(id.ends_with("_1")) << id;
        // The number is the part before the underscore, so "7_1" gives "7". The set drops
        // duplicates, and five entries for five cards prove they all differ.
        numbers.insert(id.substr(0, id.find('_')));
    }
    EXPECT_EQ(numbers.size(), 5u) << "no card number twice in a pack";
    ASSERT_EQ(Stats().cardsInBag.size(), oldBag.size() + 5);
    EXPECT_TRUE(std::equal(oldBag.begin(), oldBag.end(), Stats().cardsInBag.begin())) << "appended";
    // The new cards follow the old ones in the same order in which they were announced.
    EXPECT_TRUE(std::equal(announced.begin(), announced.end(), Stats().cardsInBag.begin() + oldBag.size()));
    EXPECT_EQ(Stats().cardsBought, 5);
    EXPECT_EQ(Stats().cardsBoughtToday, 5);
}

TEST_F(ShopManagerTest, OnlyFirstTimeCardsAddTheirThreeSeenIds) {
    Load();
    auto& seen = Stats().cardsSeen;
    const size_t before = seen.size();  // the new player has seen cards 1..6 at levels 1, 2A and 2B
    // "2_1" is already seen and adds nothing, the first "7_1" adds its three ids, and the second
    // "7_1" adds none: before + 3. The bag still receives both copies.
    shopManager->DoMonsterItemBought({"2_1", "7_1", "7_1"});
    ASSERT_EQ(seen.size(), before + 3);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"7_1", "7_2A", "7_2B"}));
    EXPECT_EQ(std::count(Stats().cardsInBag.begin(), Stats().cardsInBag.end(), "7_1"), 2)
        << "a card may be in the bag twice";
}

TEST_F(ShopManagerTest, WithoutAnItemNothingHappens) {
    Load();
    // A full copy of the stats, so the final comparison catches a change in any field it compares.
    const PlayerStats before = Stats();
    int raised = 0;
    shopManager->onBuySuccess += [&] { ++raised; };
    // Load() chooses no item, so Buy() has nothing to sell.
    shopManager->Buy();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Stats(), before);
}

TEST_F(ShopManagerTest, APackThatCannotBeFilledIsRefusedBeforePaying) {
    // The deal needs five distinct numbers and this catalogue has four, so drawing again could
    // never fill the pack. The shop has to find that out before it takes the money.
    Load("rules/cards.json");  // four card numbers in the rarity classes
    const int money = Stats().money;
    LogCapture log;
    int raised = 0;
    shopManager->onBuySuccess += [&] { ++raised; };
    shopManager->currentShopItem = &shopManager->dealItems[0];
    shopManager->Buy();
    EXPECT_EQ(raised, 0) << "nothing was booked";
    EXPECT_EQ(Stats().money, money);
    EXPECT_EQ(Stats().cardsBought, 0);
    EXPECT_TRUE(log.Contains("Shop pack of 5 cards cannot be filled from 4 card numbers"));
}

TEST_F(ShopManagerTest, PayingForAPackCountsForMoneySpentQuests) {
    Load();
    Stats().dailyQuests = {"QD_BONUS", "QD_M_SPEND"};  // spend 300 today
    shopManager->currentShopItem = &shopManager->monsterItems[0];
    shopManager->Buy();
    EXPECT_FALSE(DailyDone("QD_M_SPEND")) << "150 of 300 spent";
    // The chosen item stays set after a purchase, so this buys it again: 150 + 150 reaches the 300
    // exactly, and that is enough.
    shopManager->Buy();
    EXPECT_TRUE(DailyDone("QD_M_SPEND"));
}

TEST_F(ShopManagerTest, DrawOddsFollowTheClassChances) {
    Load();
    Random::InitState(11);
    std::array<int, 5> counts{};
    const int draws = 20000;
    // Adds one to the counter of the drawn card's rarity class; the class value serves as the
    // index, 0 to 4.
    for (int i = 0; i < draws; ++i) counts[static_cast<size_t>(shopManager->catalogue->GetRarityByCard(
                                         shopManager->GetRandomCard()))] += 1;
    const double expected[] = {0.649, 0.160, 0.145, 0.040, 0.006};
    for (size_t c = 0; c < counts.size(); ++c) {
        // For the largest class the standard error over 20,000 draws is about 0.0034, so 0.012
        // allows roughly three and a half of them.
        EXPECT_NEAR(double(counts[c]) / draws, expected[c], 0.012) << "class " << c;
    }
}

}  // namespace
}  // namespace arvolt
