// The game's command line and what its match flags do to the loaded modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "app/DevelopmentStart.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

// The vector is taken by value so each test can hand over a braced list of arguments. The result
// follows DevelopmentStart::Parse: nullopt means the arguments were accepted, a string is the
// problem to show. The views point at string literals, which outlive the call.
std::optional<std::string> Parse(std::vector<std::string_view> arguments, DevelopmentStart::Options& options) {
    return DevelopmentStart::Parse(arguments, options);
}

TEST(AppStartCommandLine, ReadsEveryOption) {
    DevelopmentStart::Options options;
    ASSERT_EQ(Parse({"--scene", "FightScene", "--frames", "120", "--screenshot", "/tmp/a.png", "--width", "1280",
                     "--height", "720", "--seed", "0", "--difficulty", "HARD", "--stage", "3_4"},
                    options),
              std::nullopt);
    EXPECT_EQ(options.scene, "FightScene");
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, "/tmp/a.png");
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    // Zero is a valid seed, while --frames 0 is refused in the problem table below.
    EXPECT_EQ(options.seed, 0ULL);
    EXPECT_EQ(options.difficulty, Stage::Difficulty::HARD);
    EXPECT_EQ(options.stage, "3_4");
    EXPECT_TRUE(options.puzzle.empty());
    EXPECT_FALSE(options.help);

    // A fresh Options for each command line, so the checks on fields that were not given see the
    // defaults and not leftovers of the parse before.
    DevelopmentStart::Options puzzle;
    ASSERT_EQ(Parse({"--puzzle", "P_7", "--difficulty", "tutorial"}, puzzle), std::nullopt);
    EXPECT_EQ(puzzle.puzzle, "P_7");
    EXPECT_EQ(puzzle.difficulty, Stage::Difficulty::TUTORIAL);
    EXPECT_FALSE(puzzle.frames.has_value());
    EXPECT_FALSE(puzzle.devStart);

    DevelopmentStart::Options page;
    ASSERT_EQ(Parse({"--dev-start"}, page), std::nullopt);
    EXPECT_TRUE(page.devStart);
    EXPECT_TRUE(page.scene.empty());
}

TEST(AppStartCommandLine, HelpWinsOverMissingPairs) {
    // --frames without --screenshot is a problem on its own, as the table in the next test shows.
    // Asking for help lifts that check, so a half-finished command line still parses with help
    // set.
    for (std::string_view help : {"--help", "-h"}) {
        DevelopmentStart::Options options;
        EXPECT_EQ(Parse({"--frames", "3", help}, options), std::nullopt);
        EXPECT_TRUE(options.help);
    }
    const std::string text = DevelopmentStart::Help();
    // An option added to the parser belongs in this list too, or its absence from the help text
    // goes unnoticed.
    for (const char* option : {"--scene", "--frames", "--screenshot", "--width", "--height", "--seed", "--difficulty",
                               "--stage", "--puzzle", "--dev-start", "--help"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
}

TEST(AppStartCommandLine, ProblemsAreNamed) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* problem;
    };
    // The last four rows fail on a combination of options, the rows before them on a single option
    // or its value. The --frames 0 row also passes --screenshot, so the bad number is the only
    // thing wrong and the pair rule cannot answer first.
    const Case cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"--scene"}, "missing value after --scene"},
        {{"--frames", "0", "--screenshot", "a.png"}, "--frames needs a positive whole number"},
        {{"--width", "12px"}, "--width needs a positive whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--difficulty", "NIGHTMARE"}, "--difficulty needs EASY, MEDIUM, HARD or TUTORIAL"},
        {{"--stage", ""}, "--stage needs an id"},
        {{"--frames", "3"}, "--frames needs --screenshot FILE.png"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--stage", "1_1", "--puzzle", "P_1"}, "a match has either --stage or --puzzle, not both"},
        {{"--dev-start", "--scene", "Gallery"}, "--dev-start opens its own page, without --scene"},
    };
    for (const Case& c : cases) {
        DevelopmentStart::Options options;
        // Comparing the optional with a string also fails for nullopt, so a command line accepted
        // by mistake is caught; the text after << tells the rows apart.
        EXPECT_EQ(Parse(c.arguments, options), std::string(c.problem)) << c.problem;
    }
}

class AppStartModules : public ModuleFixture {
protected:
    void LoadModules() {
        // Stored before LoadAll, because the loader would otherwise wait for the answer to the ads
        // question.
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        ASSERT_GT(LoadAll(), 0);
    }
};

