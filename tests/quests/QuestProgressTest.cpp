/*
 * Checks the quest rules without starting the modules: a QuestManager serves as a store of the
 * fixture's quests, and a plain PlayerStats takes the results. Each test puts counters and lists
 * into the stats, runs a rule through a QuestProgress made for that call, and reads the lists the
 * rule changed. Whatever lasts between calls lives in the stats, so the order of calls within a
 * test matters. A new day takes two steps, first the reset and then the check that marks the bonus
 * done.
 */
#include "quests/QuestProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/Random.h"
#include "rules/player/PlayerStats.h"
#include "base/TextFile.h"
#include "quests/QuestManager.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// Derived from the length of a day, so 24 * HOUR is exactly the reset span and one tick less lies
// just inside it.
constexpr int64_t HOUR = QuestProgress::FILE_TIME_TICKS_PER_DAY / 24;
constexpr int64_t START = 133'000'000'000'000'000;  // some instant in 2022

class QuestProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeds the shared generator before each test, so the drawn daily lists do not depend on
        // which tests ran earlier.
        Random::InitState(7);
        auto file = TextFile::Read(arvolt::test::FixturesDir().string() + "/quests/quests.json");
        ASSERT_TRUE(file) << file.Error();
        QuestData data = QuestData::Parse(*file);
        // The fixture's quests name stages such as 1_2, yet no error is expected with two empty
        // sets: there is nothing to compare the ids with. The check against real stages is tested
        // with the quest module.
        data.Check({}, {});
        // The message is evaluated only when the assertion fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(data.errors.empty()) << data.errors.front();
        quests.SetQuestData(std::move(data));
    }

    // Each call makes a new rules object over the same stats and quests; the difficulty is the
    // story difficulty that stage quests are compared with.
    QuestProgress Rules(std::string difficulty = "EASY") { return QuestProgress(stats, quests, difficulty); }

    // The daily reset as the profile module runs it: reset, then count the day for the bonus quests.
    bool DailyCheck(int64_t now) {
        auto rules = Rules();
        // A reset that is not due returns before the bonus check, so a repeated call on the same
        // day leaves the done lists as they are.
        if (!rules.ResetDailyQuestsIfDue(now)) {
            return false;
        }
        // This has to follow the reset: a new profile has an empty daily list until then, and the
        // check would find no bonus to mark.
        rules.CheckForQuestDone(Quest::QuestType::DAILY_BONUS);
        return true;
    }

    static bool Has(const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }

    QuestManager quests;
    PlayerStats stats{START - 1};
};

TEST_F(QuestProgressTest, QuestsAreSortedIntoTheirKinds) {
    ASSERT_NE(quests.dailyBonus, nullptr);
    EXPECT_EQ(quests.dailyBonus->questId, "QD_BONUS");
    auto ids = [](const std::vector<const Quest*>& list) {
        std::vector<std::string> out;
        for (const Quest* quest : list) out.push_back(quest->questId);
        return out;
    };
    EXPECT_EQ(ids(quests.easyDailyQuests), (std::vector<std::string>{"QD_E_STAGE", "QD_E_EARN", "QD_E_SELL"}));
    EXPECT_EQ(ids(quests.mediumDailyQuests), (std::vector<std::string>{"QD_M_STAGE", "QD_M_SPEND", "QD_M_BUY"}));
    EXPECT_EQ(ids(quests.hardDailyQuests), (std::vector<std::string>{"QD_H_STAGE", "QD_H_UPGRADE"}));
    EXPECT_EQ(ids(quests.adventureQuests), (std::vector<std::string>{"QA_GROUP_1"}));
    EXPECT_EQ(ids(quests.staticQuests), (std::vector<std::string>{"QS_EARN_5000", "QS_DAYS_7", "QS_SELL_FREE"}));
    // Compares pointers: the lookup and the sorted list lead to the same Quest object, not to
    // equal copies.
    EXPECT_EQ(quests.GetQuestById("QS_DAYS_7"), quests.staticQuests[1]);
    EXPECT_EQ(quests.GetQuestById("QX"), nullptr);
}

