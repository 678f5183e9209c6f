// The bag's filter and sort rules on hand-made cards: ranges with both ends inclusive, the attack type, the sort
// states and their cycle, the id tie-break and the order written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Random.h"
#include "collection/TrunkFilter.h"

namespace arvolt {
namespace {

using Dir = Card::Direction;
using Type = Card::AttackType;

// Builds a player's card with only the values the filter reads. Number and default arrow are the
// same for each card, so cards with equal values also get equal rarity, which the tie tests rely
// on.
Card MakeCard(std::string id, Type type, int attack, int phy, int mag, std::vector<Dir> arrows = {Dir::DIRECTION_N}) {
    Card card;
    card.id = std::move(id);
    card.number = 1;
    card.attackType = type;
    card.attackPower = attack;
    card.phyDef = phy;
    card.magDef = mag;
    card.directions = std::move(arrows);
    card.playerCard = Card::Owner::PLAYER_CARD;
    return card;
}

std::vector<std::string> Ids(const std::vector<Card>& bag, const std::vector<int>& positions) {
    std::vector<std::string> ids;
    for (int p : positions) ids.push_back(bag[static_cast<size_t>(p)].id);
    return ids;
}

// The bag as the trunk would show it after the pass: the ids in the new order.
std::vector<std::string> Sorted(const std::vector<Card>& bag, const TrunkFilter::Result& r) { return Ids(bag, r.order); }

// Resolves two levels of index: visible holds places in order, and order holds positions in the
// bag. With attack ascending, order is {4, 1, 3, 0, 2}, so visible place 3 leads to bag position
// 0, which is "3_1".
std::vector<std::string> Visible(const std::vector<Card>& bag, const TrunkFilter::Result& r) {
    std::vector<std::string> ids;
    for (int v : r.visible) ids.push_back(bag[static_cast<size_t>(r.order[static_cast<size_t>(v)])].id);
    return ids;
}

// Within attack and each defence the five values differ, so sorting by them never needs the
// tie-break, and both limits, 0 and 9, occur in each of these columns.
std::vector<Card> SampleBag() {
    return {MakeCard("3_1", Type::CARD_ATTACK_TYPE_PHY, 5, 2, 1), MakeCard("1_1", Type::CARD_ATTACK_TYPE_MAG, 1, 7, 3),
            MakeCard("7_2A", Type::CARD_ATTACK_TYPE_EXTRA, 9, 0, 9), MakeCard("2_1", Type::CARD_ATTACK_TYPE_PHY, 3, 4, 4),
            MakeCard("5_4B", Type::CARD_ATTACK_TYPE_MAG, 0, 9, 0)};
}

TEST(TrunkFilter, DefaultLetsEveryCardThroughInBagOrder) {
    const std::vector<Card> bag = SampleBag();
    TrunkFilter filter;
    EXPECT_EQ(filter.rarityMax, 60);
    EXPECT_EQ(filter.attackMax, 9);
    EXPECT_EQ(filter.attackType, Type::CARD_ATTACK_TYPE_NONE);
    const TrunkFilter::Result r = filter.Apply(bag);
    EXPECT_EQ(r.order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.visible, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(r.orderChanged);
}

// Follows one column through its whole cycle. Switching the sort off does not bring back the order
// from before the first click; it leaves the bag as the last write-back put it.
TEST(TrunkFilter, AttackColumnCyclesAscendingDescendingNoneAndTheBagKeepsTheDescendingOrder) {
    std::vector<Card> bag = SampleBag();
    TrunkFilter filter;
    EXPECT_EQ(filter.SortByIndex(1), TrunkFilter::SORT_ASCENDING);
    TrunkFilter::Result r = filter.Apply(bag);
    EXPECT_EQ(Sorted(bag, r), (std::vector<std::string>{"5_4B", "1_1", "2_1", "3_1", "7_2A"}));
    EXPECT_TRUE(r.orderChanged);

    EXPECT_EQ(filter.SortByIndex(1), TrunkFilter::SORT_DESCENDING);
    r = filter.Apply(bag);
    EXPECT_EQ(Sorted(bag, r), (std::vector<std::string>{"7_2A", "3_1", "2_1", "1_1", "5_4B"}));
    // The trunk writes the order back: the bag now lies descending.
    std::vector<Card> written;
    for (int p : r.order) written.push_back(bag[static_cast<size_t>(p)]);
    // Without this step the last pass would start from the sample order again and show "3_1"
    // first.
    bag = written;

    EXPECT_EQ(filter.SortByIndex(1), TrunkFilter::SORT_NONE);
    r = filter.Apply(bag);
    EXPECT_EQ(Sorted(bag, r), (std::vector<std::string>{"7_2A", "3_1", "2_1", "1_1", "5_4B"}));
    // With no sort, order is simply 0 to 4 over the rewritten bag, so there is nothing new to
    // write.
    EXPECT_FALSE(r.orderChanged);
}

TEST(TrunkFilter, ASecondColumnTakesOverTheSort) {
    TrunkFilter filter;
    filter.SortByIndex(1);
    filter.SortByIndex(1);  // attack descending
    // The new column starts at ascending even though attack stood at descending; the state is not
    // carried over, and only one column sorts at a time.
    EXPECT_EQ(filter.SortByIndex(0), TrunkFilter::SORT_ASCENDING);
    EXPECT_EQ(filter.attackSort, 0);
    EXPECT_EQ(filter.raritySort, 1);
    EXPECT_EQ(filter.SortedColumn(), 0);
    filter.SortByIndex(3);
    EXPECT_EQ(filter.raritySort, 0);
    EXPECT_EQ(filter.magDefSort, 1);
    EXPECT_EQ(filter.SortedColumn(), 3);
    EXPECT_EQ(filter.SortByIndex(7), 0);  // no such column: nothing changes
    EXPECT_EQ(filter.magDefSort, 1);
}

TEST(TrunkFilter, EqualKeysAreOrderedByIdInBothDirections) {
    // Same values and arrows: the same rarity; the bag holds them out of id order.
    const std::vector<Card> bag = {MakeCard("9_1", Type::CARD_ATTACK_TYPE_PHY, 4, 4, 4),
                                   MakeCard("10_1", Type::CARD_ATTACK_TYPE_PHY, 4, 4, 4),
                                   MakeCard("4_1", Type::CARD_ATTACK_TYPE_PHY, 4, 4, 4),
                                   MakeCard("1_1", Type::CARD_ATTACK_TYPE_PHY, 1, 1, 1)};
    // Rarity is computed from the card's values, so these two checks make sure that the bag really
    // holds a tie and one lower card before the order is tested.
    ASSERT_EQ(bag[0].GetCardRarity(), bag[1].GetCardRarity());
    ASSERT_LT(bag[3].GetCardRarity(), bag[0].GetCardRarity());
    TrunkFilter filter;
    filter.SortByIndex(0);
    // Ids compare as text and not as numbers, so "10_1" comes before "4_1".
    EXPECT_EQ(Sorted(bag, filter.Apply(bag)), (std::vector<std::string>{"1_1", "10_1", "4_1", "9_1"}));
    filter.SortByIndex(0);
    // Descending turns round only the key: "1_1" moves to the end while the three tied cards keep
    // their rising id order.
    EXPECT_EQ(Sorted(bag, filter.Apply(bag)), (std::vector<std::string>{"10_1", "4_1", "9_1", "1_1"}));
}

TEST(TrunkFilter, CopiesOfOneCardKeepTheirPlacesAmongThemselves) {
    std::vector<Card> bag = {MakeCard("2_1", Type::CARD_ATTACK_TYPE_PHY, 2, 2, 2),
                             MakeCard("2_1", Type::CARD_ATTACK_TYPE_PHY, 2, 2, 2),
                             MakeCard("1_1", Type::CARD_ATTACK_TYPE_PHY, 1, 1, 1)};
    TrunkFilter filter;
    filter.SortByIndex(1);
    // Compares positions because the ids of two copies look the same. Key and id are equal, so
    // position 0 has to stay ahead of position 1.
    EXPECT_EQ(filter.Apply(bag).order, (std::vector<int>{2, 0, 1}));
}

TEST(TrunkFilter, RangesIncludeBothEndsInEveryColumn) {
    const std::vector<Card> bag = SampleBag();
    struct Case {
        int column;
        int min, max;
        std::vector<std::string> shown;
    };
    // Columns 1, 2 and 3 are attack, physical and magic defence. The first case has cards with
    // attack 3 and 5, right on both ends, and the cases 9..9 and 0..0 are ranges of a single
    // value. Expected ids are in bag order, as nothing is sorted.
    const Case cases[] = {
        {1, 3, 5, {"3_1", "2_1"}},
        {1, 9, 9, {"7_2A"}},
        {2, 0, 2, {"3_1", "7_2A"}},
        {2, 7, 9, {"1_1", "5_4B"}},
        {3, 3, 4, {"1_1", "2_1"}},
        {3, 0, 0, {"5_4B"}},
    };
    for (const Case& c : cases) {
        // A new filter for each case keeps the other columns wide open, so only the column under
        // test can hide a card.
        TrunkFilter filter;
        filter.SetMin(c.column, c.min);
        filter.SetMax(c.column, c.max);
        EXPECT_EQ(Visible(bag, filter.Apply(bag)), c.shown) << "column " << c.column << " " << c.min << ".." << c.max;
    }
}

TEST(TrunkFilter, RarityRangeUsesTheCardsRarity) {
    const std::vector<Card> bag = SampleBag();
    // Read from the card instead of written as a number, so the test holds when the rarity formula
    // changes.
    const int rarity = bag[1].GetCardRarity();
    TrunkFilter filter;
    filter.rarityMin = rarity;
    filter.rarityMax = rarity;
    for (const std::string& id : Visible(bag, filter.Apply(bag))) {
        // Other cards may share this rarity, so each visible id is looked up in the bag and
        // checked; ids are unique in the sample.
        for (const Card& card : bag) {
            if (card.id == id) {
                EXPECT_EQ(card.GetCardRarity(), rarity) << id;
            }
        }
    }
    // The loop above passes on an empty result, while "1_1" itself must be inside its own
    // one-value range.
    EXPECT_FALSE(Visible(bag, filter.Apply(bag)).empty());
    // One step above its rarity, "1_1" has to drop out, which shows that the lower end is sharp.
    filter.rarityMin = rarity + 1;
    filter.rarityMax = 60;
    for (const std::string& id : Visible(bag, filter.Apply(bag))) EXPECT_NE(id, "1_1");
}

TEST(TrunkFilter, AttackTypeLetsOnlyThatTypeThrough) {
    const std::vector<Card> bag = SampleBag();
    TrunkFilter filter;
    filter.attackType = Type::CARD_ATTACK_TYPE_PHY;
    EXPECT_EQ(Visible(bag, filter.Apply(bag)), (std::vector<std::string>{"3_1", "2_1"}));
    filter.attackType = Type::CARD_ATTACK_TYPE_EXTRA;
    EXPECT_EQ(Visible(bag, filter.Apply(bag)), (std::vector<std::string>{"7_2A"}));
}

TEST(TrunkFilter, VisiblePositionsCountInTheSortedOrder) {
    const std::vector<Card> bag = SampleBag();
    TrunkFilter filter;
    filter.SortByIndex(1);  // attack ascending: 5_4B 1_1 2_1 3_1 7_2A
    filter.attackType = Type::CARD_ATTACK_TYPE_MAG;
    const TrunkFilter::Result r = filter.Apply(bag);
    // The two magic cards lie at bag positions 4 and 1, but visible gives their places after
    // sorting, 0 and 1. Using these numbers directly on the bag would pick the wrong cards.
    EXPECT_EQ(r.visible, (std::vector<int>{0, 1}));
    EXPECT_EQ(Visible(bag, r), (std::vector<std::string>{"5_4B", "1_1"}));
}

// The text serves as a fingerprint of the filter: equal settings must give equal text, and a
// change to a range, a sort or the attack type must show in it.
TEST(TrunkFilter, TextChangesExactlyWhenTheFilterDoes) {
    TrunkFilter a, b;
    EXPECT_EQ(a.ToString(), b.ToString());
    // The same whole value again (a slider end moved within one step): no change to notice.
    b.SetMin(1, static_cast<int>(0.7f));
    EXPECT_EQ(a.ToString(), b.ToString());
    const std::string before = b.ToString();
    for (int column = 0; column < TrunkFilter::COLUMN_COUNT; ++column) {
        TrunkFilter c;
        // 3 lies below the default upper end of each column, 60 for rarity and 9 for the others,
        // so this is a real change everywhere.
        c.SetMax(column, 3);
        EXPECT_NE(c.ToString(), before) << column;
        TrunkFilter d;
        d.SortByIndex(column);
        EXPECT_NE(d.ToString(), before) << column;
        // A sort and a range on the same column must not end up as the same text.
        EXPECT_NE(d.ToString(), c.ToString()) << column;
    }
    b.attackType = Type::CARD_ATTACK_TYPE_MAG;
    EXPECT_NE(b.ToString(), before);
    EXPECT_EQ(before.front(), '{');
    EXPECT_NE(before.find("\"rarityMax\":60"), std::string::npos);
    b.Reset();
    EXPECT_EQ(b.ToString(), a.ToString());
}

TEST(TrunkFilter, WorksOnCardPointersAsOnCards) {
    const std::vector<Card> bag = SampleBag();
    std::vector<const Card*> views;
    // The pointers lead into bag, which has to outlive them and must not grow or be reordered
    // while they are in use.
    for (const Card& c : bag) views.push_back(&c);
    TrunkFilter filter;
    filter.SortByIndex(2);
    filter.SortByIndex(2);
    filter.SetMin(1, 1);
    // Physical defence descending gives order {4, 1, 3, 0, 2}; the minimum attack of 1 then hides
    // "5_4B" at place 0, leaving visible {1, 2, 3, 4}.
    const TrunkFilter::Result a = filter.Apply(bag), b = filter.Apply(std::span<const Card* const>(views));
    EXPECT_EQ(a.order, b.order);
    EXPECT_EQ(a.visible, b.visible);
}

}  // namespace
}  // namespace arvolt

namespace arvolt {
namespace {

// Random bags and filters against the rules written out plainly: the order is a permutation sorted by the column's
// key (times the direction) and then by id, copies keep their bag order, and exactly the passing cards are visible.
TEST(TrunkFilter, RandomBagsFollowThePlainRules) {
    // The fixed seed gives the same bags on each run, so the round number in a failure message is
    // enough to find the case again.
    RandomGenerator random(4242);
    const Type types[] = {Type::CARD_ATTACK_TYPE_PHY, Type::CARD_ATTACK_TYPE_MAG, Type::CARD_ATTACK_TYPE_EXTRA};
    for (int round = 0; round < 300; ++round) {
        std::vector<Card> bag;
        // Range leaves out its upper end, as the index into the three types needs. Sizes therefore
        // run from 0 to 39, and the empty bag is covered too.
        const int size = random.Range(0, 40);
        for (int i = 0; i < size; ++i) {
            std::vector<Dir> arrows;
            for (int d = 0; d < 8; ++d)
                if (random.Range(0, 3) == 0) arrows.push_back(static_cast<Dir>(d));
            // Only eleven ids are possible, so larger bags must repeat some. Cards with the same
            // id can still differ in their values, which tests key, id and position separately.
            bag.push_back(MakeCard(std::to_string(random.Range(1, 12)) + "_1", types[random.Range(0, 3)],
                                   random.Range(0, 10), random.Range(0, 10), random.Range(0, 10), arrows));
        }
        TrunkFilter filter;
        for (int c = 0; c < TrunkFilter::COLUMN_COUNT; ++c) {
            const int a = random.Range(0, TrunkFilter::UpperLimit(c) + 1), b = random.Range(0, TrunkFilter::UpperLimit(c) + 1);
            // Two free draws may come in either order; sorting them avoids a reversed range that
            // would hide every card.
            filter.SetMin(c, std::min(a, b));
            filter.SetMax(c, std::max(a, b));
        }
        if (random.Range(0, 2) == 0) filter.attackType = types[random.Range(0, 3)];
        // -1 stands for no sort. Otherwise there are one or two clicks, ascending or descending,
        // since a third would switch the sort off again.
        const int column = random.Range(-1, TrunkFilter::COLUMN_COUNT);
        for (int clicks = random.Range(1, 3); column >= 0 && clicks > 0; --clicks) filter.SortByIndex(column);

        const TrunkFilter::Result r = filter.Apply(bag);
        ASSERT_EQ(r.order.size(), bag.size());
        std::vector<int> seen(bag.size(), 0);
        // Each position must be counted once. Together with the equal sizes this proves that no
        // card is lost or doubled.
        for (int p : r.order) ++seen[static_cast<size_t>(p)];
        for (int n : seen) ASSERT_EQ(n, 1) << "round " << round;
        const int sorted = filter.SortedColumn();
        for (size_t i = 1; i < r.order.size(); ++i) {
            const Card& a = bag[static_cast<size_t>(r.order[i - 1])];
            const Card& b = bag[static_cast<size_t>(r.order[i])];
            if (sorted < 0) {
                // Rising positions in a full permutation can only be 0, 1, 2 and so on, which is
                // the bag's own order.
                ASSERT_LT(r.order[i - 1], r.order[i]) << "round " << round;
                continue;
            }
            // Multiplying by -1 lets one comparison serve both directions: descending keys 9 and 5
            // become -9 and -5, which rise. The id check below stays outside the factor because
            // ids rise either way.
            const int factor = filter.SortState(sorted) == 1 ? 1 : -1;
            const int ka = factor * TrunkFilter::Key(a, sorted), kb = factor * TrunkFilter::Key(b, sorted);
            ASSERT_LE(ka, kb) << "round " << round;
            if (ka == kb) {
                ASSERT_LE(a.id, b.id) << "round " << round;
            }
            if (ka == kb && a.id == b.id) {
                // Strictly less, since two entries can never name the same position; this is what
                // keeps copies in bag order.
                ASSERT_LT(r.order[i - 1], r.order[i]) << "round " << round;
            }
        }
        std::vector<int> visible;
        for (size_t i = 0; i < r.order.size(); ++i) {
            const Card& c = bag[static_cast<size_t>(r.order[i])];
            const int rarity = c.GetCardRarity();
            const bool passes = c.attackPower >= filter.attackMin && c.attackPower <= filter.attackMax &&
                                c.phyDef >= filter.phyDefMin && c.phyDef <= filter.phyDefMax &&
                                c.magDef >= filter.magDefMin && c.magDef <= filter.magDefMax &&
                                rarity >= filter.rarityMin && rarity <= filter.rarityMax &&
                                (filter.attackType == Type::CARD_ATTACK_TYPE_NONE || c.attackType == filter.attackType);
            // Stores the place in the sorted order, as Apply does, and not the bag position.
            if (passes) visible.push_back(static_cast<int>(i));
        }
        ASSERT_EQ(r.visible, visible) << "round " << round;
        bool moved = false;
        // For an empty bag the loop does not run, so orderChanged has to be false there.
        for (size_t i = 0; i < r.order.size(); ++i) moved |= r.order[i] != static_cast<int>(i);
        ASSERT_EQ(r.orderChanged, moved) << "round " << round;
    }
}

}  // namespace
}  // namespace arvolt
