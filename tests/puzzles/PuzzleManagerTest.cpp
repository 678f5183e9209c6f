/*
 * Tests how puzzles are loaded, ordered and paid for, and how the generator creates random
 * candidates and plays them until they are won or given up. The fixture loads the cards from
 * fixture content; tests of the game side add a profile and the puzzle file, while the generator
 * tests work from the card catalogue. A generator match runs in two steps: BookGeneratorMatch adds
 * the score to the current candidate's result, then GeneratePuzzle repeats the candidate or moves
 * to a new one. Tests whose outcome depends on the picks seed Random first.
 */
#include "puzzles/PuzzleManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "base/Log.h"
#include "base/Random.h"
#include "base/TextFile.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

class PuzzleManagerTest : public ModuleFixture {
protected:
    void SetUp() override {
        UseFixtureContent();
        cardInstanceManager->cardDataPath = FixturePath("shop/cards.json");
        puzzleManager->dataFile = FixturePath("puzzles/puzzles.json");
        // Result files land in the test's own data folder, not among the fixtures.
        puzzleManager->resultsParent = dataFolder;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // rely on loaded cards.
        ASSERT_TRUE(LoadModule(*cardInstanceManager));
    }
    // Gives playerManager a new profile, which SaveWonPuzzle books into, before the puzzles are
    // loaded. The generator tests do without it.
    void LoadWithProfile() {
        ASSERT_TRUE(LoadModule(*questManager));
        ASSERT_TRUE(LoadModule(*playerManager));
        playerManager->SaveNewPlayerStats();
        ASSERT_TRUE(LoadModule(*puzzleManager));
    }
    static std::vector<std::string> Ids(const std::vector<Puzzle>& puzzles) {
        std::vector<std::string> ids;
        for (const Puzzle& puzzle : puzzles) ids.push_back(puzzle.id);
        return ids;
    }
    // Plays the generator's current candidate as the match scene does and asks for the next one.
    void PlayGeneratorMatch(int enemyScore, int playerScore) {
        // Booking has to come first: GeneratePuzzle decides from the booked result whether the
        // candidate is played again.
        puzzleManager->BookGeneratorMatch(enemyScore, playerScore);
        puzzleManager->GeneratePuzzle();
    }
};

TEST_F(PuzzleManagerTest, LoadsThePagesInContentOrder) {
    LoadWithProfile();
    EXPECT_EQ(Ids(puzzleManager->easyPuzzles), (std::vector<std::string>{"PE_1", "PE_2", "PE_3"}));
    EXPECT_EQ(Ids(puzzleManager->mediumPuzzles), std::vector<std::string>{"PM_1"});
    EXPECT_EQ(Ids(puzzleManager->GetPuzzlesOfPage(PuzzleManager::PuzzlePage::HARD)), std::vector<std::string>{"PH_1"});
    // The pages are joined from easy to hard, each keeping its content order.
    EXPECT_EQ(Ids(puzzleManager->GetAllPuzzles()), (std::vector<std::string>{"PE_1", "PE_2", "PE_3", "PM_1", "PH_1"}));
    EXPECT_EQ(puzzleManager->currentPage, PuzzleManager::PuzzlePage::EASY);
    EXPECT_FALSE(puzzleManager->activePuzzle);
    for (auto difficulty : {Puzzle::Difficulty::EASY, Puzzle::Difficulty::MEDIUM, Puzzle::Difficulty::HARD}) {
        EXPECT_EQ(PuzzleManager::GetMoneyByDifficulty(difficulty), 100);
    }
}

TEST_F(PuzzleManagerTest, SolvedPuzzlesMoveBehindTheUnsolvedInContentOrder) {
    LoadWithProfile();
    const auto& easy = puzzleManager->easyPuzzles;
    EXPECT_EQ(Ids(PuzzleManager::GetPuzzlesInCorrectOrder(easy, {})), (std::vector<std::string>{"PE_1", "PE_2", "PE_3"}));
    // The order in which puzzles were solved does not count: PE_3 was solved before PE_1, yet PE_1
    // comes first in the solved group.
    EXPECT_EQ(Ids(PuzzleManager::GetPuzzlesInCorrectOrder(easy, {"PE_3", "PE_1"})),
              (std::vector<std::string>{"PE_2", "PE_1", "PE_3"}));
    // PM_1 is not among the easy puzzles, so it is ignored and does not appear in the result.
    EXPECT_EQ(Ids(PuzzleManager::GetPuzzlesInCorrectOrder(easy, {"PE_2", "PM_1"})),
              (std::vector<std::string>{"PE_1", "PE_3", "PE_2"}));
}

