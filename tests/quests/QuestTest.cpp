/*
 * Covers the rules of a single quest and the checks on a whole quest file. Quest::FromJson reads
 * one entry or names its broken field, and QuestData::Parse collects those messages with the file
 * and the entry in front. Check then compares the parsed quests with one another and with the
 * known stages and groups. ValidateQuests takes the file text and the known names and returns
 * errors, counts and text keys in one result. Messages are compared word for word, and lists of
 * them in order, so rewording or reordering a check shows up here.
 */
#include "quests/Quest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "quests/QuestData.h"

namespace arvolt {
namespace {

// With neither a goal nor a special reward set, the difficulty decides everything. A stage is the
// stage id, an underscore and the difficulty name, so 4_2 at HARD is 4_2_HARD. ALL belongs to no
// single stage and gives an empty text, with the same pay as EASY.
TEST(Quest, GoalMoneyAndStageFollowTheDifficulty) {
    struct Case {
        Quest::QuestDifficulty difficulty;
        int goal;
        int money;
        const char* stage;
    };
    const Case cases[] = {
        {Quest::QuestDifficulty::EASY, 11, 100, "4_2_EASY"},
        {Quest::QuestDifficulty::MEDIUM, 12, 200, "4_2_MEDIUM"},
        {Quest::QuestDifficulty::HARD, 13, 300, "4_2_HARD"},
        {Quest::QuestDifficulty::ALL, 9999, 100, ""},
    };
    for (const Case& c : cases) {
        Quest quest;
        quest.stageId = "4_2";
        quest.questDifficulty = c.difficulty;
        EXPECT_EQ(quest.GetGoal(), c.goal) << Quest::DifficultyName(c.difficulty);
        EXPECT_EQ(quest.GetQuestMoney(), c.money) << Quest::DifficultyName(c.difficulty);
        EXPECT_EQ(quest.GetStage(), c.stage) << Quest::DifficultyName(c.difficulty);
    }
}

TEST(Quest, SpecialMoneyOverridesTheRewardUnlessItIsMinusOne) {
    Quest quest;
    quest.questDifficulty = Quest::QuestDifficulty::HARD;
    // Zero is a real reward and not a missing one. Treating it as unset would pay the 300 of a
    // hard quest.
    quest.specialMoney = 0;
    EXPECT_EQ(quest.GetQuestMoney(), 0);
    quest.specialMoney = 750;
    EXPECT_EQ(quest.GetQuestMoney(), 750);
    quest.specialMoney = -1;
    EXPECT_EQ(quest.GetQuestMoney(), 300);
}

TEST(Quest, ReadsEntriesAndDefaultsAndNamesTheBrokenField) {
    std::string error;
    auto quest = Quest::FromJson(nlohmann::json::parse(
                                     R"({"questId":"Q1","questType":"MONEY_SPENT","questDifficulty":"MEDIUM"})"),
                                 error);
    ASSERT_TRUE(quest) << error;
    // Fields left out of the entry take defaults, and -1 is the one that means "not set" for both
    // numbers.
    EXPECT_EQ(quest->goal, -1);
    EXPECT_EQ(quest->specialMoney, -1);
    EXPECT_FALSE(quest->daily);
    EXPECT_EQ(quest->questType, Quest::QuestType::MONEY_SPENT);
    // The text has a fixed field order and writes the defaults too, including fields that were
    // absent from the input. The two literals are joined into one string by the compiler.
    EXPECT_EQ(quest->ToString(),
              R"({"questId":"Q1","title":"","stageId":"","itemSprite":"","questDifficulty":"MEDIUM",)"
              R"("questType":"MONEY_SPENT","daily":false,"goal":-1,"specialMoney":-1,"stagesPlayed":[]})");

    struct Case {
        const char* json;
        const char* error;
    };
    // Each entry has one thing wrong, so the expected message can come from that field alone.
    // Names are case-sensitive ("easy" is unknown) and values are not converted: "3" is no integer
    // and 1 is no boolean.
    const Case cases[] = {
        {R"({"questType":"STAGE","questDifficulty":"EASY"})", "questId: missing"},
        {R"({"questId":"Q","questType":"STAGES","questDifficulty":"EASY"})", "questType: unknown name 'STAGES'"},
        {R"({"questId":"Q","questType":"STAGE","questDifficulty":"easy"})", "questDifficulty: unknown name 'easy'"},
        {R"({"questId":"Q","questType":"STAGE","questDifficulty":"EASY","goal":"3"})", "goal: must be an integer"},
        {R"({"questId":"Q","questType":"STAGE","questDifficulty":"EASY","daily":1})", "daily: must be true or false"},
        {R"({"questId":"Q","questType":"STAGE_GROUP","questDifficulty":"EASY","stagesPlayed":["1_1_EASY",2]})",
         "stagesPlayed[1]: must be a string"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message from an earlier case cannot make a later one
        // pass.
        std::string why;
        EXPECT_FALSE(Quest::FromJson(nlohmann::json::parse(c.json), why)) << c.json;
        EXPECT_EQ(why, c.error) << c.json;
    }
}

TEST(QuestData, TheFixtureIsValidAndCountsEveryKind) {
    // The smallest daily set that passes: the bonus, 3 easy, 3 medium and 2 hard, 9 in all. E1 and
    // A1 need no goal, since one is judged by score and the other by its list of stages. S1 has
    // the type of the bonus but is not daily, so it counts as a static quest for days played.
    const auto result = ValidateQuests(R"({"dailyBonus":"B","quests":[
        {"questId":"B","questType":"DAILY_BONUS","questDifficulty":"ALL","daily":true,"goal":1},
        {"questId":"E1","questType":"STAGE","questDifficulty":"EASY","daily":true,"stageId":"1_1"},
        {"questId":"E2","questType":"SELLS_DONE","questDifficulty":"EASY","daily":true,"goal":1},
        {"questId":"E3","questType":"SELLS_DONE","questDifficulty":"EASY","daily":true,"goal":2},
        {"questId":"M1","questType":"SELLS_DONE","questDifficulty":"MEDIUM","daily":true,"goal":3},
        {"questId":"M2","questType":"SELLS_DONE","questDifficulty":"MEDIUM","daily":true,"goal":4},
        {"questId":"M3","questType":"SELLS_DONE","questDifficulty":"MEDIUM","daily":true,"goal":5},
        {"questId":"H1","questType":"SELLS_DONE","questDifficulty":"HARD","daily":true,"goal":6},
        {"questId":"H2","questType":"SELLS_DONE","questDifficulty":"HARD","daily":true,"goal":7},
        {"questId":"A1","questType":"STAGE_GROUP","questDifficulty":"EASY","stageId":"1","stagesPlayed":["1_1_EASY"]},
        {"questId":"S1","questType":"DAILY_BONUS","questDifficulty":"EASY","goal":3}]})",
                                       {"1_1"}, {"1"});
    // The message is built only when the expectation fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_EQ(result.daily, 9);
    EXPECT_EQ(result.adventure, 1);
    EXPECT_EQ(result.statics, 1);
    // These keys are made from the quests: stage 1_1 needs S_1_1 and group 1 needs SG_1.
    // DAILY_BONUS needs two descriptions here, one for the daily quest and one for the static.
    for (const char* key : {"S_1_1", "SG_1", "quest_sells_done", "quest_sells_done_description",
                            "quest_static_daily_bonus_description", "quest_daily_bonus_description",
                            "quest_stage_group_description", "quest_received"}) {
        EXPECT_TRUE(result.textKeys.contains(key)) << key;
    }
}

