// The bag's rules as they change the profile: the four swaps and the refused ones, the walls kept in their slots,
// the bag's order, selling and upgrading with their prices, counters, seen cards and save calls, and the profile
// on disk equal to the live one after every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "cards/CardInstanceManager.h"
#include "collection/BagManager.h"
#include "collection/RecordingCloud.h"
#include "engine/platform/Paths.h"
#include "player/PlayerManager.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

using Place = BagManager::Place;
using Names = std::vector<std::string>;

// The names each kind of change must send to the cloud. Saves are compared as whole lists, so a
// missing, extra or reordered name fails the test.
const Names DECK_AND_BAG = {"users.decks", "users.cards", "users.metadata"};
const Names BAG_ONLY = {"users.cards", "users.metadata"};
const Names SALE = {"users.sells", "users.money", "users.cards", "users.metadata"};
const Names BAG_UPGRADE = {"users.upgrades", "users.money", "users.cards", "users.metadata"};
const Names DECK_UPGRADE = {"users.upgrades", "users.money", "users.decks", "users.metadata"};

// A fresh profile for each test, with a recording cloud in place of a real one. Tests write
// straight into the live deck, bag and money through Stats() and Deck(), which saves nothing, and
// then call the bag's methods, which do save. So whatever the cloud records comes from the call
// under test.
class BagRules : public ModuleFixture {
protected:
    BagRules() {
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        EXPECT_TRUE(LoadModule(*cardInstanceManager));
        EXPECT_TRUE(LoadModule(*questManager));
        // The cloud is in place before the player module loads, so no save can go elsewhere.
        playerManager->profileCloud = &cloud;
        EXPECT_TRUE(LoadModule(*playerManager));
        EXPECT_TRUE(LoadModule(*bagManager));
        playerManager->SaveNewPlayerStats();
        // Saving the new profile may itself be recorded, so the list is emptied and tests count
        // from zero.
        cloud.saves.clear();
    }
    // The player manager holds a pointer to cloud, a member of this class, which is destroyed
    // before the base class. Releasing the manager here keeps that pointer from outliving its
    // target.
    ~BagRules() override { playerManager.reset(); }

    PlayerStats& Stats() { return *playerManager->playerStats; }
    std::vector<std::string>& Deck() { return *Stats().GetCurrentDeck(); }
    BagManager& Bag() { return *bagManager; }
    int Rarity(const std::string& id) { return cardInstanceManager->GetInstanceOfCard(id)->GetCardRarity(); }
    // Adds up the deck from the catalogue, walls included, as a second source to hold against the
    // rarity the profile reports.
    int DeckRarity() {
        int sum = 0;
        for (const std::string& id : Deck()) sum += Rarity(id);
        return sum;
    }
    // The profile on disk holds what the live one holds.
    void ExpectSaved() {
        // A new store reads the file again, so the comparison rests on what was written and not on
        // anything kept in memory.
        const auto saved = PlayerStatsStore(playerManager->LocalFilePath()).Load();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->ToString(), Stats().ToString());
    }
    // Any card id of the catalogue with this rarity and level, or "".
    std::string IdWith(int rarity, int level = 0) {
        // Walls are passed over, and each name of a card is looked up by itself because rarity and
        // level are those of the single id. Level 0 accepts any level.
        for (const Card& card : cardInstanceManager->allCards) {
            if (card.isWall) continue;
            for (const std::string& id : card.GetCardBasicNames()) {
                auto c = cardInstanceManager->GetInstanceOfCard(id);
                if (c && c->GetCardRarity() == rarity && (level == 0 || c->lvl == level)) return id;
            }
        }
        return "";
    }

    test::RecordingCloud cloud;
};

TEST_F(BagRules, ANewProfileHasAPlayableDeck) {
    EXPECT_TRUE(Bag().IsPlayableDeck(Deck()));
    EXPECT_EQ(Stats().GetCurrentDeckRarity(), DeckRarity());
    Names broken = Deck();
    // The walls belong in slots 0 and 1, so this moves one into a card slot and a card into a wall
    // slot.
    std::swap(broken[1], broken[2]);
    EXPECT_FALSE(Bag().IsPlayableDeck(broken));
    broken = Deck();
    // A deck one card short is refused as well.
    broken.pop_back();
    EXPECT_FALSE(Bag().IsPlayableDeck(broken));
}