TEST_F(PuzzleManagerTest, WinningAPuzzlePaysOnlyTheFirstTime) {
    LoadWithProfile();
    // The reference stays in use across both wins, so SaveWonPuzzle must change this profile in
    // place.
    PlayerStats& stats = *playerManager->playerStats;
    const Puzzle& puzzle = puzzleManager->mediumPuzzles[0];
    const int money = stats.money;
    EXPECT_EQ(playerManager->SaveWonPuzzle(puzzle), 100);
    EXPECT_EQ(stats.mediumPuzzles, std::vector<std::string>{"PM_1"});
    EXPECT_EQ(stats.money, money + 100);
    // A puzzle already solved gives -1 in place of a reward, and neither the money nor today's
    // earnings change.
    EXPECT_EQ(playerManager->SaveWonPuzzle(puzzle), -1);
    EXPECT_EQ(stats.money, money + 100);
    EXPECT_EQ(stats.moneyEarnedToday, 100);
    EXPECT_EQ(Ids(PuzzleManager::GetPuzzlesInCorrectOrder(puzzleManager->mediumPuzzles, stats.mediumPuzzles)),
              std::vector<std::string>{"PM_1"});
}

TEST_F(PuzzleManagerTest, BrokenPuzzleDataStopsTheStartWithTheFileEntryAndField) {
    puzzleManager->dataFile = FixturePath("puzzles/README.md");
    LogCapture log;
    EXPECT_FALSE(LoadModule(*puzzleManager, 3));
    EXPECT_EQ(puzzleManager->GetLoadState(), ISingleton::LoadState::FAILED);
    // The message says puzzles.json although README.md was read, so the name in it does not come
    // from dataFile.
    EXPECT_EQ(puzzleManager->GetLoadError(), "puzzles.json: not a JSON object");
    EXPECT_TRUE(log.Contains("puzzles.json: not a JSON object"));
}

TEST_F(PuzzleManagerTest, ANeverWonCandidateIsPlayedFiftyTimesTheLastTwentyFiveWithThePlayerStarting) {
    Random::InitState(5);
    puzzleManager->catalogue = cardInstanceManager.get();
    LogCapture log;
    puzzleManager->StartGenerator();
    EXPECT_EQ(puzzleManager->keyList, std::vector<std::string>{"allCards"});
    EXPECT_TRUE(log.Contains("GeneratePuzzle for allCards Step: 1/100"));
    // Kept so that the totals can still be read, and the change to another candidate seen, after
    // the generator has moved on.
    const auto first = puzzleManager->lastGeneratedPuzzleResult;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->usedSettings, "allCards");
    for (int match = 1; match <= 50; ++match) {
        ASSERT_EQ(puzzleManager->lastGeneratedPuzzleResult, first) << "match " << match;
        // Matches 1 to 25 start with the enemy, 26 to 50 with the player, on the same candidate.
        EXPECT_EQ(puzzleManager->activePuzzle->playerTurn, match > 25) << "match " << match;
        // The enemy's score comes first, so 9 to 7 is a lost match that adds 9 - 7 = 2 to the
        // score sum.
        PlayGeneratorMatch(9, 7);
    }
    // winAttempts counts the matches played, lost ones included; 50 losses by 2 give the sum of
    // 100.
    EXPECT_EQ(first->winAttempts, 50);
    EXPECT_EQ(first->scoreSum, 100);
    EXPECT_NE(puzzleManager->lastGeneratedPuzzleResult, first);
    // The counter numbers candidates, not matches: after 50 matches it has gone from 1 to 2.
    EXPECT_EQ(puzzleManager->counter, 2);
}

TEST_F(PuzzleManagerTest, InGeneratorModeTheModuleStartsWithTheFirstCandidate) {
    // Set before loading, because the module chooses between generator and normal start while it
    // loads.
    puzzleManager->puzzleGenerator = true;
    ASSERT_TRUE(LoadModule(*puzzleManager));
    EXPECT_EQ(puzzleManager->catalogue, cardInstanceManager.get());
    EXPECT_EQ(puzzleManager->counter, 1);
    ASSERT_TRUE(puzzleManager->activePuzzle);
    EXPECT_EQ(puzzleManager->allCards.at("allCards").size(), cardInstanceManager->allCards.size() - 1)
        << "every card but the wall";
    for (const auto& id : puzzleManager->activePuzzle->GetCards(false)) {
        EXPECT_TRUE(cardInstanceManager->GetInstanceOfCard(id)) << id;
    }
}

