// The shop's stated odds are the odds the draw gives: computed from the draw and the content's rarity classes, and
// held against many packs drawn by the module itself, seeded.
#include "shop/PackOdds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/Random.h"
#include "cards/CardInstanceManager.h"
#include "engine/platform/Paths.h"
#include "shop/ShopManager.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

class PackOddsTest : public ModuleFixture {
protected:
    void SetUp() override {
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        ASSERT_TRUE(LoadModule(*cardInstanceManager));
        ASSERT_TRUE(LoadModule(*questManager));
        ASSERT_TRUE(LoadModule(*playerManager));
        playerManager->SaveNewPlayerStats();
        ASSERT_TRUE(LoadModule(*shopManager));
    }
    void TearDown() override { Paths::ResetOverrides(); }

    // Draws `packs` packs of `size` cards with the module's own pack draw and counts the cards per rarity class.
    std::array<double, 5> DrawnShares(int size, int packs) {
        std::array<double, 5> counts{};
        int total = 0;
        for (int i = 0; i < packs; ++i) {
            const std::vector<std::string> pack = shopManager->DrawPack(size);
            EXPECT_EQ(pack.size(), static_cast<size_t>(size));
            for (const std::string& id : pack) {
                const std::optional<Card> card = cardInstanceManager->GetInstanceOfCard(id);
                EXPECT_TRUE(card) << id;
                if (!card) continue;
                ++counts[static_cast<size_t>(cardInstanceManager->GetRarityByCard(*card))];
                ++total;
            }
        }
        for (double& c : counts) c /= total;
        return counts;
    }
};

TEST_F(PackOddsTest, TheDrawWidthsAreTheThresholdsOfTheDraw) {
    EXPECT_EQ(PackOdds::DrawWidths(), (std::array<int, 5>{649, 160, 145, 40, 6}));
}

TEST_F(PackOddsTest, ASingleDrawOnTheContentGivesTheWidthsOfItsClasses) {
    const PackOdds::Shares shares = PackOdds::CardShares(cardInstanceManager.get());
    const double expected[] = {0.649, 0.16, 0.145, 0.04, 0.006};
    double sum = 0;
    for (size_t c = 0; c < 5; ++c) {
        EXPECT_NEAR(shares[c], expected[c], 1e-12) << c;
        sum += shares[c];
    }
    EXPECT_NEAR(sum, 1, 1e-12);
}

TEST(PackOdds, AnEmptyClassIsDrawnAgainSoItsShareGoesToTheOthers) {
    CardCatalogue catalogue;
    Card common, rare;
    common.number = 1;
    rare.number = 2;
    catalogue.commonCards = {common};
    catalogue.rareCards = {rare};
    catalogue.BuildLookups();
    const PackOdds::Shares single = PackOdds::CardShares(&catalogue, 1);
    EXPECT_NEAR(single[0], 649.0 / (649 + 145), 1e-12);
    EXPECT_NEAR(single[2], 145.0 / (649 + 145), 1e-12);
    EXPECT_EQ(single[4], 0);
    // Two distinct numbers in a pack of two: one of each, whatever the odds.
    const PackOdds::Shares pair = PackOdds::CardShares(&catalogue, 2);
    EXPECT_NEAR(pair[0], 0.5, 1e-12);
    EXPECT_NEAR(pair[2], 0.5, 1e-12);
    // A pack larger than the numbers can fill has no odds.
    EXPECT_EQ(PackOdds::CardShares(&catalogue, 3), PackOdds::Shares{});
}

// Seeded, 40,000 single cards: every share within four standard errors of what the legend states.
TEST_F(PackOddsTest, SingleCardPacksDrawTheStatedShares) {
    Random::InitState(2027);
    const int packs = 40000;
    const auto drawn = DrawnShares(1, packs);
    const PackOdds::Shares stated = PackOdds::CardShares(cardInstanceManager.get(), 1);
    for (size_t c = 0; c < 5; ++c) {
        const double error = std::sqrt(stated[c] * (1 - stated[c]) / packs);
        EXPECT_NEAR(drawn[c], stated[c], 4 * error + 1e-9) << "class " << c;
    }
}

// In a pack of six a number already taken is drawn again, which moves cards from the large common class to the
// others; the computed odds for that size follow, the single-draw odds would not.
TEST_F(PackOddsTest, SixCardPacksDrawTheSharesComputedForThatSize) {
    Random::InitState(99);
    const int packs = 20000;
    const auto drawn = DrawnShares(6, packs);
    const PackOdds::Shares stated = PackOdds::CardShares(cardInstanceManager.get(), 6);
    const PackOdds::Shares single = PackOdds::CardShares(cardInstanceManager.get(), 1);
    EXPECT_LT(stated[0], single[0] - 0.002);
    for (size_t c = 0; c < 5; ++c) {
        // Cards of one pack are not independent; twice the independent error covers it.
        const double error = 2 * std::sqrt(stated[c] * (1 - stated[c]) / (packs * 6));
        EXPECT_NEAR(drawn[c], stated[c], 4 * error + 1e-9) << "class " << c;
    }
}

}  // namespace
}  // namespace arvolt