TEST_F(BagRules, ADeckSlotAndABagCardExchangeFromEitherSideAndTheDeckRarityFollows) {
    Deck()[2] = "3_1";
    Stats().cardsInBag = {"5_4A", "1_1", "4_1"};
    // With equal rarities the sums below would hold even if the deck rarity never changed.
    ASSERT_NE(Rarity("3_1"), Rarity("5_4A"));
    const int rarityBefore = Stats().GetCurrentDeckRarity();
    // Dropped from the bag onto the deck slot.
    ASSERT_TRUE(Bag().HandleCardSwitchingInBag(Place::Deck(2), Place::Bag(0)));
    EXPECT_EQ(Deck()[2], "5_4A");
    // The card from the deck takes the very position the other one left, so the rest of the bag
    // keeps its order.
    EXPECT_EQ(Stats().cardsInBag, (Names{"3_1", "1_1", "4_1"}));
    // The expected value is worked out twice, from the change of one card and from the sum over
    // the whole deck.
    EXPECT_EQ(Stats().GetCurrentDeckRarity(), rarityBefore - Rarity("3_1") + Rarity("5_4A"));
    EXPECT_EQ(Stats().GetCurrentDeckRarity(), DeckRarity());
    EXPECT_EQ(cloud.LastSave(), DECK_AND_BAG);
    ExpectSaved();
    // Dropped from the deck onto a bag card: the same exchange seen from the other side.
    ASSERT_TRUE(Bag().HandleCardSwitchingInBag(Place::Bag(2), Place::Deck(2)));
    EXPECT_EQ(Deck()[2], "4_1");
    EXPECT_EQ(Stats().cardsInBag, (Names{"3_1", "1_1", "5_4A"}));
    EXPECT_EQ(Stats().GetCurrentDeckRarity(), DeckRarity());
    EXPECT_EQ(cloud.saves.size(), 2u);
    ExpectSaved();
}

TEST_F(BagRules, TwoDeckSlotsOrTwoBagCardsExchangeAndTheRarityStays) {
    Deck() = {"0_Wall", "0_Wall", "3_1", "2_1", "2_1", "5_1", "2_1", "2_1"};
    Stats().cardsInBag = {"6_1", "1_1", "4_1"};
    // Read after the deck is replaced, so it is the rarity of the deck written above.
    const int rarity = Stats().GetCurrentDeckRarity();
    ASSERT_TRUE(Bag().HandleCardSwitchingInBag(Place::Deck(5), Place::Deck(2)));
    EXPECT_EQ(Deck(), (Names{"0_Wall", "0_Wall", "5_1", "2_1", "2_1", "3_1", "2_1", "2_1"}));
    EXPECT_EQ(Stats().GetCurrentDeckRarity(), rarity);
    EXPECT_EQ(cloud.LastSave(), DECK_AND_BAG);
    ASSERT_TRUE(Bag().HandleCardSwitchingInBag(Place::Bag(0), Place::Bag(2)));
    EXPECT_EQ(Stats().cardsInBag, (Names{"4_1", "1_1", "6_1"}));
    // Two bag cards trading places still send the deck along, unlike a new bag order, which sends
    // the bag without it.
    EXPECT_EQ(cloud.LastSave(), DECK_AND_BAG);
    EXPECT_EQ(cloud.saves.size(), 2u);
    ExpectSaved();
}

TEST_F(BagRules, ACardThatIsNeitherDeckNorBagIsLoggedAndChangesNothing) {
    const std::string before = Stats().ToString();
    LogCapture log;
    // A default Place and one made from two negative indices are both neither deck nor bag. They
    // are tried once as the target and once as the dropped card.
    EXPECT_FALSE(Bag().HandleCardSwitchingInBag(Place{}, Place::Bag(0)));
    EXPECT_FALSE(Bag().HandleCardSwitchingInBag(Place::Deck(3), Place::Of(-1, -1)));
    EXPECT_EQ(log.Count("Card it not a deck or a bag card!"), 2);
    EXPECT_EQ(Stats().ToString(), before);
    EXPECT_TRUE(cloud.saves.empty());
}

