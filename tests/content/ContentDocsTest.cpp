// The money figures docs/content.md quotes, computed again from the shipped content with the game's own rules, so
// a change of stages or quests that leaves the description behind fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/TextFile.h"
#include "engine/platform/Paths.h"
#include "quests/QuestData.h"
#include "rules/story/Stage.h"
#include "rules/story/StageData.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// Turns the shipped JSON into figures through the game's own parsers, writes those figures into
// the sentences the document should hold, and searches the document for them word for word. Both
// tests start from files on disk and share no state, so their order doesn't matter. A file that
// can't be read is reported as a failed expectation and comes back as empty text, so the test runs
// on to its later checks.
std::string Read(const std::filesystem::path& file) {
    auto text = TextFile::Read(file);
    EXPECT_TRUE(text) << text.Error();
    return text ? *text : std::string();
}

std::string Content(const char* name) { return Read(Paths::ContentFile(name)); }
std::string ContentDoc() { return Read(test::SourceDir() / "docs" / "content.md"); }

// The doc wraps its lines; a figure may stand across a line break.
std::string OneLine(std::string text) {
    // Each newline becomes exactly one space, so words split over two lines match a sentence with
    // single spaces. An indented continuation line would leave several spaces and the search would
    // miss it.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST(ContentDocs, TheStageMoneyRangeAndTheFirstWinPayAreTheContents) {
    const StageData stages = StageData::Parse(Content("stages.json"));
    ASSERT_TRUE(stages.errors.empty());
    std::vector<int> money;
    for (const Stage* stage : stages.AllStages()) money.push_back(stage->stageMoney);
    // With no stages, min_element would return the end iterator, which must not be dereferenced,
    // so the test has to stop here.
    ASSERT_FALSE(money.empty());
    const int low = *std::min_element(money.begin(), money.end());
    const int high = *std::max_element(money.begin(), money.end());
    // The lowest pay pairs the poorest stage with the easy multiplier, the highest the richest
    // stage with the hard one. The repeat pay is added once, after multiplying: money 50..200,
    // multipliers 1 and 3 and a repeat pay of 10 would give 60 to 610.
    const int firstWinLow =
        low * Stage::GetStageMoneyMultiplier(Stage::Difficulty::EASY) + Stage::REPEAT_VICTORY_MONEY;
    const int firstWinHigh =
        high * Stage::GetStageMoneyMultiplier(Stage::Difficulty::HARD) + Stage::REPEAT_VICTORY_MONEY;
    const std::string doc = OneLine(ContentDoc());
    const std::string range = std::to_string(low) + ".." + std::to_string(high);
    EXPECT_NE(doc.find("per stage along the whole map (" + range + ")"), std::string::npos) << range;
    const std::string pay = "first win pays " + std::to_string(firstWinLow) + " to " + std::to_string(firstWinHigh) +
                            " coins (stage money " + range + " × 1/2/3 + " +
                            std::to_string(Stage::REPEAT_VICTORY_MONEY) + ")";
    EXPECT_NE(doc.find(pay), std::string::npos) << pay;
}

TEST(ContentDocs, TheQuestLaddersAndADaysQuestsPayWhatTheDocSays) {
    const QuestData data = QuestData::Parse(Content("quests.json"));
    ASSERT_TRUE(data.errors.empty());
    // Static quests by counter, in file order: the ladder of each counter.
    std::map<Quest::QuestType, std::vector<int>> ladders;
    int dailyBonus = 0;
    std::map<Quest::QuestDifficulty, int> dailyReward;
    for (const Quest& quest : data.quests) {
        if (!quest.daily && quest.questType != Quest::QuestType::STAGE_GROUP) {
            // Static stage group quests match no branch and are left out of the ladders.
            ladders[quest.questType].push_back(quest.GetQuestMoney());
        } else if (quest.daily && quest.questId == data.dailyBonusId) {
            // The bonus is a daily quest too, so it has to be picked out before the general daily
            // branch, where it would overwrite the reward of its difficulty.
            dailyBonus = quest.GetQuestMoney();
        } else if (quest.daily) {
            // One figure is kept per difficulty, the last one read, so the day's sum relies on
            // daily quests of equal difficulty paying the same.
            dailyReward[quest.questDifficulty] = quest.GetQuestMoney();
        }
    }
    ASSERT_EQ(ladders.size(), 6u);
    int fourSteps = 0;
    for (const auto& [type, rewards] : ladders) {
        // Guards the three fixed indexes below.
        ASSERT_GE(rewards.size(), 3u);
        EXPECT_EQ(rewards[0], 100);
        EXPECT_EQ(rewards[1], 200);
        EXPECT_EQ(rewards[2], 300);
        if (rewards.size() == 4) {
            EXPECT_EQ(rewards[3], 500);
            fourSteps += 1;
        }
    }
    const std::string doc = OneLine(ContentDoc());
    EXPECT_EQ(fourSteps, 2);
    EXPECT_NE(doc.find("pay by difficulty (100, 200, 300); the two four-step ladders (upgrades, days played) pay "
                       "500 for their fourth step"),
              std::string::npos);
    // A day draws the bonus, three easy, three medium and two hard quests.
    const int day = dailyBonus + 3 * dailyReward[Quest::QuestDifficulty::EASY] +
                    3 * dailyReward[Quest::QuestDifficulty::MEDIUM] + 2 * dailyReward[Quest::QuestDifficulty::HARD];
    // A difficulty without daily quests counts as 0 through the map's operator[], which lowers the
    // sum.
    EXPECT_EQ(day, 1600);
    EXPECT_NE(doc.find("A day's quests pay 1,600 when all are done"), std::string::npos);
}

}  // namespace
}  // namespace arvolt
