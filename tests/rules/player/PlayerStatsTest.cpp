/*
 * Checks the player's stats record: its starting values, its JSON text in both directions and the
 * smaller records that carry groups of its members. Two rules for missing members stand side by
 * side. FromString begins with a new player's values and keeps them where the text is silent,
 * while a record setter resets what its record leaves out. Bad input raises an error that names
 * the member.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rules/player/PlayerOnlineStats.h"
#include "rules/player/PlayerStats.h"
#include "rules/player/PlayerStatsMoney.h"
#include "rules/player/RecordJson.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// A fixed creation time makes a new profile the same on every run, so it can be compared with a
// stored text.
constexpr int64_t CREATED = 133'000'000'000'000'000;

// A file that cannot be opened gives an empty text, which then fails the comparison in the test.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(arvolt::test::FixturesDir().string() + "/player/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayerStats, NewPlayerValues) {
    const PlayerStats stats(CREATED);
    EXPECT_EQ(stats.money, 600);
    EXPECT_EQ(stats.created, CREATED);
    EXPECT_EQ(stats.lastSave, 0);
    EXPECT_EQ(stats.currentDeck, 0);
    EXPECT_EQ(stats.cardDeckOne,
              (std::vector<std::string>{"0_Wall", "0_Wall", "3_1", "2_1", "2_1", "5_1", "2_1", "2_1"}));
    EXPECT_EQ(stats.deckRarityOne, 55);
    EXPECT_EQ(stats.cardsInBag, (std::vector<std::string>{"6_1", "1_1", "4_1"}));
    // The list is checked by its length and a few positions, enough to notice a missing or shifted
    // entry.
    ASSERT_EQ(stats.cardsSeen.size(), 19u);
    EXPECT_EQ(stats.cardsSeen.front(), "0_Wall");
    EXPECT_EQ(stats.cardsSeen[1], "1_1");
    EXPECT_EQ(stats.cardsSeen[3], "1_2B");
    EXPECT_EQ(stats.cardsSeen.back(), "6_2B");
    EXPECT_TRUE(stats.cardDeckTwo.empty());
    EXPECT_TRUE(stats.stagesPlayed.empty());
}

TEST(PlayerStats, JsonTextListsAllMembersInDeclarationOrder) {
    // Comparing the whole text pins the order of the members as well as their values.
    EXPECT_EQ(PlayerStats(CREATED).ToString(), ReadFixture("new_profile.json"));
}

TEST(PlayerStats, NewProfileReadsBackWithAllFieldsAndEmptyDecksTwoAndThree) {
    PlayerStats stats(CREATED);
    // Values likely to suffer in a round trip: a negative amount, the largest 64-bit integer,
    // which a double cannot hold exactly, a repeated card, and text with quotes, a backslash and
    // control characters.
    stats.money = -5;
    stats.lastSave = 9'223'372'036'854'775'807;
    stats.cardsInBag.push_back("6_1");  // the same card twice: one entry per copy
    stats.hardPuzzles = {"PH_1", "Straße \"quoted\" \\ \n\t\x01"};
    const PlayerStats back = PlayerStats::FromString(stats.ToString());
    EXPECT_EQ(back, stats);
    EXPECT_TRUE(back.cardDeckTwo.empty());
    EXPECT_TRUE(back.cardDeckThree.empty());
}

TEST(PlayerStats, MissingMembersKeepNewPlayerValuesAndUnknownOnesAreIgnored) {
    // Three cases in one text: a known member is taken over, an unknown one is skipped, and null
    // for a list reads as an empty list.
    const PlayerStats stats = PlayerStats::FromString(R"({"money":12,"somethingElse":[1,2],"cardDeckTwo":null})");
    EXPECT_EQ(stats.money, 12);
    EXPECT_EQ(stats.cardsSeen, PlayerStats::NewPlayerCardsSeen());
    EXPECT_EQ(stats.cardDeckOne, PlayerStats::NewPlayerDeck());
    EXPECT_TRUE(stats.cardDeckTwo.empty());
}

TEST(PlayerStats, BadMembersAreRejectedWithTheirName) {
    struct Case {
        const char* json;
        const char* message;
    };
    // 2147483648 is one more than a 32-bit int can hold. It is refused, not wrapped to a negative
    // amount, and a fraction is refused, not rounded.
    const Case cases[] = {
        {R"({"money":"a lot"})", "member \"money\" is not an integer"},
        {R"({"money":2147483648})", "member \"money\" is out of range"},
        {R"({"created":1.5})", "member \"created\" is not an integer"},
        {R"({"cardsInBag":"6_1"})", "member \"cardsInBag\" is not an array"},
        {R"({"cardsInBag":["6_1",7]})", "member \"cardsInBag\" holds an entry that is not a text"},
        {R"([1,2])", "the JSON text is not an object"},
        {R"({"money":)", "invalid JSON"},
    };
    for (const Case& c : cases) {
        try {
            PlayerStats::FromString(c.json);
            // Reports without throwing, so the loop goes on to the remaining cases.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const RecordJson::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

TEST(PlayerStats, NullDeckSlotsReadAsEmptySlots) {
    // Null and the empty text both become an empty slot and are not dropped, so 3_1 stays at index
    // 3.
    const PlayerStats stats = PlayerStats::FromString(R"({"cardDeckOne":["0_Wall",null,"","3_1"]})");
    EXPECT_EQ(stats.cardDeckOne, (std::vector<std::string>{"0_Wall", "", "", "3_1"}));
}

TEST(PlayerStats, CurrentDeckSelectsOneOfThreeAndAnyOtherValueNone) {
    PlayerStats stats(CREATED);
    stats.cardDeckTwo = {"a"};
    stats.deckRarityTwo = 7;
    // The index counts from 0, so 1 selects deck two.
    stats.currentDeck = 1;
    ASSERT_NE(stats.GetCurrentDeck(), nullptr);
    EXPECT_EQ(*stats.GetCurrentDeck(), std::vector<std::string>{"a"});
    EXPECT_EQ(stats.GetCurrentDeckRarity(), 7);
    stats.SetCurrentDeckRarity(9);
    EXPECT_EQ(stats.deckRarityTwo, 9);

    // 3 is the first index past the three decks. The getters answer with null and 0, and the
    // setters must do nothing.
    stats.currentDeck = 3;
    // A full copy, so that a write to any of the three decks or rarities would show.
    const PlayerStats before = stats;
    EXPECT_EQ(stats.GetCurrentDeck(), nullptr);
    EXPECT_EQ(stats.GetCurrentDeckRarity(), 0);
    stats.SetCurrentDeck({"x", "y"});
    stats.SetCurrentDeckRarity(99);
    EXPECT_EQ(stats, before);
}

TEST(PlayerStats, RecordGettersWriteTheirMembersInOrder) {
    // A few values differ from the defaults, so the texts below show real members and not just
    // zeros.
    PlayerStats stats(CREATED);
    stats.lastLogin = 1;
    stats.dailyLogins = 3;
    stats.easyPuzzles = {"PE_1"};
    EXPECT_EQ(stats.GetMoneyPlayerStats(),
              R"({"money":600,"moneyEarned":0,"moneySpent":0,"moneyEarnedToday":0,"moneySpentToday":0})");
    EXPECT_EQ(stats.GetMetadataPlayerStats(),
              R"({"lastLogin":1,"lastSave":0,"created":133000000000000000,"dailyLogins":3})");
    EXPECT_EQ(stats.GetPlayerPuzzles(), R"({"easyPuzzles":["PE_1"],"mediumPuzzles":[],"hardPuzzles":[]})");
    EXPECT_EQ(stats.GetPlayerDecks(),
              R"({"currentDeck":0,"cardDeckOne":["0_Wall","0_Wall","3_1","2_1","2_1","5_1","2_1","2_1"],)"
              R"("deckRarityOne":55,"cardDeckTwo":[],"deckRarityTwo":0,"cardDeckThree":[],"deckRarityThree":0})");
    EXPECT_EQ(stats.GetUpgradesPlayerStats(), R"({"upgradesDone":0,"upgradesDoneToday":0})");
    EXPECT_EQ(stats.GetSellsPlayerStats(), R"({"sellsDone":0,"sellsDoneToday":0})");
    EXPECT_EQ(stats.GetCardBoughtsPlayerStats(), R"({"cardsBought":0,"cardsBoughtToday":0})");
    EXPECT_EQ(stats.GetPlayerCards(), R"({"cardsInBag":["6_1","1_1","4_1"]})");
    // Compares only the first 36 characters, which end inside the second member's name; this pins
    // the start of the record.
    EXPECT_EQ(stats.GetPlayerQuests().substr(0, 36), R"({"stagesPlayed":[],"dailyQuestsDoneA)");
}

TEST(PlayerStats, ServerMetadataRecordSetsAllFourFields) {
    PlayerStats stats(CREATED);
    // Four different numbers, so that two members swapped by mistake would be noticed.
    stats.SetMetadataPlayerStats(R"({"lastLogin":1,"lastSave":2,"created":3,"dailyLogins":4})");
    EXPECT_EQ(stats.lastLogin, 1);
    EXPECT_EQ(stats.lastSave, 2);
    EXPECT_EQ(stats.created, 3);
    EXPECT_EQ(stats.dailyLogins, 4);
}

TEST(PlayerStats, RecordSetterGivesMissingMembersTheRecordDefaultAndABadRecordChangesNothing) {
    PlayerStats stats(CREATED);
    stats.moneySpent = 50;
    // moneySpent is not in the record and falls back to 0; the 50 set above is not kept.
    stats.SetMoneyPlayerStats(R"({"money":10,"unknown":true})");
    EXPECT_EQ(stats.money, 10);
    EXPECT_EQ(stats.moneySpent, 0);

    // An empty record empties the bag. It restores neither the previous cards nor a new player's
    // three.
    stats.SetPlayerCards(R"({})");
    EXPECT_TRUE(stats.cardsInBag.empty());

    const PlayerStats before = stats;
    // money is valid here and comes before the bad member, yet it must stay at 10 instead of
    // becoming 1: the record is applied as a whole or not at all.
    EXPECT_THROW(stats.SetMoneyPlayerStats(R"({"money":1,"moneySpent":"x"})"), RecordJson::Error);
    EXPECT_EQ(stats, before);
}

TEST(PlayerStats, OnlineStatsAreFloats) {
    // The whole number 3 is accepted for a float member, and the missing defeats reads as 0.
    const auto online = RecordJson::Parse<PlayerOnlineStats>(R"({"wins":3,"draws":1.5})");
    EXPECT_FLOAT_EQ(online.wins, 3);
    EXPECT_FLOAT_EQ(online.draws, 1.5f);
    EXPECT_FLOAT_EQ(online.defeats, 0);
    // A float with a whole value is written without a fraction, as 3 and not 3.0.
    EXPECT_EQ(RecordJson::Write<PlayerOnlineStats>(online), R"({"wins":3,"draws":1.5,"defeats":0})");
}

}  // namespace
}  // namespace arvolt
