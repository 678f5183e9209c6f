/*
 * Checks the rules a single card carries: level and stats chosen by its id, the upgrade tree, and
 * the rarity score with the prices and frame colours derived from it. Id handling is tested
 * through instances from the fixture catalogue or by calling Init directly, while the scoring
 * tests build cards by hand with MakeCard. CardOfRarity works backwards from a wanted score to a
 * card, which lets the colour and cost tables be written in terms of rarity. The score is the sum
 * of arrow, type and stat costs, so a change to one of those weights shows up in several tests at
 * once.
 */
#include <gtest/gtest.h>

#include "rules/cards/Card.h"
#include "rules/cards/RulesFixtures.h"
#include "base/Log.h"

namespace arvolt {
namespace {

using test::FixtureCatalogue;
using test::MakeCard;
using D = Card::Direction;
using T = Card::AttackType;

// A card whose rarity is exactly r: 0 arrows, no type, attack/defence values chosen from S(v).
Card CardOfRarity(int rarity, int level) {
    // S(9) = 18 per value; fill attack, then magic, then physical defence, the rest with arrows (3 each) and type.
    Card card = MakeCard(T::CARD_ATTACK_TYPE_NONE, 0, 0, 0, {});
    // The points still to be placed; the steps below use them up until the card scores exactly the
    // wanted rarity.
    int left = rarity;
    // Takes the largest stat value that still fits and subtracts its cost. The search always ends
    // with a hit, because value 0 costs 0. With 25 points, attack becomes 9 for 18 points, then
    // magic defence becomes 5 for the last 7.
    auto take = [&left](int32_t& value) {
        for (int v = 9; v >= 0; --v) {
            if (Card::GetPowerOfValue(v) <= left) {
                value = v;
                left -= Card::GetPowerOfValue(v);
                return;
            }
        }
    };
    take(card.attackPower);
    take(card.magDef);
    take(card.phyDef);
    // The three stats absorb up to 54 points, so arrows come in from 57 upwards. Using the current
    // list size as the next direction keeps the arrows distinct.
    while (left >= 3) {
        card.directions->push_back(static_cast<D>(card.directions->size()));
        left -= 3;
    }
    // At most 2 points are left here, and the type covers them: M costs 2 and P costs 1. Rarity 40
    // ends this way: 18 + 18 + 3 for the stats and 1 for type P.
    if (left == 2) card.attackType = T::CARD_ATTACK_TYPE_MAG;
    if (left == 1) card.attackType = T::CARD_ATTACK_TYPE_PHY;
    card.lvl = level;
    // Checks the construction itself, so that a changed weight is reported here and not just as a
    // wrong colour or price. It cannot be an ASSERT, which needs a function returning void.
    EXPECT_EQ(card.GetCardRarity(), rarity);
    return card;
}

TEST(CardModel, IdSelectsLevelAndStatBlock) {
    const CardCatalogue catalogue = FixtureCatalogue();
    struct Case {
        const char* id;
        int lvl;
        int block;
    };
    // The blocks run through the whole A branch before the B branch, so 2B is block 5 and not
    // block 2. For "1_3B1", block 6, the checks expect level 3, attack 6, physical defence 2,
    // magical defence 0 and type P.
    const Case cases[] = {{"1_1", 1, 0},  {"1_2A", 2, 1},  {"1_3A1", 3, 2}, {"1_3A2", 3, 3}, {"1_4A", 4, 4},
                          {"1_2B", 2, 5}, {"1_3B1", 3, 6}, {"1_3B2", 3, 7}, {"1_4B", 4, 8}};
    for (const auto& c : cases) {
        const auto card = catalogue.GetInstanceOfCard(c.id);
        ASSERT_TRUE(card) << c.id;
        EXPECT_EQ(card->id, c.id);
        EXPECT_EQ(card->number, 1);
        EXPECT_EQ(card->lvl, c.lvl) << c.id;
        // Fixture card 1: block i has attackPower i, phyDef 8 - i, magDef i % 3, type P/M/X by i % 3.
        EXPECT_EQ(card->attackPower, c.block) << c.id;
        EXPECT_EQ(card->phyDef, 8 - c.block) << c.id;
        EXPECT_EQ(card->magDef, c.block % 3) << c.id;
        EXPECT_EQ(card->attackType, static_cast<T>(c.block % 3)) << c.id;
    }
}

TEST(CardModel, ArrowsAreSortedAfterInstancing) {
    const CardCatalogue catalogue = FixtureCatalogue();
    const auto card = catalogue.GetInstanceOfCard("1_1");  // the data lists W, N, SE
    ASSERT_TRUE(card);
    EXPECT_EQ(*card->directions, (std::vector<D>{D::DIRECTION_N, D::DIRECTION_SE, D::DIRECTION_W}));
    // The template keeps the data's order: only the instance is sorted.
    EXPECT_EQ(catalogue.allCards[1].cardValues[0].directions,
              (std::vector<D>{D::DIRECTION_W, D::DIRECTION_N, D::DIRECTION_SE}));
}

// A known number with an unknown suffix still yields a card, unlike an unknown number, which
// yields none. The card stays at level 1 with the stats of block 0.
TEST(CardModel, UnknownLevelSuffixKeepsTemplateValuesAndLogs) {
    const CardCatalogue catalogue = FixtureCatalogue();
    LogCapture log;
    const auto card = catalogue.GetInstanceOfCard("1_5C");
    ASSERT_TRUE(card);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Card with number 1 is not existing 1_5C. CardBasicNames have size: 9"});
    EXPECT_EQ(card->lvl, 1);
    EXPECT_EQ(card->attackPower, 0);  // the template holds block 0
    EXPECT_EQ(card->phyDef, 8);
}

TEST(CardModel, WrongNumberOfStatBlocksSetsLevelButNotStats) {
    Card card = MakeCard(T::CARD_ATTACK_TYPE_PHY, 1, 1, 1, {D::DIRECTION_S, D::DIRECTION_N});
    // One block short of the nine that Init expects, so it logs and leaves the stats alone. The
    // level comes from the id's suffix and is set all the same.
    card.cardValues.resize(8);
    LogCapture log;
    card.Init("1_4B", 1);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Card Values do not have 8 Upgrades"});
    EXPECT_EQ(card.lvl, 4);
    EXPECT_EQ(card.attackPower, 1);
    EXPECT_EQ(*card.directions, (std::vector<D>{D::DIRECTION_N, D::DIRECTION_S}));  // still sorted
}

// Level 1 splits into branches A and B, each branch splits again at level 3, and both halves join
// in one level 4 card. No upgrade is reported as nullopt, not as an empty list.
TEST(CardModel, UpgradeTree) {
    Card card;
    card.number = 7;
    struct Case {
        const char* id;
        std::optional<std::vector<std::string>> upgrades;
    };
    // The last two ids are the odd ones: "7_9" has an unknown suffix, and "8_1" does not match the
    // card's number 7.
    const Case cases[] = {{"7_1", std::vector<std::string>{"7_2A", "7_2B"}},
                          {"7_2A", std::vector<std::string>{"7_3A1", "7_3A2"}},
                          {"7_2B", std::vector<std::string>{"7_3B1", "7_3B2"}},
                          {"7_3A1", std::vector<std::string>{"7_4A"}},
                          {"7_3A2", std::vector<std::string>{"7_4A"}},
                          {"7_3B1", std::vector<std::string>{"7_4B"}},
                          {"7_3B2", std::vector<std::string>{"7_4B"}},
                          {"7_4A", std::nullopt},
                          {"7_4B", std::nullopt},
                          {"7_9", std::nullopt},
                          {"8_1", std::nullopt}};
    for (const auto& c : cases) {
        card.id = c.id;
        EXPECT_EQ(card.GetCardUpgrades(), c.upgrades) << c.id;
    }
    Card wall;
    wall.number = 0;
    wall.isWall = true;
    wall.id = std::string(Card::WALL);
    EXPECT_EQ(wall.GetCardUpgrades(), std::nullopt);
    // The loop leaves the id at "8_1", so this also shows that the base name is built from the
    // number and not from the id.
    EXPECT_EQ(card.GetCardBaseName(), "7_1");
    EXPECT_EQ(card.GetCardBasicNames(),
              (std::array<std::string, 9>{"7_1", "7_2A", "7_3A1", "7_3A2", "7_4A", "7_2B", "7_3B1", "7_3B2", "7_4B"}));
}

TEST(CardModel, SetCardLvlFollowsBasicNameOrder) {
    // The index follows the order of GetCardBasicNames: 1 is 2A, 4 is 4A and 5 is 2B, so levels do
    // not rise steadily with it.
    const int expected[] = {5, 2, 3, 3, 4, 2, 3, 3, 4};  // index 0 is not an upgrade: lvl stays 5
    for (int index = 0; index < 9; ++index) {
        Card card;
        card.lvl = 5;
        card.SetCardLvl(index);
        EXPECT_EQ(card.lvl, expected[index]) << index;
    }
    Card card;
    // Both indices lie just outside 0..8, and a new card must still be at level 1 after them.
    card.SetCardLvl(9);
    card.SetCardLvl(-1);
    EXPECT_EQ(card.lvl, 1);
}

TEST(CardModel, PowerWeightsAndSums) {
    // Running totals of the weights below: value 4 gives 1 + 1 + 1 + 2 = 5 and value 9 gives 18.
    // From 10 on the weight is 0, so the total stays at 18.
    const int sums[] = {0, 1, 2, 3, 5, 7, 9, 12, 15, 18, 18, 18};
    for (int v = 0; v < 12; ++v) EXPECT_EQ(Card::GetPowerOfValue(v), sums[v]) << v;
    const int weights[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};
    for (int v = 0; v < 11; ++v) EXPECT_EQ(Card::GetPowerRange(v), weights[v]) << v;
    EXPECT_EQ(Card::GetPowerRange(-1), 0);
}

TEST(CardModel, RarityOfTheWorkedExample) {
    // 3 arrows, type M, attack 5, physical defence 4, magical defence 2: 9 + 2 + 7 + 5 + 2.
    const Card card = MakeCard(T::CARD_ATTACK_TYPE_MAG, 5, 4, 2, {D::DIRECTION_N, D::DIRECTION_E, D::DIRECTION_S});
    EXPECT_EQ(card.GetCardRarity(), 25);
    // The selling price is five per rarity point: 25 * 5.
    EXPECT_EQ(card.GetSellMoney(), 125);
    EXPECT_EQ(card.GetTypeCost(), 2);
    EXPECT_EQ(card.GetDirectionsCost(), 9);
}

TEST(CardModel, TypeCostsAndLetters) {
    struct Case {
        int type;
        int cost;
        std::string_view letter;
    };
    // Numbers outside the three lettered types cost nothing and give an empty letter, so a stray
    // value does not raise the rarity.
    const Case cases[] = {{0, 1, "P"}, {1, 2, "M"}, {2, 6, "X"}, {3, 0, ""}, {7, 0, ""}};
    for (const auto& c : cases) {
        Card card;
        card.attackType = static_cast<T>(c.type);
        EXPECT_EQ(card.GetTypeCost(), c.cost) << c.type;
        EXPECT_EQ(card.GetAttackTypeAsString(), c.letter) << c.type;
    }
}

TEST(CardModel, BlankCardIsWorthNothing) {
    Card card;  // no arrows at all, type none, stats 0
    EXPECT_EQ(card.GetDirectionsCost(), 0);
    EXPECT_EQ(card.GetCardRarity(), 0);
    EXPECT_EQ(card.GetSellMoney(), 0);
    // Upgrade costs scale with rarity, so a card of rarity 0 costs 0 and does not get the 9999
    // used for levels without an upgrade price.
    EXPECT_EQ(card.GetUpgradeCosts(), 0);
}

TEST(CardModel, StatsAboveNineAddNothing) {
    const Card nine = MakeCard(T::CARD_ATTACK_TYPE_NONE, 9, 9, 9, {});
    const Card twelve = MakeCard(T::CARD_ATTACK_TYPE_NONE, 12, 15, 99, {});
    // Three stats at their ceiling of 18 points each make 54, with no arrows or type to add.
    EXPECT_EQ(nine.GetCardRarity(), 54);
    EXPECT_EQ(twelve.GetCardRarity(), 54);
}

TEST(CardModel, FrameColourBoundaries) {
    struct Case {
        int rarity;
        int index;
    };
    // Lists both ends of each colour band: 0..19, 20..25, 26..30, 31..36 and from 37 up. An
    // off-by-one in a threshold therefore fails on one side of it.
    const Case cases[] = {{0, 0}, {19, 0}, {20, 1}, {25, 1}, {26, 2}, {30, 2}, {31, 3}, {36, 3}, {37, 4}, {54, 4}};
    const auto& colors = Card::GetCardRarityColors();
    for (const auto& c : cases) {
        const Card card = CardOfRarity(c.rarity, 1);
        EXPECT_EQ(card.GetCardFrameRarityIndex(), c.index) << c.rarity;
        EXPECT_EQ(card.GetCardFrameRarity(), colors[static_cast<size_t>(c.index)]) << c.rarity;
    }
    EXPECT_EQ(colors[2], (RgbaColor{0, 0.5f, 1, 1}));
    EXPECT_EQ(colors[3], (RgbaColor{0.75f, 0, 1, 1}));
    EXPECT_EQ(colors[4], (RgbaColor{1, 0.5f, 0, 1}));
}

TEST(CardModel, UpgradeCostsOfTheWorkedValues) {
    struct Case {
        int rarity;
        int level1, level2, level3;
    };
    // The cost is rarity times a factor that depends on rarity and level. At level 1 it is 10 for
    // rarity 10, 15 for 15 and 20 from 20 on; level 2 adds 5. At level 3 it keeps climbing for
    // high rarities: 25 * 35 = 875, 29 * 40 = 1160, 40 * 50 = 2000.
    const Case cases[] = {{10, 100, 150, 200},  {15, 225, 300, 375},   {20, 400, 500, 600}, {25, 500, 625, 875},
                          {29, 580, 725, 1160}, {40, 800, 1000, 2000}, {24, 480, 600, 720}, {4, 40, 60, 80}};
    for (const auto& c : cases) {
        EXPECT_EQ(CardOfRarity(c.rarity, 1).GetUpgradeCosts(), c.level1) << c.rarity;
        // Level 0 is priced like level 1, whereas -1 and the final level 4 get the fixed 9999.
        EXPECT_EQ(CardOfRarity(c.rarity, 0).GetUpgradeCosts(), c.level1) << c.rarity;
        EXPECT_EQ(CardOfRarity(c.rarity, 2).GetUpgradeCosts(), c.level2) << c.rarity;
        EXPECT_EQ(CardOfRarity(c.rarity, 3).GetUpgradeCosts(), c.level3) << c.rarity;
        EXPECT_EQ(CardOfRarity(c.rarity, 4).GetUpgradeCosts(), 9999) << c.rarity;
        EXPECT_EQ(CardOfRarity(c.rarity, -1).GetUpgradeCosts(), 9999) << c.rarity;
    }
}

TEST(CardModel, ToStringIsJson) {
    const Card card = MakeCard(T::CARD_ATTACK_TYPE_PHY, 3, 2, 1, {D::DIRECTION_NE});
    const std::string text = card.ToString();
    EXPECT_NE(text.find("\"attackPower\":3"), std::string::npos) << text;
    // Directions are written as their enum numbers, so NE appears as 1. Searching for fragments
    // keeps the test independent of the order of the fields.
    EXPECT_NE(text.find("\"directions\":[1]"), std::string::npos) << text;
}

}  // namespace
}  // namespace arvolt
