// The online client's received match messages as the match controller reads them: the first known key decides,
// values are read through their text form, unusable placements and decks are skipped.
#include <gtest/gtest.h>

#include "app/OnlineMatchQueue.h"

namespace arvolt::test {
namespace {

using Kind = MatchMessageQueue::Message::Kind;
using nlohmann::json;

TEST(OnlineMatchQueueTest, TheFirstKnownKeyDecides) {
    const auto start = OnlineMatchQueue::Read(json{{"playerStart", "u1"}, {"enemyDeck", json::array({"a"})}});
    ASSERT_TRUE(start);
    EXPECT_EQ(start->kind, Kind::START);
    EXPECT_EQ(start->userId, "u1");

    const auto deck = OnlineMatchQueue::Read(json{{"enemyDeck", json::array({"0_Wall", "1_1"})}, {"enemy", "x"}});
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->kind, Kind::ENEMY_DECK);
    EXPECT_EQ(deck->cardIds, (std::vector<std::string>{"0_Wall", "1_1"}));

    // A field without a card is no placement; the message is read by its other keys.
    const auto time = OnlineMatchQueue::Read(json{{"gameField", 3}, {"remainingTime", 42}});
    ASSERT_TRUE(time);
    EXPECT_EQ(time->kind, Kind::REMAINING_TIME);
    EXPECT_EQ(time->text, "42");
}

TEST(OnlineMatchQueueTest, PlacementsNeedAFieldOnTheBoard) {
    const auto placement = OnlineMatchQueue::Read(json{{"gameField", 15}, {"card", "1_1"}, {"userId", "them"}});
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->kind, Kind::PLACEMENT);
    EXPECT_EQ(placement->field, 15);
    EXPECT_EQ(placement->cardIds, std::vector<std::string>{"1_1"});
    EXPECT_EQ(placement->userId, "them");
    const auto asText = OnlineMatchQueue::Read(json{{"gameField", "7"}, {"card", "1_1"}});
    ASSERT_TRUE(asText);
    EXPECT_EQ(asText->field, 7);
    EXPECT_FALSE(OnlineMatchQueue::Read(json{{"gameField", 16}, {"card", "1_1"}}));
    EXPECT_FALSE(OnlineMatchQueue::Read(json{{"gameField", -1}, {"card", "1_1"}}));
    EXPECT_FALSE(OnlineMatchQueue::Read(json{{"gameField", 2.5}, {"card", "1_1"}}));
    EXPECT_FALSE(OnlineMatchQueue::Read(json{{"gameField", "x"}, {"card", "1_1"}}));
    EXPECT_FALSE(OnlineMatchQueue::Read(json{{"enemyDeck", "0_Wall"}}));
}

TEST(OnlineMatchQueueTest, TheRestIsReadAsText) {
    const auto lose = OnlineMatchQueue::Read(json{{"playerLose", "u2"}});
    ASSERT_TRUE(lose);
    EXPECT_EQ(lose->kind, Kind::LOSE);
    EXPECT_EQ(lose->userId, "u2");
    const auto score = OnlineMatchQueue::Read(json{{"leaderboardScore", 1016}});
    ASSERT_TRUE(score);
    EXPECT_EQ(score->kind, Kind::LEADERBOARD_SCORE);
    EXPECT_EQ(score->text, "1016");
    const auto enemy = OnlineMatchQueue::Read(json{{"enemy", "Rival"}});
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->kind, Kind::ENEMY_NAME);
    const auto self = OnlineMatchQueue::Read(json{{"self", "Me"}});
    ASSERT_TRUE(self);
    EXPECT_EQ(self->kind, Kind::OWN_NAME);
    EXPECT_EQ(self->text, "Me");
    EXPECT_FALSE(OnlineMatchQueue::Read(json{{"somethingElse", 1}}));
    EXPECT_FALSE(OnlineMatchQueue::Read(json::array({1, 2})));
}

}  // namespace
}  // namespace arvolt::test
