/*
 * Checks how JSON text becomes a card catalogue and how card ids become card instances. Data comes
 * from the shared fixture catalogue or from strings built here and handed to
 * CardCatalogue::FromJson, whose result carries a catalogue or an error text. Lookups go through
 * GetInstanceOfCard, with a LogCapture opened beforehand where the logged messages matter.
 * Messages are mostly compared word for word, so rewording a log line or a load error means
 * changing the expectations here too.
 */
#include <gtest/gtest.h>

#include "rules/cards/CardCatalogue.h"
#include "rules/cards/RulesFixtures.h"
#include "base/Log.h"

namespace arvolt {
namespace {

using test::FixtureCatalogue;

// A well-formed card set of `count` numbers (the wall and plain common cards).
std::string CardSetOf(int count) {
    // The wall may leave out its stat blocks. A card without isWall may not, as the "values:
    // missing" case further down shows.
    std::string json = R"({"cards":[{"number":0,"nameKey":"card_0","picture":"card_0","isWall":true})";
    for (int n = 1; n < count; ++n) {
        json += R"(,{"number":)" + std::to_string(n) + R"(,"nameKey":"k","picture":"p","rarityClass":0,"values":[)";
        // The loader accepts exactly nine stat blocks per card, so a plain card repeats the same
        // block nine times.
        for (int i = 0; i < 9; ++i) {
            json += std::string(i ? "," : "") +
                    R"({"attackType":"P","attackPower":1,"phyDef":1,"magDef":1,"directions":["N"]})";
        }
        json += "]}";
    }
    // Closes the card list and the outer object. A count of 120 gives the numbers 0 to 119.
    return json + "]}";
}

TEST(CardCatalogue, WallIdsAllYieldTheWallKeepingTheirOwnId) {
    const CardCatalogue catalogue = FixtureCatalogue();
    for (const char* id : {"0_Wall", "0_Wall1", "00_Wall"}) {
        // A new capture per id keeps the emptiness check below about this id alone.
        LogCapture log;
        const auto wall = catalogue.GetInstanceOfCard(id);
        ASSERT_TRUE(wall) << id;
        EXPECT_TRUE(wall->isWall) << id;
        // The id comes back as it was asked for, so "00_Wall" is not shortened to "0_Wall"
        // although both give number 0.
        EXPECT_EQ(wall->id, id);
        EXPECT_EQ(wall->number, 0);
        EXPECT_EQ(wall->attackType, Card::AttackType::CARD_ATTACK_TYPE_NONE);
        EXPECT_TRUE(wall->directions && wall->directions->empty());
        EXPECT_EQ(wall->GetCardRarity(), 0);
        EXPECT_TRUE(log.Entries().empty()) << id;  // walls have no level lookup
    }
}

TEST(CardCatalogue, NumbersBeyondTheCatalogueAreLogged) {
    auto loaded = CardCatalogue::FromJson(CardSetOf(120));
    ASSERT_TRUE(loaded) << loaded.error;
    // Refers into loaded, which must stay alive as long as the catalogue is used.
    const CardCatalogue& catalogue = *loaded.catalogue;
    LogCapture log;
    // 119 is the last number of a 120 card set and 120 the first one past it, so the pair pins the
    // upper bound from both sides.
    EXPECT_TRUE(catalogue.GetInstanceOfCard("119_1"));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(catalogue.GetInstanceOfCard("120_1"));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"This card is not in All cards: 120"});
}

