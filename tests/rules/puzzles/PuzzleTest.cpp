/*
 * Checks the puzzle record, the result of generating one and the puzzle list read from JSON,
 * largely by comparing exact text, so a changed field order, space or message wording fails here.
 * A hand-built sample puzzle feeds the record and result tests, while the list tests write their
 * JSON inline. Loading has two steps that share one error list: Parse keeps the entries it can
 * read and notes the others, then Check adds rule breaks among the kept ones.
 */
#include "rules/puzzles/Puzzle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "rules/puzzles/PuzzleData.h"
#include "rules/puzzles/PuzzleGeneratorResult.h"

namespace arvolt {
namespace {

// Leaves nameJson unset on purpose of no test but the exact text below, which expects it as an
// empty string. The twelve card ids all differ, so a swapped slot or side shows up.
Puzzle SamplePuzzle() {
    Puzzle puzzle;
    puzzle.enemyCardIds = {"1_1", "2_2A", "3_3A1", "4_4A", "5_2B", "6_4B"};
    puzzle.playerCardIds = {"7_1", "8_1", "9_2A", "10_1", "11_3B2", "12_1"};
    puzzle.difficulty = Puzzle::Difficulty::MEDIUM;
    puzzle.id = "PM_4";
    puzzle.itemSprite = "puzzle_M_icon";
    puzzle.playerTurn = true;
    return puzzle;
}

TEST(Puzzle, NewPuzzleHasSixEmptyIdsPerSide) {
    Puzzle puzzle;
    for (const auto& id : puzzle.enemyCardIds) EXPECT_EQ(id, "");
    for (const auto& id : puzzle.playerCardIds) EXPECT_EQ(id, "");
    EXPECT_EQ(puzzle.difficulty, Puzzle::Difficulty::EASY);
    EXPECT_FALSE(puzzle.playerTurn);
}

TEST(Puzzle, GetCardsGivesEightIdsWithBothWallsFirst) {
    const Puzzle puzzle = SamplePuzzle();
    for (bool enemy : {true, false}) {
        const auto cards = puzzle.GetCards(enemy);
        ASSERT_EQ(cards.size(), 8u);
        EXPECT_EQ(cards[0], "0_Wall");
        EXPECT_EQ(cards[1], "0_Wall");
        const auto& six = enemy ? puzzle.enemyCardIds : puzzle.playerCardIds;
        // Slot i of the six lands at i + 2 behind the walls: enemy slot 0, "1_1", is cards[2], and
        // slot 5, "6_4B", is cards[7].
        for (size_t i = 0; i < six.size(); ++i) EXPECT_EQ(cards[i + 2], six[i]) << "enemy " << enemy << " slot " << i;
    }
    // An empty puzzle still yields eight entries: two walls and six empty ids.
    const auto empty = Puzzle{}.GetCards(false);
    EXPECT_EQ(empty[1], "0_Wall");
    EXPECT_EQ(empty[7], "");
}

TEST(Puzzle, ToStringNamesEveryFieldAndReadsBack) {
    const Puzzle puzzle = SamplePuzzle();
    EXPECT_EQ(puzzle.ToString(),
              R"({"enemyCardIds":["1_1","2_2A","3_3A1","4_4A","5_2B","6_4B"],)"
              R"("playerCardIds":["7_1","8_1","9_2A","10_1","11_3B2","12_1"],"difficulty":"MEDIUM","id":"PM_4",)"
              R"("nameJson":"","itemSprite":"puzzle_M_icon","playerTurn":true})");
    std::string error;
    // The round trip is compared as text, so it covers just the fields ToString writes. A field
    // added to the puzzle but not to ToString would go unnoticed.
    auto back = Puzzle::FromJson(nlohmann::json::parse(puzzle.ToString()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToString(), puzzle.ToString());
}

TEST(PuzzleGeneratorResult, ToStringWritesMembersInOrderWithTheFixedSpacing) {
    PuzzleGeneratorResult result;
    EXPECT_EQ(result.usedSettings, "none");
    result.puzzle = SamplePuzzle();
    result.usedSettings = "allCards";
    // A score counts from the loser's view: positive is a loss, negative a win. The sum therefore
    // runs 3, then 3 - 2 = 1.
    result.AddMatch(3);   // lost by 3
    result.AddMatch(-2);  // won by 2
    EXPECT_EQ(result.winAttempts, 2);
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.scoreSum, 1);
    EXPECT_EQ(result.ToString(), "{\"puzzle\":" + result.puzzle.ToString() +
                                     ", \"winAttempts\":2,\"won\":true,\"usedSettings\":\"allCards\",\"scoreSum\":1}");
    // The flag follows the latest match alone: the win before this draw does not keep it true.
    result.AddMatch(0);  // a draw is no win
    EXPECT_FALSE(result.won);
}

TEST(PuzzleData, ReadsPuzzlesInFileOrderAndNamesBrokenEntries) {
    const auto data = PuzzleData::Parse(R"({"puzzles":[
        {"id":"PE_1","difficulty":"EASY","enemyCardIds":["1_1","1_1","1_1","1_1","1_1","1_1"],
         "playerCardIds":["2_1","2_1","2_1","2_1","2_1","2_1"],"playerTurn":true},
        {"id":"PE_2","difficulty":"EASY","enemyCardIds":["1_1"],"playerCardIds":[]},
        {"id":"PH_1","difficulty":"VERY_HARD","enemyCardIds":["1_1","1_1","1_1","1_1","1_1","1_1"],
         "playerCardIds":["2_1","2_1","2_1","2_1","2_1","2_1"]}]})");
    ASSERT_EQ(data.puzzles.size(), 1u);
    EXPECT_EQ(data.puzzles[0].id, "PE_1");
    EXPECT_TRUE(data.puzzles[0].playerTurn);
    // PE_2 is short on both sides but gives one error, for the enemy list, so an entry is dropped
    // at its first broken field.
    ASSERT_EQ(data.errors.size(), 2u);
    EXPECT_EQ(data.errors[0], "puzzles.json: puzzle PE_2: enemyCardIds: must hold 6 card ids, holds 1");
    EXPECT_EQ(data.errors[1], "puzzles.json: puzzle PH_1: difficulty: unknown name 'VERY_HARD'");
    EXPECT_EQ(PuzzleData::Parse("[").errors, std::vector<std::string>{"puzzles.json: not a JSON object"});
}

