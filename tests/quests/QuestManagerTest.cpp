// The quest module with the profile module: the daily reset on the clock, collecting rewards and the
// completions a reward sets off.
#include "quests/QuestManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/Log.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

// 3,600 seconds of 10,000,000 ticks each, a tick being 100 nanoseconds.
constexpr int64_t HOUR = 36'000'000'000;

// Runs the card, quest and profile modules together on the fixture content, with the test's own
// clock in now.
class QuestManagerTest : public ModuleFixture {
protected:
    void SetUp() override {
        UseFixtureContent();
        ASSERT_TRUE(LoadModule(*cardInstanceManager));
        ASSERT_TRUE(LoadModule(*questManager));
        ASSERT_TRUE(LoadModule(*playerManager));
        // Creating the profile already runs its first daily reset: the tests find nine daily
        // quests and one login without calling the check themselves.
        playerManager->SaveNewPlayerStats();
        ASSERT_NE(playerManager->playerStats, nullptr);
    }
    PlayerStats& Stats() { return *playerManager->playerStats; }
    static bool Has(const std::vector<std::string>& list, const char* id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

TEST_F(QuestManagerTest, LoadStartsOnTheDailyPage) {
    EXPECT_EQ(questManager->currentPage, QuestManager::QuestPage::DAILY);
    // One bonus, eight daily quests (three easy, three medium, two hard), one adventure quest and
    // three static ones make 13.
    EXPECT_EQ(questManager->allQuests.size(), 13u);
}

TEST_F(QuestManagerTest, ANewProfileHasItsDailyListAndTheBonusIsReadyToCollect) {
    ASSERT_EQ(Stats().dailyQuests.size(), 9u);
    EXPECT_EQ(Stats().dailyQuests[0], "QD_BONUS");
    EXPECT_EQ(Stats().dailyLogins, 1);
    // The reset marks the bonus DONE, not TAKEN, so its reward still has to be collected.
    EXPECT_EQ(questManager->GetQuestCollectState(*questManager->dailyBonus), Quest::CollectState::DONE);
}

TEST_F(QuestManagerTest, TheDailyCheckResetsAfterTwentyFourHoursNotTwentyThree) {
    const auto list = Stats().dailyQuests;
    // The clock moves by 23 hours and then by one more. The second check reaches exactly 24 hours
    // because the refused check left lastLogin alone; had it stored the time, one hour would have
    // passed and no reset would follow.
    now += 23 * HOUR;
    playerManager->CheckForDailyQuests();
    EXPECT_EQ(Stats().dailyLogins, 1);
    EXPECT_EQ(Stats().dailyQuests, list);
    now += HOUR;
    playerManager->CheckForDailyQuests();
    EXPECT_EQ(Stats().dailyLogins, 2);
    EXPECT_EQ(Stats().lastLogin, now);
}

TEST_F(QuestManagerTest, CollectingARewardCanCompleteAMoneyEarnedQuest) {
    // The list is set by hand because a drawn one need not hold these two quests, and a daily
    // quest can be completed only while it is in the list.
    Stats().dailyQuests = {"QD_BONUS", "QD_M_SPEND", "QD_E_EARN"};
    Stats().dailyQuestsDone = {"QD_M_SPEND"};
    // Starting from 0, the 200 paid for QD_M_SPEND alone has to reach the goal of 200.
    Stats().moneyEarnedToday = 0;
    const int money = Stats().money;
    int changed = 0;
    questManager->onChanged += [&] { ++changed; };
    questManager->TakeQuest("QD_M_SPEND");  // worth 200
    // One collect raises one notification, although it both takes a quest and completes another.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Stats().money, money + 200);
    EXPECT_TRUE(Has(Stats().dailyQuestsDoneAndTaken, "QD_M_SPEND"));
    EXPECT_TRUE(Has(Stats().dailyQuestsDone, "QD_E_EARN")) << "200 earned today completes the goal of 200";
    const Quest& earn = *questManager->GetQuestById("QD_E_EARN");
    EXPECT_EQ(questManager->GetQuestCollectState(earn), Quest::CollectState::DONE);
    questManager->TakeQuest("QD_E_EARN");
    EXPECT_EQ(questManager->GetQuestCollectState(earn), Quest::CollectState::TAKEN);
    // The second collect adds 100 to the 200 paid before.
    EXPECT_EQ(Stats().money, money + 300);
}

TEST_F(QuestManagerTest, WinningEveryStageOfTheListCompletesTheAdventureQuest) {
    const Quest& adventure = *questManager->GetQuestById("QA_GROUP_1");
    // The check reads the won stages from the profile, so each one is put there before
    // CheckForQuestDone runs. With three of the four the quest stays OPEN, and 1_4_EASY completes
    // it.
    Stats().stagesPlayed = {"1_1_EASY", "1_2_EASY", "1_3_EASY"};
    playerManager->CheckForQuestDone(Quest::QuestType::STAGE, "1_3_EASY", 11);
    EXPECT_EQ(questManager->GetQuestCollectState(adventure), Quest::CollectState::OPEN);
    Stats().stagesPlayed.push_back("1_4_EASY");
    playerManager->CheckForQuestDone(Quest::QuestType::STAGE, "1_4_EASY", 11);
    EXPECT_EQ(questManager->GetQuestCollectState(adventure), Quest::CollectState::DONE);
}

TEST_F(QuestManagerTest, BrokenQuestDataStopsTheStartWithTheFileEntryAndField) {
    QuestManager broken;
    ModuleSet::ResetInstances();
    // The file exists but holds no JSON, so reading works and parsing fails. The message names
    // quests.json whatever path dataFile holds.
    broken.dataFile = FixturePath("quests/README.md");
    LogCapture log;
    EXPECT_FALSE(LoadModule(broken, 3));
    EXPECT_EQ(broken.GetLoadState(), ISingleton::LoadState::FAILED);
    EXPECT_EQ(broken.GetLoadError(), "quests.json: not a JSON object");
    EXPECT_TRUE(log.Contains("quests.json: not a JSON object"));
}

TEST_F(QuestManagerTest, AQuestNamingAStageTheMapLacksStopsTheStart) {
    ModuleSet::ResetInstances();
    StageCardManager stages;
    ASSERT_TRUE(LoadModule(stages));
    QuestManager fine;
    fine.dataFile = FixturePath("quests/quests.json");
    // Loading good data against the same stage module first shows that the failure further down
    // comes from the quest file and not from the setup.
    EXPECT_TRUE(LoadModule(fine)) << "the fixture's stages are on the game's map";
    ModuleSet::ResetInstances();
    ASSERT_TRUE(LoadModule(stages));
    QuestManager broken;
    broken.dataFile = FixturePath("quests/unknown_stage.json");
    LogCapture log;
    EXPECT_FALSE(LoadModule(broken, 3));
    EXPECT_EQ(broken.GetLoadState(), ISingleton::LoadState::FAILED);
    // rfind with position 0 tests for a prefix: it returns 0 if the message begins with this text
    // and npos otherwise, so more detail may follow the stage id.
    EXPECT_EQ(broken.GetLoadError().rfind("quests.json: quest QD_E_STAGE: stageId: no stage '99_1'", 0), 0u);
    EXPECT_TRUE(log.Contains("quests.json: quest QD_E_STAGE: stageId: no stage '99_1'"));
}

}  // namespace
}  // namespace arvolt
