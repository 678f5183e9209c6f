// The stage record: ids per difficulty, the enemy hand table, victory money and the unlock rule.
#include <gtest/gtest.h>

#include "rules/player/PlayerStats.h"
#include "rules/story/Stage.h"

namespace arvolt {
namespace {

using Difficulty = Stage::Difficulty;

// The other fields keep their defaults, so there is no custom hand and no unlock list until a test
// sets one. The six numbers differ, which lets a hand show which place each came from.
Stage MakeStage() {
    Stage stage;
    stage.stageId = "3_4";
    stage.stageMoney = 46;
    stage.enemyCardIds = {38, 39, 28, 29, 30, 40};
    return stage;
}

TEST(Stage, IdsAndMultipliersPerDifficulty) {
    const Stage stage = MakeStage();
    EXPECT_EQ(stage.GetStageID(Difficulty::EASY), "3_4_EASY");
    EXPECT_EQ(stage.GetStageID(Difficulty::MEDIUM), "3_4_MEDIUM");
    EXPECT_EQ(stage.GetStageID(Difficulty::HARD), "3_4_HARD");
    // The tutorial has no id to store or look up, so callers must handle the empty optional.
    EXPECT_EQ(stage.GetStageID(Difficulty::TUTORIAL), std::nullopt);
    EXPECT_EQ(Stage::GetStageMoneyMultiplier(Difficulty::EASY), 1);
    EXPECT_EQ(Stage::GetStageMoneyMultiplier(Difficulty::MEDIUM), 2);
    EXPECT_EQ(Stage::GetStageMoneyMultiplier(Difficulty::HARD), 3);
    EXPECT_EQ(Stage::GetStageMoneyMultiplier(Difficulty::TUTORIAL), 1);
}

TEST(Stage, DifficultyNamesRoundTripAndUnknownNamesFail) {
    for (Difficulty d : {Difficulty::EASY, Difficulty::MEDIUM, Difficulty::HARD, Difficulty::TUTORIAL}) {
        EXPECT_EQ(Stage::ParseDifficulty(Stage::DifficultyName(d)), d);
    }
    // Names match by exact case, and an unknown one gives an empty optional instead of falling
    // back to a difficulty.
    EXPECT_EQ(Stage::ParseDifficulty("easy"), std::nullopt);
    EXPECT_EQ(Stage::ParseDifficulty(""), std::nullopt);
}

// Each difficulty has a fixed level for each of the six places, joined to the stage's number with
// an underscore. On easy the third place has level 2A, so the third number, 28, gives "28_2A"; on
// hard the same place gives "28_4B".
TEST(Stage, EnemyHandFollowsTheLevelTableOfEachDifficulty) {
    const Stage stage = MakeStage();
    using Hand = std::vector<std::string>;
    EXPECT_EQ(stage.GetEnemyCards(Difficulty::EASY),
              (Hand{"0_Wall", "0_Wall", "38_1", "39_1", "28_2A", "29_2B", "30_2B", "40_2A"}));
    EXPECT_EQ(stage.GetEnemyCards(Difficulty::MEDIUM),
              (Hand{"0_Wall", "0_Wall1", "38_3A1", "39_2A", "28_3A2", "29_2B", "30_3B2", "40_3B1"}));
    EXPECT_EQ(stage.GetEnemyCards(Difficulty::HARD),
              (Hand{"0_Wall", "0_Wall", "38_4A", "39_4A", "28_4B", "29_4A", "30_4B", "40_4B"}));
    // Eight empty strings: without a custom hand the tutorial gets not even the walls.
    EXPECT_EQ(stage.GetEnemyCards(Difficulty::TUTORIAL), Hand(8));
}

// A full custom hand is used for the difficulties tried here, the tutorial included, although that
// has no table of its own. The walls are still put in front, so a custom list must not contain
// them.
TEST(Stage, OnlyASixCardCustomHandReplacesTheTable) {
    Stage stage = MakeStage();
    const std::vector<std::string> custom = {"1_1", "2_2A", "3_3B1", "4_4A", "5_1", "6_4B"};
    stage.customEnemyCards = custom;
    for (Difficulty d : {Difficulty::EASY, Difficulty::HARD, Difficulty::TUTORIAL}) {
        std::vector<std::string> expected = {"0_Wall", "0_Wall"};
        expected.insert(expected.end(), custom.begin(), custom.end());
        EXPECT_EQ(stage.GetEnemyCards(d), expected) << Stage::DifficultyName(d);
    }
    for (size_t size : {5u, 7u}) {
        stage.customEnemyCards = std::vector<std::string>(size, "1_1");
        // Index 2 is the first place after the walls. Finding "38_1" there and not the custom
        // "1_1" shows that the table is back in use.
        EXPECT_EQ(stage.GetEnemyCards(Difficulty::EASY)[2], "38_1") << size << " custom cards";
    }
}

TEST(Stage, AShortNumberListLeavesEmptyPlacesInsteadOfFailing) {
    Stage stage = MakeStage();
    stage.enemyCardIds = {38, 39};
    const auto hand = stage.GetEnemyCards(Difficulty::EASY);
    ASSERT_EQ(hand.size(), 8u);
    // Index 3 holds the second and last number. The third place stays wholly empty, with no lone
    // level such as "_2A", and the hand keeps its length of eight.
    EXPECT_EQ(hand[3], "39_1");
    EXPECT_EQ(hand[4], "");
}

TEST(Stage, VictoryMoney) {
    struct Case {
        const char* name;
        Difficulty difficulty;
        // Wins are listed as ids with their difficulty: played holds all earlier wins, today those
        // of the current day.
        std::vector<std::string> played;
        std::vector<std::string> today;
        int ownRarity;
        int enemyRarity;
        int money;
    };
    // A win pays 25, plus the stage money times the difficulty's multiplier if this difficulty was
    // never won, plus the enemy's lead in rarity if it has one. Medium, never won, at 40 against
    // 52 gives 46 * 2 + 25 + 12 = 129. A difficulty already won today pays 0, and the lead of 90
    // over 55 does not change that.
    const Case cases[] = {
        {"first win on easy", Difficulty::EASY, {}, {}, 55, 50, 46 + 25},
        {"won on easy today, easy again", Difficulty::EASY, {"3_4_EASY"}, {"3_4_EASY"}, 55, 90, 0},
        {"won on easy today, medium never won", Difficulty::MEDIUM, {"3_4_EASY"}, {"3_4_EASY"}, 55, 50, 46 * 2 + 25},
        {"medium never won with a rarity bonus", Difficulty::MEDIUM, {"3_4_EASY"}, {"3_4_EASY"}, 40, 52,
         46 * 2 + 25 + 12},
        {"won before on a later day", Difficulty::HARD, {"3_4_HARD"}, {}, 55, 50, 25},
        {"won before, with a rarity bonus of 12", Difficulty::EASY, {"3_4_EASY"}, {}, 40, 52, 25 + 12},
        {"stronger own deck gets no bonus", Difficulty::EASY, {"3_4_EASY"}, {}, 60, 52, 25},
        {"equal rarities get no bonus", Difficulty::EASY, {"3_4_EASY"}, {}, 52, 52, 25},
        {"first win on hard", Difficulty::HARD, {"3_4_EASY", "3_4_MEDIUM"}, {}, 200, 150, 46 * 3 + 25},
    };
    const Stage stage = MakeStage();
    for (const Case& c : cases) {
        PlayerStats stats;
        stats.stagesPlayed = c.played;
        stats.dailyStages = c.today;
        // Setting the first rarity alone is enough, because a new PlayerStats has the first deck
        // selected.
        stats.deckRarityOne = c.ownRarity;
        EXPECT_EQ(stage.GetStageMoney(c.enemyRarity, c.difficulty, stats), c.money) << c.name;
    }
}

TEST(Stage, VictoryMoneyUsesTheRarityOfTheCurrentDeck) {
    const Stage stage = MakeStage();
    PlayerStats stats;
    stats.stagesPlayed = {"3_4_EASY"};
    stats.deckRarityOne = 100;
    stats.deckRarityTwo = 30;
    // Deck indexes count from 0, so 1 selects the second rarity: 50 - 30 = 20. Using the first
    // deck's 100 would give no bonus at all.
    stats.currentDeck = 1;
    EXPECT_EQ(stage.GetStageMoney(50, Difficulty::EASY, stats), 25 + 20);
    stats.currentDeck = 7;  // no such deck: its rarity counts as 0
    EXPECT_EQ(stage.GetStageMoney(50, Difficulty::EASY, stats), 25 + 50);
}

TEST(Stage, UnlockRule) {
    struct Case {
        const char* name;
        std::vector<std::string> andList;
        std::vector<std::string> orList;
        Difficulty difficulty;
        std::vector<std::string> played;
        bool unlocked;
    };
    // Two conditions must both hold: the lists are met, and on medium or hard this stage was won
    // one difficulty lower. Hard asks for the medium win alone, without looking for the easy one.
    // List entries include their difficulty, so "3_2_MEDIUM" does not stand in for "3_2_EASY". A
    // non-empty and-list puts the or-list out of use, even if the latter is met.
    const Case cases[] = {
        {"empty lists open on easy from the start", {}, {}, Difficulty::EASY, {}, true},
        {"medium needs this stage's easy win", {}, {}, Difficulty::MEDIUM, {}, false},
        {"medium after the easy win", {}, {}, Difficulty::MEDIUM, {"3_4_EASY"}, true},
        {"hard needs the medium win", {}, {}, Difficulty::HARD, {"3_4_EASY"}, false},
        {"hard after the medium win", {}, {}, Difficulty::HARD, {"3_4_MEDIUM"}, true},
        {"and-list needs every entry", {"3_2_EASY", "3_3_EASY"}, {}, Difficulty::EASY, {"3_2_EASY"}, false},
        {"and-list complete", {"3_2_EASY", "3_3_EASY"}, {}, Difficulty::EASY, {"3_3_EASY", "3_2_EASY"}, true},
        {"or-list needs one entry", {}, {"3_2_EASY", "3_3_EASY"}, Difficulty::EASY, {"3_3_EASY"}, true},
        {"or-list with none won", {}, {"3_2_EASY", "3_3_EASY"}, Difficulty::EASY, {"3_2_MEDIUM"}, false},
        {"and-list wins over the or-list", {"3_2_EASY"}, {"3_3_EASY"}, Difficulty::EASY, {"3_3_EASY"}, false},
        {"the same lists apply on medium", {"3_2_EASY"}, {}, Difficulty::MEDIUM, {"3_4_EASY"}, false},
        {"medium with lists and its easy win", {"3_2_EASY"}, {}, Difficulty::MEDIUM, {"3_4_EASY", "3_2_EASY"}, true},
    };
    for (const Case& c : cases) {
        Stage stage = MakeStage();
        stage.stagesToUnlockAnd = c.andList;
        stage.stagesToUnlockOr = c.orList;
        EXPECT_EQ(stage.IsStageUnlocked(c.difficulty, c.played), c.unlocked) << c.name;
    }
}

TEST(Stage, StagesToUnlockPrefersTheAndList) {
    Stage stage = MakeStage();
    stage.stagesToUnlockOr = {"3_3_EASY"};
    EXPECT_EQ(stage.GetStagesToUnlock(Difficulty::HARD), stage.stagesToUnlockOr);
    // The or-list stays filled here, so the result shows precedence and not merely which list has
    // entries. The difficulty passed in makes no difference to the choice.
    stage.stagesToUnlockAnd = {"3_2_EASY"};
    EXPECT_EQ(stage.GetStagesToUnlock(Difficulty::EASY), stage.stagesToUnlockAnd);
}

}  // namespace
}  // namespace arvolt
