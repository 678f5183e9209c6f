// arvolt-tool puzzles, run as the separate program it is, on the puzzle tests' card set and puzzles.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "support/TestPaths.h"

namespace arvolt {
namespace {

struct PuzzlesToolRun {
    int exitCode;
    std::string out;
};

std::string PuzzlesTool() { return arvolt::test::BinDir().string() + "/arvolt-tool"; }
std::string Fixture(const char* name) { return arvolt::test::FixturesDir().string() + "/" + name; }

// Runs the tool through the shell and collects its standard output; error output is discarded so
// that it cannot mix with the JSON. The arguments are passed unquoted, so paths in them must not
// contain spaces or shell characters.
PuzzlesToolRun RunPuzzlesTool(const std::string& arguments) {
    FILE* pipe = ::popen((PuzzlesTool() + " puzzles " + arguments + " 2>/dev/null").c_str(), "r");
    std::string out;
    // The output is read to its end before pclose, because closing the pipe early could stop the
    // tool with SIGPIPE and change its exit status.
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = ::pclose(pipe);
    // An end other than a normal exit becomes -1, which matches neither the 0 nor the 1 that the
    // tests expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Expects one complete JSON value per line. Anything else, an empty line included, makes parse
// throw and the test fail.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class PuzzlesCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip also leaves SetUp and keeps the test body from running, so a build without the
        // tool is not reported as a failure.
        if (!std::filesystem::exists(PuzzlesTool())) GTEST_SKIP() << "arvolt-tool is not built in " << arvolt::test::BinDir();
        // The name is the same for all tests of one process, so TearDown has to empty it: the
        // generate test counts the result files it finds.
        folder = std::filesystem::temp_directory_path() / ("arvolt-puzzles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path folder;
};

TEST_F(PuzzlesCommandTest, CheckPlaysEveryPuzzleAgainstTheHardOpponent) {
    // No share of wins lies below 0, so exit code 0 does not depend on how well the games go.
    const auto run = RunPuzzlesTool("check --games 20 --seed 3 --min-share 0 --cards " + Fixture("shop/cards.json") +
                                    " --puzzles " + Fixture("puzzles/puzzles.json"));
    EXPECT_EQ(run.exitCode, 0);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["id"], "PE_1");
    for (const auto& line : lines) {
        EXPECT_EQ(line["games"], 20);
        // A game counts as exactly one of the three outcomes, so they add up to the number of
        // games.
        EXPECT_EQ(line["wins"].get<int>() + line["draws"].get<int>() + line["losses"].get<int>(), 20);
    }
    // Winning all 20 games gives a share of 1.0, still below 1.01, so the check has to fail
    // whatever the seed.
    const auto strict = RunPuzzlesTool("check --games 20 --seed 3 --min-share 1.01 --cards " +
                                       Fixture("shop/cards.json") + " --puzzles " + Fixture("puzzles/puzzles.json"));
    EXPECT_EQ(strict.exitCode, 1) << "no puzzle is won in more than every game";
}

TEST_F(PuzzlesCommandTest, GenerateWritesOneResultFileOfAHundredCandidatesAndSelectChoosesFromIt) {
    const auto generated =
        RunPuzzlesTool("generate --seed 2 --cards " + Fixture("shop/cards.json") + " --out " + folder.string());
    // Fatal, because the steps below need the result file that this run writes.
    ASSERT_EQ(generated.exitCode, 0);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "PuzzleResults")) files.push_back(entry);
    ASSERT_EQ(files.size(), 1u);
    // At most two puzzles are asked for per difficulty, and the share of 0 keeps weak candidates
    // from being refused.
    const auto selected = RunPuzzlesTool("select --games 10 --seed 1 --per-difficulty 2 --min-share 0 --cards " +
                                         Fixture("shop/cards.json") + " --results " + files[0].string());
    ASSERT_EQ(selected.exitCode, 0);
    const auto chosen = nlohmann::json::parse(selected.out);
    ASSERT_TRUE(chosen["puzzles"].is_array());
    EXPECT_GE(chosen["puzzles"].size(), 1u);
    std::set<bool> firstMovers;
    std::set<std::string> hands;
    for (const auto& puzzle : chosen["puzzles"]) {
        const std::string id = puzzle["id"];
        const std::string difficulty = puzzle["difficulty"];
        // The id carries the first letter of the difficulty: one beginning with E needs an id
        // beginning with PE_.
        EXPECT_EQ(id.substr(0, 3), std::string("P") + difficulty[0] + "_") << id;
        EXPECT_EQ(puzzle["check"]["games"], 10);
        firstMovers.insert(puzzle["playerTurn"].get<bool>());
        // Both hands together identify a candidate. insert reports false when the same pair was
        // seen before, even if the two entries differ in who moves first.
        EXPECT_TRUE(hands.insert(puzzle["enemyCardIds"].dump() + puzzle["playerCardIds"].dump()).second)
            << id << ": a candidate is taken once, with one first mover";
    }
    // Every reading qualifies at --min-share 0, so each band takes both first movers in turn.
    EXPECT_EQ(firstMovers, (std::set<bool>{false, true}));
}

TEST_F(PuzzlesCommandTest, UnknownSubcommandsAndBrokenFilesFail) {
    // The card file is a good one, so the failure comes from the subcommand alone.
    EXPECT_EQ(RunPuzzlesTool("explode --cards " + Fixture("shop/cards.json")).exitCode, 1);
    EXPECT_EQ(RunPuzzlesTool("check --cards " + Fixture("puzzles/README.md")).exitCode, 1);
    // The cards load here, and the quest file given in place of puzzles is what has to be refused.
    EXPECT_EQ(RunPuzzlesTool("check --cards " + Fixture("shop/cards.json") + " --puzzles " +
                             Fixture("quests/quests.json"))
                  .exitCode,
              1);
}

}  // namespace
}  // namespace arvolt
