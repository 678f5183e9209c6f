// A player's hand for an online match from the stored deck record, and the ranked score update.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServerFixture.h"
#include "rules/cards/CardCatalogue.h"
#include "server/leaderboard/EloRating.h"
#include "server/match/MatchDeck.h"
#include "support/TestPaths.h"

namespace arvolt::test {
namespace {

// A failed load is recorded as a test failure and yields an empty catalogue, so the caller still
// gets an object to work with.
CardCatalogue LoadCards() {
    std::ifstream file(arvolt::test::SourceDir().string() + "/content/cards.json");
    std::stringstream text;
    text << file.rdbuf();
    auto loaded = CardCatalogue::FromJson(text.str());
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded ? std::move(*loaded.catalogue) : CardCatalogue{};
}

TEST(MatchDeckRecord, OnlyEightKnownCardsWithTheTwoWallsFirstArePlayable) {
    const CardCatalogue cards = LoadCards();
    const auto good = ServerFixture::DeckWithin(0, 1000);
    ASSERT_EQ(good.size(), 8u);
    // Fills only the first deck. With `current` 1 the record therefore points at a cardDeckTwo
    // that is absent, and with 3 at no deck at all.
    const auto record = [](const nlohmann::json& deck, int current = 0) {
        return nlohmann::json{{"currentDeck", current}, {"cardDeckOne", deck}, {"deckRarityOne", 999}}.dump();
    };
    std::string error;
    const auto deck = MatchDeck::FromRecord(record(good), cards, error);
    ASSERT_TRUE(deck) << error;
    int rarity = 0;
    for (const auto& id : good) rarity += cards.GetInstanceOfCard(id)->GetCardRarity();
    EXPECT_EQ(deck->rarity, rarity);  // computed from the cards, not the record's deckRarityOne

    auto seven = good;
    seven.pop_back();
    auto wallLate = good;
    // Moves the second wall to slot 5 and another card into slot 1. The deck still holds the same
    // eight cards, so only the rule about the first slots is broken.
    std::swap(wallLate[1], wallLate[5]);
    auto unknown = good;
    unknown[4] = "999_1";
    auto malformed = good;
    malformed[3] = "not-a-card";
    // A JSON copy, because the vector of strings could not hold the number put into slot 2.
    nlohmann::json withNumber = good;
    withNumber[2] = 7;
    struct Case {
        const char* name;
        std::string record;
        std::string error;
    };
    // Each case breaks one rule of an otherwise good record, so the exact message shows which
    // check refused it. Slots count from 0.
    const std::vector<Case> cases = {
        {"seven cards", record(seven), "cardDeckOne must hold 8 card ids"},
        {"a wall outside the first slots", record(wallLate), "the first two slots must hold walls"},
        {"an unknown card", record(unknown), "slot 4 holds an unknown card: 999_1"},
        {"a malformed id", record(malformed), "slot 3 holds an unknown card: not-a-card"},
        {"a number instead of an id", record(withNumber), "slot 2 holds no card id"},
        {"no such deck", record(good, 3), "currentDeck must be 0, 1 or 2"},
        {"the second deck is empty", record(good, 1), "cardDeckTwo must hold 8 card ids"},
        {"not JSON", "{", "the deck record is not a JSON object"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(MatchDeck::FromRecord(c.record, cards, reason)) << c.name;
        EXPECT_EQ(reason, c.error) << c.name;
    }
}

TEST(RankedScore, EloMovesScoresByTheSurprise) {
    struct Case {
        int64_t own, other;
        double result;
        int64_t expected;
    };
    // The values fit the usual Elo formula with a factor of 32. Equal scores expect 0.5, so a win
    // gives 32 * 0.5 = 16. At 1200 against 1000 the expectation is about 0.76: the favourite's win
    // gives 32 * 0.24, rounded to 8, and the outsider's 32 * 0.76, rounded to 24. In the last case
    // 3 - 16 would be -13, and the score stops at 0.
    const std::vector<Case> cases = {
        {1000, 1000, 1.0, 1016}, {1000, 1000, 0.0, 984},  {1000, 1000, 0.5, 1000},
        {1200, 1000, 1.0, 1208}, {1000, 1200, 1.0, 1024}, {3, 3, 0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EloRating::Update(c.own, c.other, c.result), c.expected)
            << c.own << " vs " << c.other << " result " << c.result;
}

}  // namespace
}  // namespace arvolt::test