TEST_F(QuestProgressTest, DailyListIsTheBonusThenThreeEasyThreeMediumAndTwoHard) {
    // The list is drawn at random, so twenty draws are checked rather than one.
    for (int day = 0; day < 20; ++day) {
        const auto list = Rules().GetNewDailyQuests();
        ASSERT_EQ(list.size(), 9u);
        EXPECT_EQ(list[0], "QD_BONUS");
        EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 9u) << "no quest twice";
        for (size_t i = 1; i < 9; ++i) {
            const Quest* quest = quests.GetQuestById(list[i]);
            // Position 0 is the bonus, 1 to 3 are easy, 4 to 6 medium, and 7 and 8 hard.
            const auto expected = i <= 3 ? Quest::QuestDifficulty::EASY
                                  : i <= 6 ? Quest::QuestDifficulty::MEDIUM
                                           : Quest::QuestDifficulty::HARD;
            EXPECT_EQ(quest->questDifficulty, expected) << "position " << i;
        }
    }
}

TEST_F(QuestProgressTest, NewProfileGetsItsListAtOnceAndTheBonusIsDone) {
    // The profile has no daily list yet, which makes the reset due without any waiting.
    ASSERT_TRUE(DailyCheck(START));
    EXPECT_EQ(stats.dailyQuests.size(), 9u);
    EXPECT_EQ(stats.dailyLogins, 1);
    EXPECT_EQ(stats.lastLogin, START);
    EXPECT_EQ(stats.dailyQuestsDone, std::vector<std::string>{"QD_BONUS"});
    EXPECT_TRUE(stats.staticQuestsDone.empty()) << "seven days are not played yet";
}

TEST_F(QuestProgressTest, ResetWaitsForAWholeDaySinceTheLastReset) {
    ASSERT_TRUE(DailyCheck(START));
    // These values act as markers: a refused reset has to leave them alone, and the reset at 24
    // hours has to clear them.
    stats.moneyEarnedToday = 90;
    stats.dailyStages = {"1_1_EASY"};
    stats.dailyQuestsDoneAndTaken = {"QD_BONUS"};
    const auto firstList = stats.dailyQuests;
    struct Case {
        int64_t at;
        bool resets;
    };
    // The cases are 23 hours, one tick short of 24 hours, and 48 hours before the last reset,
    // where the span is negative.
    const Case cases[] = {
        {START + 23 * HOUR, false},
        {START + 24 * HOUR - 1, false},
        {START - 48 * HOUR, false},  // a clock set back never resets
    };
    for (const Case& c : cases) {
        // The cases share one profile. Each is measured from START because a refused check does
        // not move lastLogin.
        EXPECT_EQ(DailyCheck(c.at), c.resets) << c.at - START;
    }
    EXPECT_EQ(stats.dailyQuests, firstList);
    EXPECT_EQ(stats.dailyLogins, 1);
    EXPECT_EQ(stats.moneyEarnedToday, 90);

    // The limit is inclusive: exactly 24 hours after the last reset is enough.
    ASSERT_TRUE(DailyCheck(START + 24 * HOUR));
    EXPECT_EQ(stats.dailyLogins, 2);
    EXPECT_EQ(stats.lastLogin, START + 24 * HOUR);
    EXPECT_EQ(stats.moneyEarnedToday, 0);
    EXPECT_TRUE(stats.dailyStages.empty());
    EXPECT_TRUE(stats.dailyQuestsDoneAndTaken.empty());
    EXPECT_EQ(stats.dailyQuestsDone, std::vector<std::string>{"QD_BONUS"});
}