TEST_F(BagRules, TheWallsStayInTheirSlots) {
    // Bag position 1 holds a wall and position 2 does not exist; the cases below use both.
    Stats().cardsInBag = {"6_1", "0_Wall"};
    const std::string before = Stats().ToString();
    struct Case {
        Place target, dropped;
        bool allowed;
    };
    const Case cases[] = {
        {Place::Deck(0), Place::Bag(0), false},   // a bag card onto a wall
        {Place::Bag(0), Place::Deck(1), false},   // a wall into the bag
        {Place::Deck(0), Place::Deck(4), false},  // a wall out of its slot within the deck
        {Place::Deck(4), Place::Deck(1), false},
        {Place::Deck(3), Place::Bag(1), false},   // a wall from the bag into a card slot
        {Place::Deck(3), Place::Deck(3), false},  // a card onto itself
        {Place::Deck(8), Place::Bag(0), false},   // out of range
        {Place::Deck(2), Place::Bag(2), false},
        {Place::Deck(1), Place::Deck(0), true},   // the two walls may trade places
        {Place::Deck(2), Place::Bag(0), true},
    };
    // CanSwap only answers, so all cases, allowed ones too, can be asked against the same
    // unchanged deck.
    for (const Case& c : cases) {
        EXPECT_EQ(Bag().CanSwap(c.target, c.dropped), c.allowed)
            << static_cast<int>(c.target.kind) << c.target.index << " " << static_cast<int>(c.dropped.kind)
            << c.dropped.index;
    }
    // The refused swaps are now really attempted. Allowed ones are left out, since they would
    // change the profile that is compared below.
    for (const Case& c : cases) {
        if (c.allowed) continue;
        EXPECT_FALSE(Bag().HandleCardSwitchingInBag(c.target, c.dropped));
    }
    EXPECT_EQ(Stats().ToString(), before);
    EXPECT_TRUE(cloud.saves.empty());
    EXPECT_TRUE(Bag().IsPlayableDeck(Deck()));
}

TEST_F(BagRules, AnEmptyDeckSlotTakesABagCardWhichLeavesTheBag) {
    Deck()[4] = "";
    Stats().cardsInBag = {"6_1", "1_1"};
    // In this direction the empty slot would be the dropped card, so the swap is refused.
    EXPECT_FALSE(Bag().CanSwap(Place::Bag(0), Place::Deck(4)));  // nothing to carry
    ASSERT_TRUE(Bag().HandleCardSwitchingInBag(Place::Deck(4), Place::Bag(1)));
    EXPECT_EQ(Deck()[4], "1_1");
    // The slot had nothing to give back, so the bag shrinks by one instead of keeping a gap.
    EXPECT_EQ(Stats().cardsInBag, (Names{"6_1"}));
    EXPECT_TRUE(Bag().IsPlayableDeck(Deck()));
    ExpectSaved();
}

