// The online client's received match messages as the match controller reads them: the first known key decides,
// values are read through their text form, unusable placements and decks are skipped.
#include <gtest/gtest.h>

#include "app/OnlineMatchQueue.h"
#include "online/NakamaManager.h"
#include "shell/Prefs.h"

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

// The opponent as the match's events show them: named by the matchmaker's pairing, joining until their presence
// (or the start) shows them in the match, away once their presence is gone, and all of it anew in the next match.
TEST(OnlineMatchQueueTest, TheOpponentIsJoiningThenPresentThenAwayInEachMatch) {
    using Connection = MatchMessageQueue::Opponent::Connection;
    Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
    NakamaManager::ResetInstanceForTest();
    {
        NakamaManager online;
        online.account = NakamaAccount{"u-me", "me", ""};
        OnlineMatchQueue queue(online);
        EXPECT_EQ(queue.CurrentOpponent().userId, "") << "no match, no opponent";
        EXPECT_FALSE(queue.IsConnected());

        const UserPresence me{"u-me", "s-me", "me"};
        const UserPresence rival{"u-rival", "s-rival", "rival"};
        online.matchedUsers = {me, rival};
        online.currentMatch = NakamaMatch{"m-1.", me, {}};
        auto opponent = queue.CurrentOpponent();
        EXPECT_EQ(opponent.userId, "u-rival");
        EXPECT_EQ(opponent.username, "rival");
        EXPECT_EQ(opponent.connection, Connection::JOINING);
        online.currentMatch->presences = {rival};
        EXPECT_EQ(queue.CurrentOpponent().connection, Connection::PRESENT);
        online.currentMatch->presences.clear();
        EXPECT_EQ(queue.CurrentOpponent().connection, Connection::AWAY);

        // A new match: joining again until the server starts it, which it does only with both players in.
        online.currentMatch = NakamaMatch{"m-2.", me, {}};
        online.matchMessageQueue.clear();
        EXPECT_EQ(queue.CurrentOpponent().connection, Connection::JOINING);
        online.matchMessageQueue.push_back(json{{"playerStart", "u-me"}});
        EXPECT_EQ(queue.CurrentOpponent().connection, Connection::AWAY);

        // Without the pairing (a restored match), the presence names them.
        online.matchedUsers.clear();
        online.currentMatch->presences = {rival};
        EXPECT_EQ(queue.CurrentOpponent().userId, "u-rival");
        EXPECT_EQ(queue.CurrentOpponent().connection, Connection::PRESENT);
        online.ForgetMatch();
        EXPECT_TRUE(online.matchedUsers.empty());
    }
    NakamaManager::ResetInstanceForTest();
}

}  // namespace
}  // namespace arvolt::test