TEST_F(PuzzleManagerTest, ACandidateWonInItsFirstMatchIsFollowedByANewOne) {
    puzzleManager->catalogue = cardInstanceManager.get();
    puzzleManager->StartGenerator();
    const auto first = puzzleManager->lastGeneratedPuzzleResult;
    // The player leads 10 to 6, which ends this candidate after one match.
    PlayGeneratorMatch(6, 10);
    EXPECT_TRUE(first->won);
    EXPECT_EQ(first->winAttempts, 1);
    EXPECT_NE(puzzleManager->lastGeneratedPuzzleResult, first);
    // The new candidate's result is added as soon as it is created, so the list holds the won one
    // and one not yet played.
    EXPECT_EQ(puzzleManager->currentResults.size(), 2u);
}

TEST_F(PuzzleManagerTest, TheBatchIsWrittenHardestFirstAfterTheHundredthCandidateAndTheRunEnds) {
    Random::InitState(8);
    puzzleManager->catalogue = cardInstanceManager.get();
    puzzleManager->StartGenerator();
    // Candidate k is won in its first match, 9 cards against 7 - k % 7: its score sum is -(2 + k % 7).
    for (int candidate = 1; candidate <= 100; ++candidate) {
        ASSERT_FALSE(puzzleManager->generatorFinished) << "candidate " << candidate;
        // The enemy gets 1 to 7 points and so stays below 9. Candidate 6 ends 1 to 9 with sum -8,
        // candidate 7 ends 7 to 9 with sum -2, and one call finishes each candidate.
        PlayGeneratorMatch(7 - candidate % 7, 9);
    }
    EXPECT_TRUE(puzzleManager->generatorFinished);
    const auto folder = dataFolder / "PuzzleResults";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_TRUE(name.starts_with("pgr_allCards_") && name.ends_with(".json")) << name;
    // The last part of the name is the time, which has to be the fixture's START_TIME and not the
    // real clock.
    EXPECT_EQ(name, "pgr_allCards_" + std::to_string(START_TIME) + ".json");
    const auto text = TextFile::Read(files[0]);
    const auto results = nlohmann::json::parse(*text);
    ASSERT_EQ(results.size(), 100u);
    // A higher sum means the enemy did better, so the list falls from -2 towards -8. A hundred
    // candidates share seven sums, hence equal neighbours are allowed.
    for (size_t i = 1; i < results.size(); ++i) {
        EXPECT_GE(results[i - 1]["scoreSum"].get<int>(), results[i]["scoreSum"].get<int>());
    }
    // Checked on the raw text, since parsing would hide added whitespace and a changed key order.
    EXPECT_EQ(text->substr(0, 12), "[{\"puzzle\":{");
}

TEST_F(PuzzleManagerTest, AResultFileThatCannotBeWrittenIsLoggedAndTheRunGoesOn) {
    puzzleManager->catalogue = cardInstanceManager.get();
    puzzleManager->resultsParent = FixturePath("puzzles/puzzles.json");  // a file, not a folder
    LogCapture log;
    // Returning normally is part of the test: an exception from the failed write would fail it
    // here.
    puzzleManager->WritePuzzleResults("allCards");
    EXPECT_TRUE(log.Contains("WritePuzzleResults: "));
}