TEST_F(BagRules, ANewBagOrderIsSavedOnlyWhenItChangesSomething) {
    Stats().cardsInBag = {"6_1", "1_1", "4_1", "1_1"};
    const std::vector<int> same = {0, 1, 2, 3};
    EXPECT_TRUE(Bag().ApplyBagOrder(same));
    // The order that is already there counts as success but costs no save.
    EXPECT_TRUE(cloud.saves.empty());
    // Each entry is the old position of the card that goes there: old 2, 0, 3 and 1 give 4_1, 6_1,
    // 1_1 and 1_1.
    const std::vector<int> order = {2, 0, 3, 1};
    EXPECT_TRUE(Bag().ApplyBagOrder(order));
    EXPECT_EQ(Stats().cardsInBag, (Names{"4_1", "6_1", "1_1", "1_1"}));
    EXPECT_EQ(cloud.LastSave(), BAG_ONLY);
    ExpectSaved();
    // An order must name each position from 0 to 3 exactly once. These three repeat one, leave one
    // out and go past the end.
    const std::vector<int> twice = {0, 0, 1, 2};
    const std::vector<int> shorter = {0, 1, 2};
    const std::vector<int> outside = {0, 1, 2, 4};
    EXPECT_FALSE(Bag().ApplyBagOrder(twice));
    EXPECT_FALSE(Bag().ApplyBagOrder(shorter));
    EXPECT_FALSE(Bag().ApplyBagOrder(outside));
    EXPECT_EQ(Stats().cardsInBag, (Names{"4_1", "6_1", "1_1", "1_1"}));
    // Still the one save from the accepted order.
    EXPECT_EQ(cloud.saves.size(), 1u);
}

TEST_F(BagRules, SellingACardOfRarity25Pays125AndCountsTheSale) {
    // Taken from the catalogue by rarity, so the test does not depend on one particular card.
    const std::string id = IdWith(25);
    ASSERT_FALSE(id.empty());
    Stats().cardsInBag = {"1_1", id};
    // A copy and not a reference, so it keeps the figures from before the sale.
    const PlayerStats before = Stats();
    // Five coins for each point of rarity: 25 * 5 = 125.
    EXPECT_EQ(Bag().SellPrice(Place::Bag(1)), 125);
    // SellCard takes no argument; it sells the bag position held in sellCardIndex and sets that
    // back to -1, so a second call cannot sell the card that moved up.
    Bag().sellCardIndex = 1;
    ASSERT_TRUE(Bag().SellCard());
    EXPECT_EQ(Bag().sellCardIndex, -1);
    EXPECT_EQ(Stats().cardsInBag, (Names{"1_1"}));
    EXPECT_EQ(Stats().money, before.money + 125);
    EXPECT_EQ(Stats().moneyEarned, before.moneyEarned + 125);
    EXPECT_EQ(Stats().moneyEarnedToday, before.moneyEarnedToday + 125);
    EXPECT_EQ(Stats().sellsDone, before.sellsDone + 1);
    EXPECT_EQ(Stats().sellsDoneToday, before.sellsDoneToday + 1);
    EXPECT_EQ(cloud.LastSave(), SALE);
    ExpectSaved();
}

TEST_F(BagRules, SellingTheSecondOfTwoCopiesRemovesOnlyThatPosition) {
    Stats().cardsInBag = {"3_1", "1_1", "3_1", "4_1"};
    // The third position holds the second 3_1. Removing by name would take the first one and leave
    // 1_1, 3_1, 4_1.
    Bag().sellCardIndex = 2;
    ASSERT_TRUE(Bag().SellCard());
    EXPECT_EQ(Stats().cardsInBag, (Names{"3_1", "1_1", "4_1"}));
}

TEST_F(BagRules, TheLastBagCardCanBeSoldButNoDeckCard) {
    Stats().cardsInBag = {"4_1"};
    EXPECT_FALSE(Bag().CanSell(Place::Deck(2)));
    // What cannot be sold has a price of 0.
    EXPECT_EQ(Bag().SellPrice(Place::Deck(2)), 0);
    Bag().sellCardIndex = 0;
    ASSERT_TRUE(Bag().SellCard());
    EXPECT_TRUE(Stats().cardsInBag.empty());
    const std::string before = Stats().ToString();
    // The index is valid in itself, but the bag is empty by now.
    Bag().sellCardIndex = 0;  // nothing left at that position
    EXPECT_FALSE(Bag().SellCard());
    Bag().sellCardIndex = -1;
    EXPECT_FALSE(Bag().SellCard());
    EXPECT_EQ(Stats().ToString(), before);
    // The one save is the sale that went through; the two refused calls add none.
    EXPECT_EQ(cloud.saves.size(), 1u);
}

