// Quest titles, descriptions and labels as the quest screens show them, with a small text table.
#include <gtest/gtest.h>

#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

class QuestTextTest : public ModuleFixture {
protected:
    void SetUp() override {
        UseFixtureContent();
        // Has to be set before the localization module loads, because the module reads its text
        // table from this folder.
        Paths::SetStreamingAssetsPath(FixturePath("quests/texts"));
        ASSERT_TRUE(LoadModule(*localizationManager));
        ASSERT_TRUE(LoadModule(*questManager));
    }
    // Dereferences without a test, so the id must be one in the fixture.
    const Quest& Get(const char* id) { return *questManager->GetQuestById(id); }
};

TEST_F(QuestTextTest, TitlesComeFromTheTitleKeyOrTheTypeDefault) {
    EXPECT_EQ(Get("QD_M_STAGE").GetQuestTitle(), "Muddy Lane");
    EXPECT_EQ(Get("QA_GROUP_1").GetQuestTitle(), "The Farm");
    EXPECT_EQ(Get("QS_EARN_5000").GetQuestTitle(), "Earner");
    // Works on a copy, so the quest held by the manager keeps its empty title.
    Quest titled = Get("QS_EARN_5000");
    titled.title = "quest_title_special";
    EXPECT_EQ(titled.GetQuestTitle(), "A special title");
    EXPECT_EQ(Get("QD_BONUS").GetDifficultyText(), "");
    EXPECT_EQ(Get("QD_H_STAGE").GetDifficultyText(), "hard");
}

TEST_F(QuestTextTest, DescriptionsReplaceEveryPlaceholder) {
    // The goal appears twice in this text, and both places must be filled.
    EXPECT_EQ(Get("QD_M_STAGE").GetQuestDescription(), "Win Muddy Lane on medium with 12 cards (12!)");
    // The 4 is the length of the quest's stage list.
    EXPECT_EQ(Get("QA_GROUP_1").GetQuestDescription(), "Win all 4 stages of The Farm on easy");
    EXPECT_EQ(Get("QS_EARN_5000").GetQuestDescription(), "Earn 5000 coins");
    EXPECT_EQ(Get("QS_DAYS_7").GetQuestDescription(), "Play on 7 days");
    EXPECT_EQ(Get("QD_BONUS").GetQuestDescription(), "Come back every day");
    // A missing key gives this fixed text and not an empty label.
    EXPECT_EQ(Get("QD_E_SELL").GetQuestDescription(), "Localized text not found") << "a key the table lacks";
}

TEST_F(QuestTextTest, CompleteLabelIsGreen) {
    EXPECT_EQ(questManager->GetCompleteLabel(), "<color=green>Received</color>");
}

TEST_F(QuestTextTest, PuzzleNamesAreBuiltFromTheirIds) {
    struct Case {
        const char* id;
        const char* name;
    };
    // The first known prefix found picks the word, and all its occurrences are replaced: PM_PM_2
    // becomes "Rage Rage 2". In PE_PM_1 the search ends with PE_, so PM_ stays as it is. An id
    // with no known prefix adds nothing after "Puzzle ".
    const Case cases[] = {
        {"PE_3", "Puzzle Trouble 3"},
        {"PM_12", "Puzzle Rage 12"},
        {"PH_1", "Puzzle Hate 1"},
        {"PM_PM_2", "Puzzle Rage Rage 2"},  // every occurrence is replaced
        {"PE_PM_1", "Puzzle Trouble PM_1"},  // only the first prefix found counts
        {"X_7", "Puzzle "},
    };
    for (const Case& c : cases) EXPECT_EQ(PuzzleManager::GetNameByID(c.id), c.name) << c.id;
}

}  // namespace
}  // namespace arvolt
