// arvolt-tool card, resolve, ai and arena, run as the separate program they are, on the rules tests' card set.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// Feeds requests to the tool and checks the JSON it answers with, one value per output line.
// RunRulesTool puts the requests in a file, redirects it into the tool and returns the exit code
// with the parsed lines. The tests compare parsed values, so the order of keys in the output does
// not matter. A bad request is expected to give an error line in its place and exit code 1, while
// the requests around it are still answered.
struct RulesToolRun {
    int exitCode;
    std::vector<nlohmann::json> lines;
};

std::string RulesTool() {
    return arvolt::test::BinDir().string() + "/arvolt-tool";
}
std::string RulesCards() {
    return arvolt::test::FixturesDir().string() + "/rules/cards.json";
}

// Runs the tool with `input` on standard input and parses every output line as JSON.
RulesToolRun RunRulesTool(const std::string& arguments, const std::string& input = "") {
    // Needed before the write below: an ofstream creates a file but not its folder.
    std::filesystem::create_directories(arvolt::test::ArtefactsDir());
    // One input file per test: CTest runs the tests of this file in parallel processes.
    const std::string inputFile = arvolt::test::ArtefactsDir().string() + "/rules-tool-input-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl";
    // The temporary stream is closed at the end of this statement, so the whole input is written
    // before the tool starts. A second call in the same test overwrites the file; by then pclose
    // has waited for the first run.
    std::ofstream(inputFile, std::ios::binary) << input;
    FILE* pipe = ::popen((RulesTool() + " " + arguments + " < " + inputFile + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = ::pclose(pipe);
    RulesToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
    std::istringstream lines(out);
    // parse throws on a line that is not JSON, an empty one included, and that fails the running
    // test.
    for (std::string line; std::getline(lines, line);) run.lines.push_back(nlohmann::json::parse(line));
    return run;
}

class RulesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(RulesTool())) GTEST_SKIP() << "arvolt-tool is not built in " << arvolt::test::BinDir();
    }
};

TEST_F(RulesCommandsTest, CardPrintsEveryIdAndAnErrorForUnknownOnes) {
    // One unknown id among three is enough for exit code 1, yet the two known cards are still
    // printed, in the order asked.
    const auto run = RunRulesTool("card 1_2B 0_Wall 9_1 --cards " + RulesCards());
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 3u);
    const auto& card = run.lines[0];
    EXPECT_EQ(card["id"], "1_2B");
    EXPECT_EQ(card["lvl"], 2);
    EXPECT_EQ(card["attackType"], "X");  // block 5 of fixture card 1: type P/M/X by 5 % 3
    EXPECT_EQ(card["attackPower"], 5);
    EXPECT_EQ(card["phyDef"], 3);
    EXPECT_EQ(card["magDef"], 2);
    EXPECT_EQ(card["directions"], nlohmann::json::array({0, 2}));
    // 2 arrows 6 + type X 6 + S(5) 7 + S(3) 3 + S(2) 2 = 24.
    EXPECT_EQ(card["rarity"], 24);
    EXPECT_EQ(card["frameColor"], 1);
    EXPECT_EQ(card["sellMoney"], 120);
    // 24 is the rarity checked above, so the cost is 600.
    EXPECT_EQ(card["upgradeCost"], 24 * 25);
    EXPECT_EQ(card["upgrades"], nlohmann::json::array({"1_3B1", "1_3B2"}));
    EXPECT_EQ(card["rarityClass"], 1);
    EXPECT_EQ(run.lines[1]["isWall"], true);
    EXPECT_EQ(run.lines[1]["upgrades"], nlohmann::json::array());
    // The message names the number before the underscore, 9, not the whole id 9_1.
    EXPECT_EQ(run.lines[2]["error"], "This card is not in All cards: 9");
}

TEST_F(RulesCommandsTest, ResolveAnswersEveryLineAndBadLinesWithAnError) {
    nlohmann::json board = nlohmann::json::array();
    for (int i = 0; i < 16; ++i) board.push_back(nullptr);
    // The placed card on 5 points E at 6, which points back and is weaker; taken, 6 attacks E at 7 (fixture
    // card 2: attack 3, phyDef 2, arrows E and W), which points back and is weaker too.
    board[6] = {{"card", {{"attackType", 0}, {"attackPower", 3}, {"phyDef", 1}, {"magDef", 9}, {"directions", {6, 2}}}},
                {"owner", 1}};
    // A card can be given by its id, as here, or spelled out, as on field 6. In the second battle
    // attack 3 from field 6 meets phyDef 2 here.
    board[7] = {{"card", "2_1"}, {"owner", 1}};
    nlohmann::json request = {
        {"board", board},
        {"field", 5},
        {"card", {{"attackType", 0}, {"attackPower", 5}, {"phyDef", 0}, {"magDef", 0}, {"directions", {2}}}},
        {"owner", 2},
        {"simulate", false}};
    // Only the flag differs from the first request, so the answer must show the same steps and
    // owners.
    nlohmann::json simulated = request;
    simulated["simulate"] = true;
    nlohmann::json occupied = request;
    occupied["field"] = 6;
    const auto run = RunRulesTool("resolve --cards " + RulesCards(),
                                  request.dump() + "\nnot json\n" + occupied.dump() + "\n" + simulated.dump() + "\n");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 4u);
    // Counts fields 6 and 7; the placed card on 5 is not a capture.
    EXPECT_EQ(run.lines[0]["captured"], 2);
    EXPECT_EQ(run.lines[0]["steps"],
              nlohmann::json::parse(R"([{"attacker":5,"direction":2,"defender":6,"kind":"battle-won"},)"
                                    R"({"attacker":6,"direction":2,"defender":7,"kind":"battle-won"}])"));
    // 0 marks an empty field. Field 5 holds the placed card, and 6 and 7 went from owner 1 to
    // owner 2.
    EXPECT_EQ(run.lines[0]["owners"], nlohmann::json::parse("[0,0,0,0,0,2,2,2,0,0,0,0,0,0,0,0]"));
    EXPECT_TRUE(run.lines[1].contains("error"));
    EXPECT_EQ(run.lines[2]["error"], "line 3: field: already occupied");
    EXPECT_EQ(run.lines[3]["owners"], run.lines[0]["owners"]);
    EXPECT_EQ(run.lines[3]["steps"], run.lines[0]["steps"]);
}

