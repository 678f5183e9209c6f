// Reading the story map: the fixture map, errors that name the file, stage and field, the design rules and the
// card cross-check against the game's card set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rules/cards/CardCatalogue.h"
#include "rules/story/StageData.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// Opens in binary so the bytes reach the parser unchanged on every platform. A file that cannot be
// opened gives empty text instead of an exception, so a wrong path only shows in what the parser
// then reports.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fixture files are small maps made for these tests, while Content reads the game's own data. A
// test using Content can therefore change its result when the game's cards change.
std::filesystem::path Fixture(const char* name) { return arvolt::test::FixturesDir() / name; }
std::filesystem::path Content(const char* name) {
    return arvolt::test::SourceDir() / "content" / name;
}

// Matches any part of a message, so a test can leave out the file or stage prefix. For
// EXPECT_FALSE a shorter text is the stricter check, as it rules out more messages. Other errors
// in the list do not disturb a match.
bool HasError(const StageData& data, std::string_view text) {
    return std::any_of(data.errors.begin(), data.errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

// Joins the messages one per line for the failure output, so a failed check shows what the parser
// really said.
std::string Errors(const StageData& data) {
    std::string all;
    for (const auto& e : data.errors) all += e + "\n";
    return all;
}

TEST(StageData, ReadsTheFixtureMap) {
    const StageData data = StageData::Parse(ReadFile(Fixture("content/stages.json")));
    ASSERT_TRUE(data.Ok()) << Errors(data);
    ASSERT_EQ(data.groups.size(), 2u);
    EXPECT_EQ(data.groups[1].stageGroupJson, "SG_2");
    EXPECT_EQ(data.groups[1].background, "card_bg_beasts");
    const Stage* stage = data.FindStage("1_3");
    // Has to be an ASSERT: the lines below read through the pointer, and FindStage answers an
    // unknown id with null.
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->stageGroup, 1);
    EXPECT_EQ(stage->stageMoney, 24);
    EXPECT_EQ(stage->stagesToUnlockOr, (std::vector<std::string>{"1_1_EASY", "1_2_EASY"}));
    EXPECT_EQ(stage->mapPosition, (Vec2{600, 700}));
    // Pictures of the stages that unlock it, from the list the unlock rule uses.
    EXPECT_EQ(stage->unlockSprites, (std::vector<std::string>{"card_1", "card_2"}));
    EXPECT_EQ(data.FindStage("2_1")->unlockSprites, (std::vector<std::string>{"card_2", "card_3"}));
    // Compares addresses, not contents: cutting _HARD off the played id must lead to the same
    // record inside data. TUTORIAL is no suffix of a played stage, so that lookup finds nothing.
    EXPECT_EQ(data.FindStageByPlayedId("1_2_HARD"), data.FindStage("1_2"));
    EXPECT_EQ(data.FindStageByPlayedId("1_2_TUTORIAL"), nullptr);
    // Stage ids come without a difficulty, and group ids are the bare numbers, not the SG_ text
    // keys. Comparing as sets says nothing about the order in the file.
    EXPECT_EQ(data.StageIds(), (std::set<std::string>{"1_1", "1_2", "1_3", "2_1"}));
    EXPECT_EQ(data.StageGroupIds(), (std::set<std::string>{"1", "2"}));
    EXPECT_TRUE(data.TextKeys().contains("S_2_1"));
    EXPECT_TRUE(data.TextKeys().contains("SG_1"));
}

TEST(StageData, BrokenEntriesNameFileStageAndField) {
    struct Case {
        const char* name;
        std::string stage;  // replaces the one stage of a one-group map
        const char* error;
    };
    // Members of a valid stage without the closing brace, so that a case can append ", ..." to add
    // one more member. The loop below supplies the braces.
    const std::string good =
        R"("stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": 20, "enemyCardIds": [1, 2, 3, 4, 5, 6],
           "stageSprite": "card_1", "mapPosition": {"x": 1, "y": 2})";
    // The group is always number 1, which is why the id 2_1 is refused with the prefix 1_. In the
    // unlock cases the message for "1_9_EASY" names '1_9', the id left after the difficulty is cut
    // off, whereas "1_1" is refused for lacking a difficulty although stage 1_1 exists.
    const Case cases[] = {
        {"five enemy numbers", R"("stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": 20,
           "enemyCardIds": [1, 2, 3, 4, 5], "stageSprite": "card_1", "mapPosition": {"x": 1, "y": 2})",
         "stages.json: stage 1_1: enemyCardIds: needs 6 card numbers, has 5"},
        {"money as text", R"("stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": "20",
           "enemyCardIds": [1, 2, 3, 4, 5, 6], "stageSprite": "card_1", "mapPosition": {"x": 1, "y": 2})",
         "stages.json: stage 1_1: stageMoney: must be an integer"},
        {"no name key", R"("stageId": "1_1", "stageMoney": 20, "enemyCardIds": [1, 2, 3, 4, 5, 6],
           "stageSprite": "card_1", "mapPosition": {"x": 1, "y": 2})",
         "stages.json: stage 1_1: stageNameJson: missing"},
        {"id of another group", R"("stageId": "2_1", "stageNameJson": "S_2_1", "stageMoney": 20,
           "enemyCardIds": [1, 2, 3, 4, 5, 6], "stageSprite": "card_1", "mapPosition": {"x": 1, "y": 2})",
         "stages.json: stage 2_1: stageId: must start with its group's number, 1_"},
        {"unlock by an unknown stage", good + R"(, "stagesToUnlockAnd": ["1_9_EASY"])",
         "stages.json: stage 1_1: stagesToUnlockAnd: no stage '1_9'"},
        {"unlock id without difficulty", good + R"(, "stagesToUnlockOr": ["1_1"])",
         "stages.json: stage 1_1: stagesToUnlockOr: '1_1' is not a stage id with _EASY, _MEDIUM or _HARD"},
        {"no position", R"("stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": 20,
           "enemyCardIds": [1, 2, 3, 4, 5, 6], "stageSprite": "card_1")",
         "stages.json: stage 1_1: mapPosition: must be an object with x and y"},
    };
    for (const Case& c : cases) {
        const std::string text = R"({"stageGroups": [{"number": 1, "stageGroupJson": "SG_1", "background": "b",
            "mapX": 0, "mapWidth": 10, "stages": [{)" + c.stage + "}]}]}";
        const StageData data = StageData::Parse(text);
        // Looks for the expected message among possibly several, since a broken stage may lead to
        // further errors.
        EXPECT_TRUE(HasError(data, c.error)) << c.name << ":\n" << Errors(data);
    }
}

