// The dictionary's filter over the game's card catalogue: ownership, the name search that ignores case and drops
// the ownership choice, region and rarity that drop both, and the capitals of accented letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "collection/DictionaryFilter.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// Loads the game's own card data afresh for each test and runs a filter over it with two callbacks
// that depend only on a card's number. A test can therefore work out from the number alone which
// cards must show. Run gives positions in the dictionary list, and Numbers and NumbersOf turn
// positions and card groups into sets that can be compared.
class DictionaryFilterTest : public ::testing::Test {
protected:
    DictionaryFilterTest() {
        std::ifstream in(test::GameContentDir() / "cards.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto loaded = CardCatalogue::FromJson(text.str());
        // A constructor cannot use ASSERT, so a failed load is recorded and the test body still
        // runs on an empty catalogue.
        EXPECT_TRUE(loaded) << loaded.error;
        if (loaded) catalogue = std::move(*loaded.catalogue);
    }
    std::vector<int> Run(const DictionaryFilter& f) const {
        return f.Filter(catalogue, catalogue.dictionaryCards, known, name);
    }
    // Positions index dictionaryCards, not the catalogue's groups. The set drops order, so tests
    // that care about order look at the raw positions.
    std::set<int> Numbers(const std::vector<int>& positions) const {
        std::set<int> n;
        for (int p : positions) n.insert(catalogue.dictionaryCards[static_cast<size_t>(p)].number);
        return n;
    }
    static std::set<int> NumbersOf(const std::vector<Card>& list) {
        std::set<int> n;
        for (const Card& c : list) n.insert(c.number);
        return n;
    }

    CardCatalogue catalogue;
    // Every third card is known; names mix cases and accents.
    std::function<bool(const Card&)> known = [](const Card& c) { return c.number % 3 == 0; };
    // Taken modulo 4 while known goes modulo 3, so each name falls on known and unknown cards
    // alike: card 6 is a known "Grünling 6", card 10 an unknown "Grünling 10".
    std::function<std::string(const Card&)> name = [](const Card& c) {
        switch (c.number % 4) {
            case 0: return "Hydra " + std::to_string(c.number);
            case 1: return "young dragon " + std::to_string(c.number);
            case 2: return "Grünling " + std::to_string(c.number);
            default: return "Bandit " + std::to_string(c.number);
        }
    };
};

TEST_F(DictionaryFilterTest, OwnershipShowsAllKnownOrUnknownCards) {
    // Guards the loops below, which would pass without checking anything on an empty catalogue.
    ASSERT_GT(catalogue.dictionaryCards.size(), 50u);
    DictionaryFilter f;
    f.Reset();
    EXPECT_EQ(Run(f).size(), catalogue.dictionaryCards.size());
    f.ownedTypeIndex = DictionaryFilter::OWNED_UNKNOWN;
    const auto unknown = Run(f);
    f.ownedTypeIndex = DictionaryFilter::OWNED_KNOWN;
    const auto knownCards = Run(f);
    EXPECT_EQ(unknown.size() + knownCards.size(), catalogue.dictionaryCards.size());
    for (int n : Numbers(unknown)) EXPECT_NE(n % 3, 0) << n;
    for (int n : Numbers(knownCards)) EXPECT_EQ(n % 3, 0) << n;
    // The page's order is kept.
    EXPECT_TRUE(std::is_sorted(unknown.begin(), unknown.end()));
}

TEST_F(DictionaryFilterTest, ASearchIgnoresCaseAndTheOwnershipChoice) {
    DictionaryFilter f;
    f.Reset();
    f.ownedTypeIndex = DictionaryFilter::OWNED_KNOWN;
    f.searchString = "dra";
    // "dra" sits inside "Hydra" and at the start of "dragon", so the search has to match anywhere
    // in the name and not just at its beginning.
    const auto shown = Numbers(Run(f));
    ASSERT_FALSE(shown.empty());
    for (const Card& c : catalogue.dictionaryCards) {
        const bool matches = c.number % 4 == 0 || c.number % 4 == 1;  // HYDRA, DRAGON
        EXPECT_EQ(shown.count(c.number) == 1, matches) << c.number;
    }
    // Unknown cards are among them.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int n) { return n % 3 != 0; }));
    f.searchString = "GRÜN";
    // This loop would also pass on an empty result; the count after the lower-case search is what
    // proves that the names are found.
    for (int n : Numbers(Run(f))) EXPECT_EQ(n % 4, 2);
    f.searchString = "grün";
    EXPECT_EQ(Numbers(Run(f)).size(), static_cast<size_t>(std::count_if(
        catalogue.dictionaryCards.begin(), catalogue.dictionaryCards.end(), [](const Card& c) { return c.number % 4 == 2; })));
}

TEST_F(DictionaryFilterTest, RegionOptionsSelectTheirGroupsInStoryOrder) {
    DictionaryFilter f;
    f.Reset();
    // Option 0 means no region, and the groups count from 1, with farm as 1, swamp as 2 and demons
    // as 9.
    f.currentStageSelection = 2;
    EXPECT_EQ(Numbers(Run(f)), NumbersOf(catalogue.swampCards));
    f.currentStageSelection = 3;
    EXPECT_EQ(Numbers(Run(f)), NumbersOf(catalogue.beastsCards));
    f.currentStageSelection = 9;
    EXPECT_EQ(Numbers(Run(f)), NumbersOf(catalogue.demonCards));
    f.currentStageSelection = 0;
    EXPECT_EQ(Run(f).size(), catalogue.dictionaryCards.size());
}

TEST_F(DictionaryFilterTest, RegionAndRarityTogetherReplaceSearchAndOwnership) {
    DictionaryFilter f;
    f.Reset();
    // Either of these two choices would change the result if it still counted, and the search
    // alone would leave nothing. Getting the whole common group shows that both are dropped.
    f.ownedTypeIndex = DictionaryFilter::OWNED_UNKNOWN;
    f.searchString = "no such name";
    f.currentRaritySelection = 1;  // common
    EXPECT_EQ(Numbers(Run(f)), NumbersOf(catalogue.commonCards));
    f.currentStageSelection = 1;  // farm
    std::set<int> both;
    // Region and rarity narrow each other: a card must be in both groups to show.
    for (int n : NumbersOf(catalogue.commonCards))
        if (NumbersOf(catalogue.farmCards).count(n)) both.insert(n);
    EXPECT_EQ(Numbers(Run(f)), both);
    // An option out of range passes everything.
    EXPECT_TRUE(DictionaryFilter::CheckRarity(catalogue, catalogue.legendaryCards.front(), 17));
    EXPECT_TRUE(DictionaryFilter::CheckStage(catalogue, catalogue.demonCards.front(), -3));
    // The same card fails a valid option, so it passed option 17 because of the range and not
    // because of the card.
    EXPECT_FALSE(DictionaryFilter::CheckRarity(catalogue, catalogue.legendaryCards.front(), 1));
}

TEST_F(DictionaryFilterTest, RarityClassIsTheFirstClassHoldingTheCard) {
    EXPECT_EQ(DictionaryFilter::RarityClassOf(catalogue, catalogue.epicCards.front()), 3);
    // Classes count from 0 but the filter's options from 1, so common is class 0 here and option 1
    // above.
    EXPECT_EQ(DictionaryFilter::RarityClassOf(catalogue, catalogue.commonCards.front()), 0);
    Card stranger;
    stranger.number = 9999;
    // A card in no class also gives 0, so the result cannot tell it from a common card.
    EXPECT_EQ(DictionaryFilter::RarityClassOf(catalogue, stranger), 0);
}

TEST(DictionaryFilterText, CapitalsOfAsciiAndAccentedLetters) {
    EXPECT_EQ(DictionaryFilter::UpperCase("Grüner Drache"), "GRÜNER DRACHE");
    EXPECT_EQ(DictionaryFilter::UpperCase("äöü éà"), "ÄÖÜ ÉÀ");
    // Latin-1 capitals lie 32 below their small letters, but ß and ÷ have no such partner:
    // shifting them would give ¿ and ×.
    EXPECT_EQ(DictionaryFilter::UpperCase("Straße ÷"), "STRAßE ÷");
    EXPECT_EQ(DictionaryFilter::UpperCase(""), "");
}

// The soft hyphens where a long name may break do not stand between a search and the name.
TEST(DictionaryFilterText, ASearchReadsPastSoftHyphens) {
    // C2 AD is the soft hyphen in UTF-8. A hex escape runs on through hex digits, so a letter from
    // a to f right after it would need a split literal.
    EXPECT_EQ(DictionaryFilter::UpperCase("Fleder\xC2\xADmaus"), "FLEDERMAUS");
    EXPECT_EQ(DictionaryFilter::UpperCase("\xC2\xAD\xC2\xAD"), "");
    DictionaryFilter f;
    f.Reset();
    f.searchString = "dermaus";
    EXPECT_TRUE(f.Shows(CardCatalogue{}, Card{}, true, "Fleder\xC2\xADmaus\xC2\xADschwarm"));
    f.searchString = "bogen";
    // Shows that dropping the hyphens does not make every search match.
    EXPECT_FALSE(f.Shows(CardCatalogue{}, Card{}, true, "Fleder\xC2\xADmaus\xC2\xADschwarm"));
}

}  // namespace
}  // namespace arvolt
