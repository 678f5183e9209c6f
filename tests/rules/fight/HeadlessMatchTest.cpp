/*
 * Plays 600 whole matches from two fixed hands, 200 seeds for each of three player difficulties
 * against a HARD enemy. A match must make 16 placements and share out 16 points, and the same seed
 * must give the same score again.
 */
#include <gtest/gtest.h>

#include "rules/cards/RulesFixtures.h"
#include "rules/fight/HeadlessMatch.h"
#include "rules/fight/MatchHand.h"

namespace arvolt {
namespace {

EnemyAi::Hand FixtureHand(const std::vector<std::string>& ids) {
    const CardCatalogue catalogue = test::FixtureCatalogue();
    MatchHand hand;
    hand.InitDeck(catalogue, ids);
    return hand.AiHand();
}

TEST(HeadlessMatch, SixteenPlacementsFillTheBoardAndASeedReplaysTheMatch) {
    const auto player = FixtureHand({"0_Wall", "0_Wall", "1_1", "2_1", "3_1", "1_2A", "2_4B", "3_3B2"});
    const auto enemy = FixtureHand({"0_Wall", "0_Wall", "5_1", "2_1", "3_4A", "1_4B", "2_1", "3_1"});
    int playerStarts = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        for (auto difficulty : {EnemyAi::Difficulty::EASY, EnemyAi::Difficulty::MEDIUM, EnemyAi::Difficulty::HARD}) {
            RandomGenerator random(seed);
            // A second generator on the same seed starts the replay from the state the first match
            // began with.
            RandomGenerator twin(seed);
            const auto result = HeadlessMatch::Play(player, enemy, difficulty, EnemyAi::Difficulty::HARD, random);
            const auto again = HeadlessMatch::Play(player, enemy, difficulty, EnemyAi::Difficulty::HARD, twin);
            EXPECT_EQ(result.placements, 16);
            EXPECT_EQ(result.playerScore + result.enemyScore, 16);
            EXPECT_EQ(result.Score(), again.Score());
            playerStarts += result.playerStarted ? 1 : 0;
        }
    }
    // The seeds are fixed, so this count does not vary between runs. The band from 201 to 399
    // leaves room for chance but catches a side that starts far too often.
    EXPECT_GT(playerStarts, 200);  // about half of 600
    EXPECT_LT(playerStarts, 400);
}

}  // namespace
}  // namespace arvolt