TEST_F(QuestProgressTest, AnEmptyListOrNoResetYetAlwaysResets) {
    // Last reset and current time are equal, so the span is 0 and the empty list is the only
    // reason to reset.
    stats.lastLogin = START;
    EXPECT_TRUE(QuestProgress::IsDailyResetDue(stats, START)) << "no daily list";
    stats.dailyQuests = {"QD_BONUS"};
    // With a list present and one hour gone no reset is due, which shows that the list made the
    // difference above.
    EXPECT_FALSE(QuestProgress::IsDailyResetDue(stats, START + HOUR));
    stats.lastLogin = 0;
    EXPECT_TRUE(QuestProgress::IsDailyResetDue(stats, START + HOUR)) << "never reset";
    // INT64_MAX minus INT64_MIN does not fit into 64 signed bits, and signed overflow is undefined
    // in C++, so the rule must not rely on the plain difference.
    stats.lastLogin = INT64_MIN;
    EXPECT_TRUE(QuestProgress::IsDailyResetDue(stats, INT64_MAX)) << "a span that cannot be computed resets";
}

TEST_F(QuestProgressTest, StaticDayQuestIsDoneAtTheSeventhReset) {
    for (int day = 0; day < 7; ++day) {
        // Looks before the reset of that day: on the last pass, day 6, six logins are counted and
        // the quest is still open. The seventh reset completes it, six days after the first.
        EXPECT_FALSE(Has(stats.staticQuestsDone, "QS_DAYS_7")) << "day " << day;
        ASSERT_TRUE(DailyCheck(START + day * 24 * HOUR));
    }
    EXPECT_EQ(stats.dailyLogins, 7);
    EXPECT_TRUE(Has(stats.staticQuestsDone, "QS_DAYS_7"));
}

TEST_F(QuestProgressTest, DailyStageQuestNeedsItsStageItsDifficultyAndItsScore) {
    stats.dailyQuests = {"QD_BONUS", "QD_M_STAGE", "QD_H_STAGE"};
    struct Case {
        const char* storyDifficulty;
        const char* stageId;
        int score;
        bool done;
    };
    // The rows run in order on one profile and a finished quest stays finished, so the row that
    // succeeds has to be the last. Story difficulty and stage id are checked separately: in the
    // third row the id ends in MEDIUM, but the story runs at EASY.
    const Case cases[] = {
        {"MEDIUM", "1_2_MEDIUM", 11, false},  // score below 12
        {"EASY", "1_2_EASY", 16, false},      // the stage at easy
        {"EASY", "1_2_MEDIUM", 16, false},    // the story difficulty is not the quest's
        {"MEDIUM", "1_3_MEDIUM", 16, false},  // another stage
        {"MEDIUM", "1_2_MEDIUM", 12, true},
    };
    for (const Case& c : cases) {
        Rules(c.storyDifficulty).CheckForQuestDone(Quest::QuestType::STAGE, c.stageId, c.score);
        EXPECT_EQ(Has(stats.dailyQuestsDone, "QD_M_STAGE"), c.done) << c.stageId << " " << c.score;
    }
    // The hard quest was in the list through all the rows and none of them met it.
    EXPECT_FALSE(Has(stats.dailyQuestsDone, "QD_H_STAGE"));
    // Winning the stage again with a better score must not enter the quest a second time.
    Rules("MEDIUM").CheckForQuestDone(Quest::QuestType::STAGE, "1_2_MEDIUM", 16);
    EXPECT_EQ(std::count(stats.dailyQuestsDone.begin(), stats.dailyQuestsDone.end(), "QD_M_STAGE"), 1);
}

TEST_F(QuestProgressTest, CounterQuestsUseTodayForDailyAndTheTotalForStatic) {
    stats.dailyQuests = {"QD_BONUS", "QD_E_SELL", "QD_E_EARN"};
    // The total of 5300 passes the static goal of 5000, while the 150 of today miss the daily goal
    // of 200, so a single check has to treat the two quests differently.
    stats.moneyEarned = 5300;  // earned on earlier days
    stats.moneyEarnedToday = 150;
    Rules().CheckForQuestDone(Quest::QuestType::MONEY_EARNED);
    EXPECT_FALSE(Has(stats.dailyQuestsDone, "QD_E_EARN"));
    EXPECT_TRUE(Has(stats.staticQuestsDone, "QS_EARN_5000"));
    stats.moneyEarnedToday = 200;
    Rules().CheckForQuestDone(Quest::QuestType::MONEY_EARNED);
    EXPECT_TRUE(Has(stats.dailyQuestsDone, "QD_E_EARN"));
    EXPECT_FALSE(Has(stats.dailyQuestsDone, "QD_E_SELL")) << "only quests of the checked type";
    // Comparing the whole list also shows that the second check did not add the static quest
    // again.
    EXPECT_EQ(stats.staticQuestsDone, std::vector<std::string>{"QS_EARN_5000"});
}