TEST(StageData, BrokenFileShapes) {
    // From the outside in: text that is not JSON, then a missing stageGroups list, then a group
    // whose number does not fit its place. The group at index 0 must carry number 1, so 2 is
    // refused.
    EXPECT_TRUE(HasError(StageData::Parse("{"), "stages.json: not a JSON object"));
    EXPECT_TRUE(HasError(StageData::Parse(R"({"groups": []})"), "stages.json: stageGroups: must be a list"));
    EXPECT_TRUE(HasError(StageData::Parse(R"({"stageGroups": [{"number": 2, "stageGroupJson": "SG_2",
        "background": "b", "mapX": 0, "mapWidth": 1, "stages": []}]})"),
                         "stages.json: stageGroups[0]: number: must be 1 (groups in map order)"));
    // Both stages are valid by themselves and identical, so the repeated id is the one thing to
    // object to.
    const std::string twice = R"({"stageGroups": [{"number": 1, "stageGroupJson": "SG_1", "background": "b",
        "mapX": 0, "mapWidth": 1, "stages": [
        {"stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": 1, "enemyCardIds": [1,2,3,4,5,6],
         "stageSprite": "s", "mapPosition": {"x": 0, "y": 0}},
        {"stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": 1, "enemyCardIds": [1,2,3,4,5,6],
         "stageSprite": "s", "mapPosition": {"x": 0, "y": 0}}]}]})";
    EXPECT_TRUE(HasError(StageData::Parse(twice), "stages.json: stage 1_1: stageId: used twice"));
}