// A missing id and a malformed one are logged with different messages. Neither throws, and the
// caller gets an empty result in both cases.
TEST(CardCatalogue, AbsentAndMalformedIdsYieldNoCard) {
    const CardCatalogue catalogue = FixtureCatalogue();
    LogCapture log;
    EXPECT_FALSE(catalogue.GetInstanceOfCard(std::nullopt));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"This card is null!!!"});
    // The ids cover a letter, a minus sign, no number, an empty id, a letter after a digit, and a
    // number too long for a 64-bit integer. The number must therefore be plain digits right up to
    // the underscore and must fit.
    for (const char* id : {"x_1", "-1_1", "_1", "", "1a_1", "99999999999999999999_1"}) {
        // Without clearing, messages of earlier ids would pile up and the comparison with a single
        // message would fail.
        log.Clear();
        EXPECT_FALSE(catalogue.GetInstanceOfCard(id)) << id;
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"This card id is not valid: " + std::string(id)});
        EXPECT_EQ(log.Entries()[0].level, Debug::Level::ERROR);
    }
}

TEST(CardCatalogue, InstancesAreIndependentCopies) {
    const CardCatalogue catalogue = FixtureCatalogue();
    auto first = catalogue.GetInstanceOfCard("2_1");
    auto second = catalogue.GetInstanceOfCard("2_1");
    ASSERT_TRUE(first && second);
    // Changes one plain field and the arrow list. If the list were shared, clearing it would also
    // empty the second instance or the template, whose sizes are expected to stay 2.
    first->playerCard = Card::Owner::ENEMY_CARD;
    first->directions->clear();
    EXPECT_EQ(second->playerCard, Card::Owner::NONE_CARD);
    EXPECT_EQ(second->directions->size(), 2u);
    EXPECT_EQ(catalogue.allCards[2].playerCard, Card::Owner::NONE_CARD);
    EXPECT_EQ(catalogue.allCards[2].cardValues[0].directions.size(), 2u);
}

TEST(CardCatalogue, ClassesGroupsAndDictionary) {
    const CardCatalogue catalogue = FixtureCatalogue();
    // Fatal, because the checks below index up to card 5.
    ASSERT_EQ(catalogue.allCards.size(), 6u);
    // A card's position equals its number. The other tests rely on this when they write
    // allCards[1] or allCards[2] for those cards.
    for (size_t n = 0; n < catalogue.allCards.size(); ++n) EXPECT_EQ(catalogue.allCards[n].number, static_cast<int>(n));
    // The data lists 3 before 2: the class list keeps that order, the dictionary sorts by number.
    EXPECT_EQ(catalogue.commonCardIds, (std::vector<int32_t>{3, 2, 4}));
    EXPECT_EQ(catalogue.uncommonCardIds, (std::vector<int32_t>{1}));
    std::vector<int32_t> dictionary;
    for (const Card& card : catalogue.dictionaryCards) dictionary.push_back(card.number);
    // Classes come first and numbers second: the common cards 2, 3, 4 in rising order, then the
    // uncommon card 1, although its number is the lowest.
    EXPECT_EQ(dictionary, (std::vector<int32_t>{2, 3, 4, 1}));
    // Card 5 is in no class: class 0 and not in the dictionary.
    EXPECT_EQ(catalogue.GetRarityByCard(catalogue.allCards[5]), 0);
    EXPECT_EQ(catalogue.GetRarityByCard(catalogue.allCards[1]), 1);
    EXPECT_EQ(catalogue.farmCards.size(), 2u);
    EXPECT_EQ(catalogue.swampCards.size(), 1u);
    EXPECT_EQ(catalogue.beastsCards.size(), 1u);
    EXPECT_EQ(catalogue.demonCards.size(), 1u);
    EXPECT_EQ(catalogue.StageGroupOf(3), 2);
    // The wall belongs to no stage group, which is reported as -1 and not as 0.
    EXPECT_EQ(catalogue.StageGroupOf(0), -1);
    EXPECT_EQ(catalogue.GetRarityColor(3), (RgbaColor{0.75f, 0, 1, 1}));
}