TEST_F(RulesCommandsTest, AiChoosesAsTheOpponentWould) {
    nlohmann::json board = nlohmann::json::array();
    for (int i = 0; i < 16; ++i) board.push_back(nullptr);
    // Walls fill the last four fields: 12 and 13 belong to owner 1, 14 and 15 to owner 2.
    for (int field = 12; field < 16; ++field) board[field] = {{"card", "0_Wall"}, {"owner", field < 14 ? 1 : 2}};
    board[6] = {{"card", "4_1"}, {"owner", 1}};  // no arrows at all: taken without battle
    board[9] = {{"card", "4_1"}, {"owner", 1}};
    // The JSON library makes an object of a braced list whose elements are all pairs starting with
    // a string, and an array of any other, so the directions stay an array.
    const nlohmann::json east = {
        {"attackType", 0}, {"attackPower", 5}, {"phyDef", 0}, {"magDef", 0}, {"directions", {2}}};
    // Fields lie in rows of four: direction 2 leads from 5 to 6, direction 4 from 5 to 9. Field 5
    // is the only one from which this card points at both arrowless cards; the card with the east
    // arrow alone reaches one at most.
    const nlohmann::json eastSouth = {
        {"attackType", 0}, {"attackPower", 5}, {"phyDef", 0}, {"magDef", 0}, {"directions", {4, 2}}};
    // Nulls hold the place of empty hand slots, so the two cards sit in slots 2 and 3, counted
    // from 0.
    nlohmann::json hard = {
        {"board", board},       {"hand", {nullptr, nullptr, east, eastSouth, nullptr, nullptr, nullptr, nullptr}},
        {"difficulty", "HARD"}, {"currentTurn", 4},
        {"tutorialTurn", 0},    {"seed", 1}};
    // The copy keeps the board, currentTurn and seed; the difficulty, hand and tutorialTurn are
    // replaced.
    nlohmann::json tutorial = hard;
    tutorial["difficulty"] = "TUTORIAL";
    tutorial["hand"] = {"0_Wall", "0_Wall", "1_1", "2_1", "3_1", "1_1", "2_1", "3_1"};
    tutorial["tutorialTurn"] = 2;
    nlohmann::json bad = hard;
    bad["difficulty"] = "IMPOSSIBLE";
    const auto run =
        RunRulesTool("ai --cards " + RulesCards(), hard.dump() + "\n" + bad.dump() + "\n" + tutorial.dump() + "\n");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0], nlohmann::json::parse(R"({"slot":3,"field":5})"));
    EXPECT_EQ(run.lines[1]["error"], "line 2: difficulty: must be EASY, MEDIUM, HARD or TUTORIAL");
    // Slot 2 of the replaced hand is 1_1, and field 11 is empty on this board.
    EXPECT_EQ(run.lines[2], nlohmann::json::parse(R"({"slot":2,"field":11})"));
}

TEST_F(RulesCommandsTest, ArenaPlaysWholeMatchesReproducibly) {
    const std::string decks = arvolt::test::ArtefactsDir().string() + "/rules-arena-decks.json";
    std::filesystem::create_directories(arvolt::test::ArtefactsDir());
    // Needs the folder made just above, since RunRulesTool creates it only later. Both decks list
    // eight cards, two of them walls.
    std::ofstream(decks) << R"({"decks":[["0_Wall","0_Wall","1_1","2_1","3_1","1_2A","2_4B","3_3B2"],)"
                            R"(["0_Wall","0_Wall","5_1","1_3A1","3_4A","1_4B","2_1","3_1"]]})";
    const std::string arguments =
        "arena --player EASY --enemy HARD --games 300 --seed 9 --decks " + decks + " --cards " + RulesCards();
    // Both runs get the same seed and decks, so their results must agree. The fixed seed also
    // keeps the comparison of wins and losses below from changing from run to run.
    const auto first = RunRulesTool(arguments);
    const auto second = RunRulesTool(arguments);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.lines.size(), 1u);
    const auto& result = first.lines[0];
    EXPECT_EQ(result["games"], 300);
    // A game ends as a win, a draw or a loss, so the three counts add up to the 300 games asked
    // for.
    EXPECT_EQ(result["wins"].get<int>() + result["draws"].get<int>() + result["losses"].get<int>(), 300);
    EXPECT_GT(result["losses"].get<int>(), result["wins"].get<int>());  // hard beats easy
    EXPECT_EQ(second.lines[0]["wins"], result["wins"]);
    EXPECT_EQ(second.lines[0]["losses"], result["losses"]);
    // TUTORIAL is a difficulty that the ai command accepts, but here exit code 1 is expected.
    EXPECT_EQ(RunRulesTool("arena --player HARD --enemy TUTORIAL --games 3 --cards " + RulesCards()).exitCode, 1);
    EXPECT_EQ(RunRulesTool("arena --player HARD --enemy HARD --games x --cards " + RulesCards()).exitCode, 1);
}

}  // namespace
}  // namespace arvolt