TEST_F(PuzzleManagerTest, RandomPuzzlesTakeSixCardsASideFromEveryLevelOfTheSet) {
    puzzleManager->catalogue = cardInstanceManager.get();
    // StartGenerator is not called, so the pool is filled by hand. It leaves out the first entry
    // of allCards, as the generator's own pool is one card short of the catalogue.
    puzzleManager->allCards["allCards"] = {cardInstanceManager->allCards.begin() + 1, cardInstanceManager->allCards.end()};
    puzzleManager->keyList = {"allCards"};
    // A fixed seed makes the picks repeatable, so the two expectations after the loop do not
    // depend on luck.
    Random::InitState(1);
    bool repeatedNumber = false;
    bool sameCardBothSides = false;
    for (int round = 0; round < 200; ++round) {
        const Puzzle puzzle = puzzleManager->CreateRandomPuzzle(false);
        EXPECT_EQ(puzzle.difficulty, Puzzle::Difficulty::EASY);
        EXPECT_FALSE(puzzle.playerTurn);
        EXPECT_EQ(puzzle.id, "");
        std::set<std::string> enemy(puzzle.enemyCardIds.begin(), puzzle.enemyCardIds.end());
        for (const auto& id : puzzle.enemyCardIds) EXPECT_TRUE(cardInstanceManager->GetInstanceOfCard(id)) << id;
        // The set drops duplicates, so fewer than 6 entries means that a card was picked twice for
        // the enemy. One such round in 200 is enough.
        repeatedNumber |= enemy.size() < 6;
        for (const auto& id : puzzle.playerCardIds) sameCardBothSides |= enemy.contains(id);
    }
    EXPECT_TRUE(repeatedNumber) << "without unique a side may hold a card twice";
    EXPECT_TRUE(sameCardBothSides) << "without unique both sides may hold the same card";
}

TEST_F(PuzzleManagerTest, UniquePicksOfTheFirstThreeRoundsNeverRepeatANumber) {
    puzzleManager->catalogue = cardInstanceManager.get();
    puzzleManager->allCards["allCards"] = {cardInstanceManager->allCards.begin() + 1, cardInstanceManager->allCards.end()};
    puzzleManager->keyList = {"allCards"};
    Random::InitState(2);
    for (int round = 0; round < 100; ++round) {
        const Puzzle puzzle = puzzleManager->CreateRandomPuzzle(true);
        std::set<std::string> numbers;
        // Just the first three picks of a side are covered: three rounds with two sides give 6
        // ids, and 6 different numbers mean no repeat within a side or between them.
        for (size_t i = 0; i < 3; ++i) {
            // The part before the underscore is compared, so two ids with the same number but
            // different endings count as a repeat.
            numbers.insert(puzzle.enemyCardIds[i].substr(0, puzzle.enemyCardIds[i].find('_')));
            numbers.insert(puzzle.playerCardIds[i].substr(0, puzzle.playerCardIds[i].find('_')));
        }
        EXPECT_EQ(numbers.size(), 6u) << puzzle.ToString();
    }
}

TEST_F(PuzzleManagerTest, LaterPicksAreCappedByTheAverageRarityExceptTheLast) {
    puzzleManager->catalogue = cardInstanceManager.get();
    puzzleManager->allCards["allCards"] = {cardInstanceManager->allCards.begin() + 1, cardInstanceManager->allCards.end()};
    puzzleManager->keyList = {"allCards"};
    int sum = 0;
    int count = 0;
    int maxRarity = 0;
    // Starts at 1 to measure the same cards as the pool above. A card weighs in once for each of
    // its basic names, since each name has its own rarity.
    for (size_t n = 1; n < cardInstanceManager->allCards.size(); ++n) {
        for (const auto& id : cardInstanceManager->allCards[n].GetCardBasicNames()) {
            const int rarity = cardInstanceManager->GetInstanceOfCard(id)->GetCardRarity();
            sum += rarity;
            count += 1;
            maxRarity = std::max(maxRarity, rarity);
        }
    }
    // Integer division drops the fraction: a sum of 17 over 5 names gives 3.
    const int average = sum / count;
    auto rarity = [&](const std::string& id) { return cardInstanceManager->GetInstanceOfCard(id)->GetCardRarity(); };
    Random::InitState(4);
    bool lastAboveAverage = false;
    for (int round = 0; round < 300; ++round) {
        const Puzzle puzzle = puzzleManager->CreateRandomPuzzle(false);
        // The fourth pick is held to half the average and the fifth to the whole. With an average
        // of 5, rarity 2 passes here and 3 does not, while the fifth card may go up to 5.
        EXPECT_LE(rarity(puzzle.enemyCardIds[3]), average / 2.0) << puzzle.ToString();
        EXPECT_LE(rarity(puzzle.enemyCardIds[4]), average / 1.0) << puzzle.ToString();
        // The sixth pick has no cap, so it needs to exceed the average just once in 300 rounds.
        lastAboveAverage |= rarity(puzzle.enemyCardIds[5]) > average;
    }
    // If all cards had the same rarity, none could lie above the average and the next expectation
    // could not be met.
    EXPECT_GT(maxRarity, average);
    EXPECT_TRUE(lastAboveAverage) << "in the sixth pick every card of the pool qualifies";
}

}  // namespace
}  // namespace arvolt