TEST(StageData, DesignRulesCatchSmallMapsUnreachableStagesAndOddCustomHands) {
    StageData data = StageData::Parse(ReadFile(Fixture("content/stages.json")));
    ASSERT_TRUE(data.Ok()) << Errors(data);
    // CheckDesign appends to the same error list that Parse filled. Asserting Ok before it proves
    // that the messages below come from the design rules: the fixture is readable, yet much
    // smaller than a finished map.
    data.CheckDesign();
    EXPECT_TRUE(HasError(data, "stages.json: stageGroups: needs 9 stage groups, has 2"));
    EXPECT_TRUE(HasError(data, "stages.json: stage group SG_1: stages: needs 5 to 7, has 3"));
    // Parse accepts five custom cards, and only the design check counts them.
    EXPECT_TRUE(HasError(data, "stages.json: stage 1_2: customEnemyCards: needs 6 card ids or none, has 5"));
    EXPECT_FALSE(HasError(data, "can never be unlocked"));

    // A circle of stages that only unlock each other is never reached.
    const std::string circle = R"({"stageGroups": [{"number": 1, "stageGroupJson": "SG_1", "background": "b",
        "mapX": 0, "mapWidth": 1, "stages": [
        {"stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": 1, "enemyCardIds": [1,2,3,4,5,6],
         "stageSprite": "s", "mapPosition": {"x": 0, "y": 0}},
        {"stageId": "1_2", "stageNameJson": "S_1_2", "stageMoney": 1, "enemyCardIds": [1,2,3,4,5,6],
         "stagesToUnlockAnd": ["1_3_EASY"], "stageSprite": "s", "mapPosition": {"x": 0, "y": 0}},
        {"stageId": "1_3", "stageNameJson": "S_1_3", "stageMoney": 1, "enemyCardIds": [1,2,3,4,5,6],
         "stagesToUnlockOr": ["1_2_EASY"], "stageSprite": "s", "mapPosition": {"x": 0, "y": 0}}]}]})";
    StageData circular = StageData::Parse(circle);
    // Parse has no quarrel with the circle because both named stages exist. It also shows that 1_2
    // may name 1_3, which comes later in the file.
    ASSERT_TRUE(circular.Ok()) << Errors(circular);
    // Stage 1_1 has no unlock lists and is open from the start. Stage 1_2 waits for a win on 1_3,
    // and 1_3 for a win on 1_2, so neither can be won first and both are reported. An or-list
    // offers no way out when its one entry lies in the circle.
    circular.CheckDesign();
    EXPECT_TRUE(HasError(circular, "stages.json: stage 1_2: stagesToUnlock: can never be unlocked"));
    EXPECT_TRUE(HasError(circular, "stages.json: stage 1_3: stagesToUnlock: can never be unlocked"));
    // The text stops before the rest of the field name, so it would also match a message about
    // stagesToUnlockAnd or stagesToUnlockOr.
    EXPECT_FALSE(HasError(circular, "stage 1_1: stagesToUnlock"));
}

TEST(StageData, CardCheckWantsCardsOfTheStagesOwnGroup) {
    auto catalogue = CardCatalogue::FromJson(ReadFile(Content("cards.json")));
    // The result converts to true only when a catalogue was read; asserting it here keeps the
    // dereference below from touching an empty one.
    ASSERT_TRUE(catalogue) << catalogue.error;
    StageData data = StageData::Parse(ReadFile(Fixture("content/stages.json")));
    data.CheckCards(*catalogue.catalogue);
    // Stage 1_3 lists 3..8 (farm cards); 2_1 lists 9..14, which are farm cards too, not beasts.
    EXPECT_FALSE(HasError(data, "stage 1_3: enemyCardIds"));
    // The index in brackets counts from 0 within the stage's list, so [0] is its first number, 9.
    // The card exists; it is refused for belonging to another group.
    EXPECT_TRUE(HasError(data, "stages.json: stage 2_1: enemyCardIds[0]: card 9 is not a card of SG_2"));
    // Stage 1_2's five custom ids pass here because this check looks each id up and leaves their
    // number to CheckDesign.
    EXPECT_FALSE(HasError(data, "customEnemyCards"));

    // One stage mixes good and bad ids to show that checking goes on after the first bad one:
    // custom places 1, 2, 3 and 5 are reported, 0 and 4 are not. The wall is refused as a custom
    // card, and a number that is no number, as in "x_1", becomes an error message instead of an
    // exception.
    StageData broken = StageData::Parse(R"({"stageGroups": [{"number": 1, "stageGroupJson": "SG_1",
        "background": "b", "mapX": 0, "mapWidth": 1, "stages": [
        {"stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": 1, "enemyCardIds": [1,2,3,4,5,120],
         "customEnemyCards": ["1_1", "2_5C", "0_Wall", "x_1", "1_2A", "300_1"],
         "stageSprite": "s", "mapPosition": {"x": 0, "y": 0}}]}]})");
    broken.CheckCards(*catalogue.catalogue);
    EXPECT_TRUE(HasError(broken, "stages.json: stage 1_1: enemyCardIds[5]: no card number 120"));
    EXPECT_TRUE(HasError(broken, "stages.json: stage 1_1: customEnemyCards[1]: no card '2_5C'"));
    EXPECT_TRUE(HasError(broken, "customEnemyCards[2]: no card '0_Wall'"));
    EXPECT_TRUE(HasError(broken, "customEnemyCards[3]: no card 'x_1'"));
    EXPECT_TRUE(HasError(broken, "customEnemyCards[5]: no card '300_1'"));
    EXPECT_FALSE(HasError(broken, "customEnemyCards[0]"));
    EXPECT_FALSE(HasError(broken, "customEnemyCards[4]"));
}

}  // namespace
}  // namespace arvolt