TEST_F(AppStartModules, TheMatchFlagsReachTheModulesWithoutBeingStored) {
    LoadModules();
    const std::vector<Puzzle> puzzles = puzzleManager->GetAllPuzzles();
    ASSERT_FALSE(puzzles.empty());
    const Stage* firstStage = stageCardManager->stageData.AllStages().front();

    // The fallback "-" stands for nothing stored, so the comparison after ApplyToModules also
    // catches a preference written for the first time.
    const std::string storedDifficulty = Prefs::GetString(StageDifficultyManager::PREF_LAST_CLICKED_DIFFICULTY, "-");
    DevelopmentStart::Options story;
    story.difficulty = Stage::Difficulty::HARD;
    story.stage = firstStage->stageId;
    EXPECT_EQ(DevelopmentStart::ApplyToModules(story), std::nullopt);
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::HARD);
    EXPECT_EQ(Prefs::GetString(StageDifficultyManager::PREF_LAST_CLICKED_DIFFICULTY, "-"), storedDifficulty);
    ASSERT_NE(stageCardManager->GetStage(), nullptr);
    EXPECT_EQ(stageCardManager->GetStage()->stageId, firstStage->stageId);

    DevelopmentStart::Options puzzle;
    puzzle.puzzle = puzzles.back().id;
    EXPECT_EQ(DevelopmentStart::ApplyToModules(puzzle), std::nullopt);
    ASSERT_TRUE(puzzleManager->activePuzzle.has_value());
    EXPECT_EQ(puzzleManager->activePuzzle->id, puzzles.back().id);

    // A step other than 0, so the 0 checked at the end can only come from ApplyToModules resetting
    // it.
    tutorialManager->tutorialStep = 5;
    DevelopmentStart::Options tutorial;
    tutorial.difficulty = Stage::Difficulty::TUTORIAL;
    EXPECT_EQ(DevelopmentStart::ApplyToModules(tutorial), std::nullopt);
    EXPECT_EQ(stageDifficultyManager->difficulty, Stage::Difficulty::TUTORIAL);
    EXPECT_EQ(tutorialManager->tutorialStep, 0);
}

TEST_F(AppStartModules, AStartWithoutAProfileMakesTheFirstOneAndKeepsAnExistingOne) {
    LoadModules();
    ASSERT_EQ(playerManager->playerStats, nullptr);
    LogCapture log;
    EXPECT_EQ(DevelopmentStart::ApplyToModules({}), std::nullopt);
    ASSERT_NE(playerManager->playerStats, nullptr);
    EXPECT_EQ(log.Count("Development start: new player profile created"), 1);
    EXPECT_NE(playerManager->LoadPlayerStatsLocal(), nullptr);  // saved, so the next start finds it

    // A recognisable amount: a profile made anew by the second call would lose it. The log count
    // covers both calls, so it must stay at 1.
    playerManager->playerStats->money = 4321;
    EXPECT_EQ(DevelopmentStart::ApplyToModules({}), std::nullopt);
    EXPECT_EQ(playerManager->playerStats->money, 4321);
    EXPECT_EQ(log.Count("Development start: new player profile created"), 1);
}

TEST_F(AppStartModules, AnUnknownStageOrPuzzleIsAProblem) {
    LoadModules();
    DevelopmentStart::Options stage;
    stage.stage = "99_99";
    EXPECT_EQ(DevelopmentStart::ApplyToModules(stage), std::string("unknown stage \"99_99\""));
    EXPECT_EQ(stageCardManager->GetStage(), nullptr);

    DevelopmentStart::Options puzzle;
    puzzle.puzzle = "no-such-puzzle";
    EXPECT_EQ(DevelopmentStart::ApplyToModules(puzzle), std::string("unknown puzzle \"no-such-puzzle\""));
    EXPECT_FALSE(puzzleManager->activePuzzle.has_value());
}

TEST_F(AppStartModules, FlagsBeforeTheModulesAreLoadedAreAProblem) {
    // Without LoadModules there is no difficulty module to receive the flag, and the answer is a
    // problem text instead of a crash.
    DevelopmentStart::Options options;
    options.difficulty = Stage::Difficulty::EASY;
    EXPECT_EQ(DevelopmentStart::ApplyToModules(options), std::string("the story difficulty module is not loaded"));
}

}  // namespace
}  // namespace arvolt