TEST_F(BagRules, UpgradingTheFirstLevelOffersBothTargetsAndPaysTheCost) {
    for (int decision : {0, 1}) {
        SCOPED_TRACE(decision);
        // Bag and money are set anew in each round, because the round before has upgraded the card
        // and spent the coins.
        Stats().cardsInBag = {"1_1", "5_1"};
        const int cost = cardInstanceManager->GetInstanceOfCard("5_1")->GetUpgradeCosts();
        Stats().money = cost;  // exactly the cost
        const PlayerStats before = Stats();
        EXPECT_EQ(Bag().UpgradeTargets(Place::Bag(1)), (Names{"5_2A", "5_2B"}));
        EXPECT_EQ(Bag().UpgradeCost(Place::Bag(1)), cost);
        EXPECT_TRUE(Bag().CanAfford(Place::Bag(1)));
        // The decision is an index into UpgradeTargets: 0 takes 5_2A and 1 takes 5_2B.
        // UpgradeCard(true) reads the bag index, UpgradeCard(false) the deck index.
        Bag().upgradeDesicion = decision;
        Bag().upgradeCardBagIndex = 1;
        ASSERT_TRUE(Bag().UpgradeCard(true));
        EXPECT_EQ(Bag().upgradeCardBagIndex, -1);
        EXPECT_EQ(Stats().cardsInBag, (Names{"1_1", decision == 0 ? "5_2A" : "5_2B"}));
        // Having exactly the cost is enough, and all of it is spent.
        EXPECT_EQ(Stats().money, 0);
        EXPECT_EQ(Stats().moneySpent, before.moneySpent + cost);
        EXPECT_EQ(Stats().moneySpentToday, before.moneySpentToday + cost);
        EXPECT_EQ(Stats().upgradesDone, before.upgradesDone + 1);
        EXPECT_EQ(Stats().upgradesDoneToday, before.upgradesDoneToday + 1);
        EXPECT_EQ(cloud.LastSave(), BAG_UPGRADE);
        ExpectSaved();
    }
}

TEST_F(BagRules, TooFewCoinsOrAMissingTargetUpgradeNothing) {
    Stats().cardsInBag = {"5_3B1", "5_4A"};
    const int cost = cardInstanceManager->GetInstanceOfCard("5_3B1")->GetUpgradeCosts();
    // One coin short: the card has an upgrade, so CanUpgrade holds, while CanAfford does not.
    Stats().money = cost - 1;
    const std::string before = Stats().ToString();
    EXPECT_TRUE(Bag().CanUpgrade(Place::Bag(0)));
    EXPECT_FALSE(Bag().CanAfford(Place::Bag(0)));
    Bag().upgradeCardBagIndex = 0;
    EXPECT_FALSE(Bag().UpgradeCard(true));
    Stats().money = cost;
    Bag().upgradeDesicion = 1;  // the second of a single target
    // Set again so that this attempt does not depend on what the refused one left in the index.
    Bag().upgradeCardBagIndex = 0;
    EXPECT_FALSE(Bag().UpgradeCard(true));
    // Back to the amount in the profile text taken above, or the comparison at the end would fail
    // on the money alone.
    Stats().money = cost - 1;
    // A level-4 card and a wall have no upgrade.
    EXPECT_FALSE(Bag().CanUpgrade(Place::Bag(1)));
    EXPECT_FALSE(Bag().CanUpgrade(Place::Deck(0)));
    EXPECT_EQ(Bag().UpgradeCost(Place::Bag(1)), 0);
    Bag().upgradeDesicion = 0;
    // Slot 0 holds a wall, so the deck side is refused for want of an upgrade, whatever the money.
    Bag().upgradeCardDeckIndex = 0;
    EXPECT_FALSE(Bag().UpgradeCard(false));
    EXPECT_EQ(Stats().ToString(), before);
    EXPECT_TRUE(cloud.saves.empty());
}

