/*
 * Checks what MatchResultDialog::BookMatchEnd books for a finished match: the result, the money,
 * the video offer and the end message. The call is static and takes just the end of the match, so
 * the tests first put the rest into the shared managers: stage and difficulty, the online flag or
 * an active puzzle, and the player's stats. They then compare the returned booking with the change
 * in those stats. An amount of -1 stands for nothing booked or offered, as distinct from a booked
 * 0.
 */
#include <gtest/gtest.h>

#include "fight/ui/MatchResultDialog.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

using Result = MatchResultDialog::FightResult;
// One day in the unit of the fixture's clock: 86,400 s times 10,000,000 gives this number, so a
// step is 100 ns.
constexpr int64_t DAY = 864'000'000'000;

// The card and puzzle paths have to be set before their managers are loaded, as loading reads from
// them. The stats are created last, and deckRarityOne is set to 10, equal to the default enemy
// rarity in Won(), so that a plain win carries no rarity bonus.
class MatchResultBooking : public ModuleFixture {
protected:
    MatchResultBooking() {
        UseFixtureContent();
        cardInstanceManager->cardDataPath = FixturePath("shop/cards.json");  // holds the fixture puzzles' cards
        EXPECT_TRUE(LoadModule(*cardInstanceManager));
        EXPECT_TRUE(LoadModule(*questManager));
        EXPECT_TRUE(LoadModule(*stageDifficultyManager));
        EXPECT_TRUE(LoadModule(*stageCardManager));
        EXPECT_TRUE(LoadModule(*playerManager, 3));
        puzzleManager->dataFile = FixturePath("puzzles/puzzles.json");
        EXPECT_TRUE(LoadModule(*puzzleManager));
        playerManager->SaveNewPlayerStats();
        Stats().deckRarityOne = 10;
    }
    PlayerStats& Stats() { return *playerManager->playerStats; }
    void PlayStage(const char* id, int stageMoney, Stage::Difficulty difficulty) {
        Stage stage;
        stage.stageId = id;
        stage.stageMoney = stageMoney;
        stageCardManager->SetStage(stage);
        stageDifficultyManager->difficulty = difficulty;
    }
    // A board win of 10 against 6, a draw of 8 all, or a loss of 6 against 10.
    static MatchResultDialog::MatchEnd Won(int enemyDeckRarity = 10) { return {-4, -1, 6, 10, enemyDeckRarity}; }
    // The first value is enemy points minus player points: 6 - 10 = -4 for a win, 8 - 8 = 0 here,
    // 10 - 6 = 4 for a loss. The -1 after it marks an end on the board; the online cases put
    // OPPONENT_LOST or LOCAL_PLAYER_LOST there.
    static MatchResultDialog::MatchEnd Drawn() { return {0, -1, 8, 8, 10}; }
    static MatchResultDialog::MatchEnd Lost() { return {4, -1, 10, 6, 10}; }
};

TEST_F(MatchResultBooking, AStageVictoryPaysOncePerDayAndTheFirstWinMore) {
    PlayStage("1_1", 40, Stage::Difficulty::HARD);
    struct Case {
        const char* when;
        int64_t later;
        int money;
        int advertisement;
    };
    // The rows build on each other and must stay in this order. The first pays 25 for the day plus
    // 3 x 40 for the first win on HARD, 145 in all. A day later the 25 and the video offer return,
    // but the 120 does not, since the stage was already won on HARD.
    const Case cases[] = {
        {"first victory on HARD", 0, 25 + 120, 150},  // the bonus floor of 150 is above 3 x 40
        {"again the same day", 0, 0, -1},
        {"again after the daily reset", DAY, 25, 150},
    };
    for (const Case& c : cases) {
        now += c.later;
        // Runs after the clock has moved and before the booking, so that a new day has begun by
        // the time the win is judged.
        playerManager->CheckForDailyQuests();
        const int before = Stats().money;
        const auto booking = MatchResultDialog::BookMatchEnd(Won());
        EXPECT_EQ(booking.result, Result::VICTORY) << c.when;
        EXPECT_EQ(booking.money, c.money) << c.when;
        EXPECT_EQ(booking.advertisement, c.advertisement) << c.when;
        EXPECT_FALSE(booking.online);
        EXPECT_EQ(Stats().money, before + c.money) << c.when;
    }
    // Three wins leave one entry, made of stage id and difficulty. The next check reads the file
    // back, which shows that booking also saves the money.
    EXPECT_EQ(Stats().stagesPlayed, std::vector<std::string>{"1_1_HARD"});
    EXPECT_EQ(PlayerStatsStore(playerManager->LocalFilePath()).Load()->money, Stats().money);
}