TEST(QuestData, CheckFindsQuestsThatCanNeverBeCompletedOrShown) {
    auto data = QuestData::Parse(R"({"dailyBonus":"NOPE","quests":[
        {"questId":"E1","questType":"STAGE","questDifficulty":"ALL","daily":true,"stageId":"9_9"},
        {"questId":"E1","questType":"SELLS_DONE","questDifficulty":"EASY","daily":true},
        {"questId":"G1","questType":"STAGE_GROUP","questDifficulty":"EASY","daily":true,"stageId":"12",
         "stagesPlayed":["1_1","1_1_EASY"]},
        {"questId":"S1","questType":"STAGE","questDifficulty":"EASY","stageId":"1_1"}]})");
    // The entries are well formed, so Parse accepts them. The faults lie in how the values fit
    // together, and finding those is the work of Check.
    ASSERT_TRUE(data.errors.empty());
    data.Check({"1_1"}, {"1"});
    // Errors come in file order, with those about the whole file last, and one entry can give
    // several. An entry with errors still counts towards the pools: the second E1 and G1 are the 2
    // easy ones found, while the first E1 has ALL and joins none. stagesPlayed[0] fails although
    // stage 1_1 exists, because it lacks the difficulty ending.
    const std::vector<std::string> expected = {
        "quests.json: quest E1: questDifficulty: a stage quest needs EASY, MEDIUM or HARD",
        "quests.json: quest E1: stageId: no stage '9_9'",
        "quests.json: quest E1: questDifficulty: a daily quest needs EASY, MEDIUM or HARD to be drawn",
        "quests.json: quest E1: questId: used by an earlier quest",
        "quests.json: quest E1: goal: must be at least 1",
        "quests.json: quest G1: daily: stage group quests are only completed as adventure quests",
        "quests.json: quest G1: stageId: no stage group '12'",
        "quests.json: quest G1: stagesPlayed[0]: no stage '1_1' (a stage id and _EASY, _MEDIUM or _HARD)",
        "quests.json: quest S1: daily: stage quests are only checked in the daily list",
        "quests.json: dailyBonus: no quest 'NOPE'",
        "quests.json: quests: the daily list needs at least 3 EASY daily quests, found 2",
        "quests.json: quests: the daily list needs at least 3 MEDIUM daily quests, found 0",
        "quests.json: quests: the daily list needs at least 2 HARD daily quests, found 0",
    };
    EXPECT_EQ(data.errors, expected);
}

TEST(QuestData, BrokenFilesAreNamed) {
    EXPECT_EQ(QuestData::Parse("{").errors, std::vector<std::string>{"quests.json: not a JSON object"});
    // Reading goes on after a broken entry, so both are reported. An entry with an id is named by
    // it, and one without is named by its index. The bonus B matches no quest, but Parse leaves
    // that to Check.
    const auto data = QuestData::Parse(R"({"dailyBonus":"B","quests":[{"questId":"X","questType":"STAGE"}, 3]})");
    const std::vector<std::string> expected = {"quests.json: quest X: questDifficulty: missing",
                                               "quests.json: quests[1]: entry: must be an object"};
    EXPECT_EQ(data.errors, expected);
}

}  // namespace
}  // namespace arvolt
