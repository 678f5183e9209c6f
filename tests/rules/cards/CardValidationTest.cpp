/*
 * Runs ValidateCards over the game's real card set, a small fixture and a malformed document, and
 * compares the issues it reports. Describe joins the messages of one severity into a single text,
 * which serves both as failure output and as the text to search for expected messages.
 */
#include <gtest/gtest.h>

#include "rules/cards/CardValidation.h"
#include "rules/cards/RulesFixtures.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

std::string Describe(const CardValidationReport& report, CardValidationIssue::Severity severity) {
    std::string text;
    for (const auto& issue : report.issues) {
        if (issue.severity == severity) text += issue.message + "\n";
    }
    return text;
}

TEST(CardValidation, TheGamesCardSetValidates) {
    const std::string path = arvolt::test::SourceDir().string() + "/content/cards.json";
    const std::string json = test::ReadText(path);
    // ReadText gives an empty string for a file it cannot open, so a wrong path stops here and is
    // not reported as invalid cards.
    ASSERT_FALSE(json.empty()) << path;
    const auto report = ValidateCards(json, "content/cards.json");
    EXPECT_TRUE(report.Ok()) << Describe(report, CardValidationIssue::Severity::ERROR);
    // The rarity ranges are guidelines a card may break on purpose, but most cards keep them.
    const auto loaded = CardCatalogue::FromJson(json);
    ASSERT_TRUE(loaded);
    int levelOneInRange = 0;
    int levelFourInRange = 0;
    int cards = 0;
    for (const Card& templ : loaded.catalogue->allCards) {
        if (templ.isWall) continue;
        ++cards;
        const auto first = loaded.catalogue->GetInstanceOfCard(templ.GetCardBaseName());
        const int r1 = first->GetCardRarity();
        levelOneInRange += r1 >= 5 && r1 <= 20 ? 1 : 0;
        for (const char* suffix : {"_4A", "_4B"}) {
            // The instance name is the number plus the suffix, so card 7 is looked up as 7_4A and
            // 7_4B.
            const int r4 = loaded.catalogue->GetInstanceOfCard(std::to_string(templ.number) + suffix)->GetCardRarity();
            levelFourInRange += r4 >= 25 && r4 <= 45 ? 1 : 0;
        }
    }
    // Multiplying both sides keeps the three-quarters test in integers: with 100 cards, 75 in
    // range pass and 74 fail.
    EXPECT_GE(levelOneInRange * 4, cards * 3);
    // Each card adds two level-four variants, hence the extra factor 2: 100 cards need 150 of 200
    // in range.
    EXPECT_GE(levelFourInRange * 4, cards * 2 * 3);
}

TEST(CardValidation, TheSmallFixtureBreaksTheSetRules) {
    const auto report = ValidateCards(test::ReadText(arvolt::test::FixturesDir().string() + "/rules/cards.json"));
    const std::string errors = Describe(report, CardValidationIssue::Severity::ERROR);
    for (const char* expected : {
             "cards.json: the card set must have 120 card numbers 0..119, it has 6",
             "cards.json: card 5: rarityClass: every card needs one rarity class 0..4",
             "cards.json: card 2: values[1] (2_2A): rarity 13 must be above 13 of 2_1",
             "cards.json: rarity class 4 (legendary) has 0 cards; a shop pack of six needs at least 6",
             "cards.json: stage group SG_4 needs cards of several rarity classes, it has 0",
             "cards.json: the new-player deck (0_Wall, 0_Wall, 3_1, 2_1, 2_1, 5_1, 2_1, 2_1) sums to rarity 111, it "
             "must be 55",
         }) {
        // A substring search lets the fixture produce further errors, in whatever order, without
        // failing the test.
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\nin:\n" << errors;
    }
    const std::string warnings = Describe(report, CardValidationIssue::Severity::WARNING);
    EXPECT_NE(warnings.find("cards.json: card 4: values[0] (4_1): level-1 rarity 0 is outside the usual 5..20"),
              std::string::npos)
        << warnings;
}

TEST(CardValidation, FormatErrorsAreOneError) {
    const auto report = ValidateCards(std::string_view("{\"cards\": 3}"), "content/cards.json");
    // Must be an ASSERT, because the next check reads issues[0].
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].message, "content/cards.json: \"cards\" must be a list");
    EXPECT_FALSE(report.Ok());
}

}  // namespace
}  // namespace arvolt