TEST(PuzzleData, CheckFindsDuplicateIdsWrongPrefixesWallsAndUnknownCards) {
    auto data = PuzzleData::Parse(R"({"puzzles":[
        {"id":"PE_1","difficulty":"EASY","enemyCardIds":["1_1","1_1","1_1","1_1","1_1","1_1"],
         "playerCardIds":["2_1","2_1","2_1","2_1","2_1","2_1"]},
        {"id":"PE_1","difficulty":"HARD","enemyCardIds":["1_1","0_Wall","1_1","1_1","1_1","1_1"],
         "playerCardIds":["2_1","2_1","2_1","2_1","2_1","99_9Z"]}]})");
    ASSERT_TRUE(data.errors.empty());
    // The callback accepts "0_Wall", which shows that the wall is refused by a rule of Check
    // itself and not by the card lookup.
    data.Check([](const std::string& id) { return id != "99_9Z"; });
    const std::vector<std::string> expected = {
        "puzzles.json: puzzle PE_1: id: used by an earlier puzzle",
        "puzzles.json: puzzle PE_1: id: a HARD puzzle id starts with PH_",
        "puzzles.json: puzzle PE_1: enemyCardIds[1]: must be a card other than the wall (the walls are added to "
        "every hand)",
        "puzzles.json: puzzle PE_1: playerCardIds[5]: no card '99_9Z'",
    };
    EXPECT_EQ(data.errors, expected);
}

}  // namespace
}  // namespace arvolt