TEST_F(BagRules, TheSingleTargetOfALevelThreeCardComesWithTheFirstDecision) {
    Stats().cardsInBag = {"5_2B"};
    // Enough for both upgrades, so the price plays no part here.
    Stats().money = 100000;
    // Marked as seen so that the test can tell a rule about the upgraded card's own branch from
    // one about the other branch.
    Stats().cardsSeen.push_back("5_4A");
    const Names seenBefore = Stats().cardsSeen;
    Bag().upgradeDesicion = 0;
    Bag().upgradeCardBagIndex = 0;
    ASSERT_TRUE(Bag().UpgradeCard(true));
    EXPECT_EQ(Stats().cardsInBag, (Names{"5_3B1"}));
    // Upgraded to 5_3B1: the seen list gains 5_4B and only it, though 5_4A is seen already.
    Names expected = seenBefore;
    expected.push_back("5_4B");
    EXPECT_EQ(Stats().cardsSeen, expected);
    EXPECT_EQ(Bag().UpgradeTargets(Place::Bag(0)), (Names{"5_4B"}));
    Bag().upgradeDesicion = 0;
    Bag().upgradeCardBagIndex = 0;
    ASSERT_TRUE(Bag().UpgradeCard(true));
    EXPECT_EQ(Stats().cardsInBag, (Names{"5_4B"}));
    // 5_4B is the end of its branch, so the second upgrade adds nothing to the seen list.
    EXPECT_EQ(Stats().cardsSeen, expected);
    EXPECT_FALSE(Bag().CanUpgrade(Place::Bag(0)));
}

TEST_F(BagRules, TheSeenCardsGainWhatTheUpgradeLeadsToInOrderAndOnce) {
    Stats().cardsSeen = {"0_Wall", "5_1", "5_3A2"};
    // Called directly, without an upgrade. 5_2A leads to 5_3A1 and 5_3A2; the second is seen
    // already, so only the first is appended.
    Bag().AddCardSeensBasedOnDecision("5_2A");
    EXPECT_EQ(Stats().cardsSeen, (Names{"0_Wall", "5_1", "5_3A2", "5_3A1"}));
    Bag().AddCardSeensBasedOnDecision("5_3B1");
    EXPECT_EQ(Stats().cardsSeen, (Names{"0_Wall", "5_1", "5_3A2", "5_3A1", "5_4B"}));
    Bag().AddCardSeensBasedOnDecision("5_2B");
    // Both targets of 5_2B are new, so they are appended in target order and the earlier entries
    // stay where they are.
    EXPECT_EQ(Stats().cardsSeen, (Names{"0_Wall", "5_1", "5_3A2", "5_3A1", "5_4B", "5_3B1", "5_3B2"}));
    Bag().AddCardSeensBasedOnDecision("5_3A1");
    EXPECT_EQ(Stats().cardsSeen.back(), "5_4A");
    const Names full = Stats().cardsSeen;
    Bag().AddCardSeensBasedOnDecision("5_4A");  // the end of the tree adds nothing
    EXPECT_EQ(Stats().cardsSeen, full);
}

TEST_F(BagRules, ADeckCardsUpgradeReplacesItsSlotAndSavesTheNewDeckRarity) {
    // A card slot behind the two walls. The rarity is read after this line, so it counts 5_1 and
    // not the card that was there.
    Deck()[5] = "5_1";
    Stats().money = 100000;
    const int rarityBefore = Stats().GetCurrentDeckRarity();
    Bag().upgradeDesicion = 1;
    Bag().upgradeCardDeckIndex = 5;
    ASSERT_TRUE(Bag().UpgradeCard(false));
    EXPECT_EQ(Bag().upgradeCardDeckIndex, -1);
    EXPECT_EQ(Deck()[5], "5_2B");
    EXPECT_EQ(Stats().GetCurrentDeckRarity(), DeckRarity());
    // The two levels differ in rarity, so an old value left in the profile would show here.
    EXPECT_NE(Stats().GetCurrentDeckRarity(), rarityBefore);
    // The deck is sent in place of the bag, since the bag did not change.
    EXPECT_EQ(cloud.LastSave(), DECK_UPGRADE);
    EXPECT_TRUE(Bag().IsPlayableDeck(Deck()));
    ExpectSaved();
}

}  // namespace
}  // namespace arvolt