TEST_F(MatchResultBooking, AStrongerEnemyHandAddsTheRarityDifferenceUnlessWonToday) {
    PlayStage("2_3", 40, Stage::Difficulty::EASY);
    const int before = Stats().money;
    auto booking = MatchResultDialog::BookMatchEnd(Won(14));
    EXPECT_EQ(booking.money, 25 + 40 + 4);
    EXPECT_EQ(booking.advertisement, 150);
    EXPECT_EQ(Stats().money, before + 69);
    // Set again so that the second win also has a rarity difference of 14 - 10 = 4. Its 0 then
    // comes from the win earlier today and not from a vanished difference.
    Stats().deckRarityOne = 10;
    booking = MatchResultDialog::BookMatchEnd(Won(14));
    EXPECT_EQ(booking.money, 0);
    EXPECT_EQ(Stats().money, before + 69);
}

TEST_F(MatchResultBooking, DrawsAndDefeatsBookNothingOfflineAndNoMoneyOnline) {
    PlayStage("1_1", 40, Stage::Difficulty::MEDIUM);
    for (bool online : {false, true}) {
        stageCardManager->online = online;
        for (const auto& [end, result] : {std::pair{Drawn(), Result::DRAW}, std::pair{Lost(), Result::DEFEAT}}) {
            // A copy, not a reference, because the booking works on the stats that Stats() refers
            // to.
            const PlayerStats before = Stats();
            const auto booking = MatchResultDialog::BookMatchEnd(end);
            EXPECT_EQ(booking.result, result);
            EXPECT_EQ(booking.money, online ? 0 : -1);
            EXPECT_EQ(booking.advertisement, online ? MatchResultDialog::ONLINE_LOSS_AD_MONEY : -1);
            EXPECT_EQ(booking.online, online);
            EXPECT_EQ(Stats().money, before.money);
            EXPECT_EQ(Stats().stagesPlayed, before.stagesPlayed);
            EXPECT_EQ(Stats().dailyStages, before.dailyStages);
        }
    }
}

TEST_F(MatchResultBooking, OnlineVictoryPaysAHundredAndSendsTheEndMessageOnlyForABoardEnd) {
    stageCardManager->online = true;
    // The same ends with the online module there to take the end message.
    auto sendable = [](MatchResultDialog::MatchEnd end) {
        end.canSendEndMessage = true;
        return end;
    };
    struct Case {
        const char* name;
        MatchResultDialog::MatchEnd end;
        Result result;
        int money;
        bool sendEndMessage;
    };
    // A board end is decided by the points, an early end by who dropped out: the opponent leaving
    // gives a victory at 6 against 10, and running out of time gives a defeat at 10 against 6. The
    // end message needs both a board end and canSendEndMessage.
    const Case cases[] = {
        {"board victory", sendable(Won()), Result::VICTORY, 100, true},
        {"board defeat", sendable(Lost()), Result::DEFEAT, 0, true},
        {"board victory, no online module", Won(), Result::VICTORY, 100, false},
        {"the opponent left", sendable({4, MatchResultDialog::OPPONENT_LOST, 10, 6, 10}), Result::VICTORY, 100, false},
        {"time ran out", sendable({-4, MatchResultDialog::LOCAL_PLAYER_LOST, 6, 10, 10}), Result::DEFEAT, 0, false},
    };
    for (const Case& c : cases) {
        const int before = Stats().money;
        const auto booking = MatchResultDialog::BookMatchEnd(c.end);
        EXPECT_EQ(booking.result, c.result) << c.name;
        EXPECT_EQ(booking.money, c.money) << c.name;
        EXPECT_EQ(booking.advertisement, c.result == Result::VICTORY ? 200 : 100) << c.name;
        EXPECT_EQ(booking.sendEndMessage, c.sendEndMessage) << c.name;
        EXPECT_EQ(Stats().money, before + c.money) << c.name;
    }
    EXPECT_TRUE(Stats().stagesPlayed.empty());
}

TEST_F(MatchResultBooking, APuzzlePaysAndOffersAHundredOnlyWhenFirstSolved) {
    PlayStage("1_1", 40, Stage::Difficulty::EASY);  // a puzzle match ignores the stage
    Puzzle puzzle;
    puzzle.id = "PH_2";
    puzzle.difficulty = Puzzle::Difficulty::HARD;
    puzzleManager->activePuzzle = puzzle;
    const int before = Stats().money;
    auto booking = MatchResultDialog::BookMatchEnd(Won());
    EXPECT_EQ(booking.money, 100);
    EXPECT_EQ(booking.advertisement, 100);
    EXPECT_EQ(Stats().money, before + 100);
    // A puzzle solved before books -1, whereas a stage won again on the same day books 0.
    booking = MatchResultDialog::BookMatchEnd(Won());
    EXPECT_EQ(booking.result, Result::VICTORY);
    EXPECT_EQ(booking.money, -1);
    EXPECT_EQ(booking.advertisement, -1);
    EXPECT_EQ(Stats().money, before + 100);
    EXPECT_TRUE(Stats().stagesPlayed.empty());
}

}  // namespace
}  // namespace arvolt