TEST(CardCatalogue, BrokenDataNamesFileCardAndField) {
    const std::string block = R"({"attackType":"P","attackPower":1,"phyDef":1,"magDef":1,"directions":["N"]})";
    // Builds a wall plus card 1. The extra text goes in front of the values, so it has to start
    // with a comma. Despite its name, firstBlock lands at index 3, which is why the errors below
    // speak of values[3]; the remaining blocks are valid.
    auto card = [&block](const std::string& extra, const std::string& firstBlock, int blocks = 9) {
        std::string values;
        for (int i = 0; i < blocks; ++i) values += std::string(i ? "," : "") + (i == 3 ? firstBlock : block);
        return R"({"cards":[{"number":0,"nameKey":"w","picture":"w","isWall":true},{"number":1,"nameKey":"k","picture":"p")" +
               extra + R"(,"values":[)" + values + "]}]}";
    };
    struct Case {
        std::string json;
        std::string error;
    };
    // A case breaks one rule, so the expected error is unambiguous. Errors name a card by its
    // number, or by its list position, as in cards[0], when the number itself is missing.
    // Positions inside values and directions count from 0.
    const Case cases[] = {
        {card("", R"({"attackType":"P","attackPower":10,"phyDef":1,"magDef":1,"directions":["N"]})"),
         "cards.json: card 1: values[3].attackPower: must be 0..9"},
        {card("", R"({"attackType":"Q","attackPower":1,"phyDef":1,"magDef":1,"directions":["N"]})"),
         "cards.json: card 1: values[3].attackType: unknown type \"Q\" (P, M, X or \"\")"},
        {card("", R"({"attackType":"P","attackPower":1,"phyDef":1,"magDef":1,"directions":["N","UP"]})"),
         "cards.json: card 1: values[3].directions[1]: unknown direction \"UP\""},
        {card("", R"({"attackType":"P","attackPower":1,"phyDef":1,"magDef":1,"directions":["N","N"]})"),
         "cards.json: card 1: values[3].directions[1]: arrow \"N\" listed twice"},
        {card("", R"({"attackType":"P","attackPower":1,"magDef":1,"directions":["N"]})"),
         "cards.json: card 1: values[3].phyDef: missing"},
        {card("", block, 8),
         "cards.json: card 1: values: must hold exactly 9 stat blocks (_1, _2A, _3A1, _3A2, _4A, _2B, _3B1, _3B2, "
         "_4B)"},
        {card(R"(,"rarityClass":5)", block), "cards.json: card 1: rarityClass: must be 0..4 (common .. legendary)"},
        {card(R"(,"stageGroup":"SG_10")", block), "cards.json: card 1: stageGroup: must be one of SG_1 .. SG_9"},
        {R"({"cards":[{"number":1,"nameKey":"k","picture":"p","isWall":true}]})",
         "cards.json: card numbers must run from 0 without gaps: card 0 is missing"},
        {R"({"cards":[{"number":0,"nameKey":"k","picture":"p"}]})", "cards.json: card 0: values: missing"},
        {R"({"cards":[{"number":0,"nameKey":"k","picture":"p","isWall":true},{"number":0,"nameKey":"k","picture":"p","isWall":true}]})",
         "cards.json: card 0: number listed twice"},
        {R"({"cards":[{"nameKey":"k"}]})", "cards.json: cards[0]: number: missing"},
        {R"({"cards":{}})", "cards.json: \"cards\" must be a list"},
    };
    // Non-fatal checks let the remaining cases run after one has failed.
    for (const auto& c : cases) {
        const auto loaded = CardCatalogue::FromJson(c.json);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(loaded.error, c.error);
    }
    // The second argument replaces the file name that starts the error text; the cases above leave
    // it out and get "cards.json".
    const auto broken = CardCatalogue::FromJson("{\"cards\": [", "content/cards.json");
    EXPECT_FALSE(broken);
    // Compares just the beginning, since rfind with position 0 matches nowhere else. What follows
    // is the detail of the parse error, which is not pinned here.
    EXPECT_EQ(broken.error.rfind("content/cards.json: not valid JSON: ", 0), 0u) << broken.error;
}

}  // namespace
}  // namespace arvolt