TEST_F(QuestProgressTest, UnknownIdsInTheDailyListAreSkipped) {
    // The unknown id comes first, so the check has to go on to the next entry instead of stopping
    // there.
    stats.dailyQuests = {"GONE", "QD_E_SELL"};
    stats.sellsDoneToday = 1;
    Rules().CheckForQuestDone(Quest::QuestType::SELLS_DONE);
    EXPECT_EQ(stats.dailyQuestsDone, std::vector<std::string>{"QD_E_SELL"});
}

TEST_F(QuestProgressTest, AdventureQuestIsDoneWhenEveryStageOfItsListIsWon) {
    // There are four entries, but 1_4_MEDIUM does not stand in for 1_4_EASY: the ids are compared
    // whole, difficulty included.
    stats.stagesPlayed = {"1_1_EASY", "1_2_EASY", "1_3_EASY", "1_4_MEDIUM"};
    // Adventure quests are judged in the same STAGE check as daily stage quests.
    Rules().CheckForQuestDone(Quest::QuestType::STAGE, "1_3_EASY", 12);
    EXPECT_TRUE(stats.adventureQuestsDone.empty());
    stats.stagesPlayed.push_back("1_4_EASY");
    Rules().CheckForQuestDone(Quest::QuestType::STAGE, "1_4_EASY", 12);
    EXPECT_EQ(stats.adventureQuestsDone, std::vector<std::string>{"QA_GROUP_1"});
}

TEST_F(QuestProgressTest, TakingAQuestRecordsItInItsKindAndPaysOnce) {
    struct Case {
        const char* questId;
        // Points to a list member of PlayerStats, so each row names the list its quest must end up
        // in; stats.*c.taken reads that list.
        std::vector<std::string> PlayerStats::*taken;
        int money;
    };
    // QS_SELL_FREE is worth nothing, so 0 means the quest was taken and -1 that it was refused. A
    // caller has to test for -1 and not for a result above zero.
    const Case cases[] = {
        {"QD_M_SPEND", &PlayerStats::dailyQuestsDoneAndTaken, 200},
        {"QA_GROUP_1", &PlayerStats::adventureQuestsDoneAndTaken, 250},
        {"QS_DAYS_7", &PlayerStats::staticQuestsDoneAndTaken, 300},
        {"QS_SELL_FREE", &PlayerStats::staticQuestsDoneAndTaken, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules().TakeQuest(c.questId), c.money) << c.questId;
        EXPECT_TRUE(Has(stats.*c.taken, c.questId)) << c.questId;
        EXPECT_EQ(Rules().TakeQuest(c.questId), -1) << c.questId << " a second time";
        EXPECT_EQ(std::count((stats.*c.taken).begin(), (stats.*c.taken).end(), c.questId), 1) << c.questId;
    }
    // An id that no quest has is refused with the same -1 as a second collect.
    EXPECT_EQ(Rules().TakeQuest("QX"), -1);
}

TEST_F(QuestProgressTest, CollectStatesFollowTheListsOfTheKind) {
    const Quest& quest = *quests.GetQuestById("QS_EARN_5000");
    EXPECT_EQ(QuestManager::GetCollectStateByArrays(quest, {}, {}), Quest::CollectState::OPEN);
    EXPECT_EQ(QuestManager::GetCollectStateByArrays(quest, {}, {"QS_EARN_5000"}), Quest::CollectState::DONE);
    // The first list holds the taken quests and the second the finished ones. An id in both counts
    // as TAKEN, since a collected quest stays in the finished list.
    EXPECT_EQ(QuestManager::GetCollectStateByArrays(quest, {"QS_EARN_5000"}, {"QS_EARN_5000"}),
              Quest::CollectState::TAKEN);
}

}  // namespace
}  // namespace arvolt
