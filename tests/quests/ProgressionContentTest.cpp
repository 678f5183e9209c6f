// The shipped quest, shop and puzzle data against the shipped stages and cards.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

#include "rules/cards/CardCatalogue.h"
#include "rules/puzzles/PuzzleData.h"
#include "rules/puzzles/PuzzleMatch.h"
#include "base/TextFile.h"
#include "engine/platform/Paths.h"
#include "quests/QuestData.h"
#include "rules/shop/ShopData.h"
#include "shop/ShopManager.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

// A read that fails is recorded with EXPECT and the caller still gets a string, because gtest's
// ASSERT macros cannot be used in a function that returns a value.
std::string Content(const char* name) {
    auto file = TextFile::Read(Paths::ContentFile(name));
    EXPECT_TRUE(file) << file.Error();
    return file.ValueOr("");
}

TEST(ProgressionContent, QuestsReferToRealStagesAndFillTheDailyPools) {
    std::set<std::string> stageIds;
    std::set<std::string> groupIds;
    const auto stages = nlohmann::json::parse(Content("stages.json"));
    for (const auto& group : stages.at("stageGroups")) {
        // The group number is turned into text, so 1 becomes "1", because quests hold their group
        // as a string in stageId and the two sets are compared directly below.
        groupIds.insert(std::to_string(group.at("number").get<int>()));
        for (const auto& stage : group.at("stages")) stageIds.insert(stage.at("stageId").get<std::string>());
    }
    const auto result = ValidateQuests(Content("quests.json"), stageIds, groupIds);
    for (const auto& error : result.errors) ADD_FAILURE() << error;
    QuestData data = QuestData::Parse(Content("quests.json"));
    std::map<std::string, int> pools;
    std::set<std::string> adventureGroups;
    std::set<Quest::QuestType> staticTypes;
    for (const Quest& quest : data.quests) {
        // The branch order sorts the quests: a daily quest other than the bonus goes to its
        // difficulty's pool, a stage group quest to the adventure set, and what is left and not
        // daily to the static types. The daily bonus itself matches none of the three and is not
        // counted.
        if (quest.daily && quest.questType != Quest::QuestType::DAILY_BONUS) {
            pools[std::string(Quest::DifficultyName(quest.questDifficulty))] += 1;
        } else if (quest.questType == Quest::QuestType::STAGE_GROUP) {
            adventureGroups.insert(quest.stageId);
        } else if (!quest.daily) {
            staticTypes.insert(quest.questType);
        }
    }
    // Each minimum is twice what one day draws: QuestProgressTest expects three easy, three medium
    // and two hard quests in a daily list. A difficulty without quests reads as 0 here and fails.
    EXPECT_GE(pools["EASY"], 6);
    EXPECT_GE(pools["MEDIUM"], 6);
    EXPECT_GE(pools["HARD"], 4);
    // Comparing whole sets checks both directions: a stage group without an adventure quest fails,
    // and so does an adventure quest whose group is not in stages.json.
    EXPECT_EQ(adventureGroups, groupIds) << "an adventure quest for every stage group";
    // The set counts types, not quests, so a second quest of a type leaves it at 6, while removing
    // the last one of a type gives 5.
    EXPECT_EQ(staticTypes.size(), 6u) << "static quests for every counter and for days played";
}

TEST(ProgressionContent, ShopPacksCanBeFilledFromTheCardSet) {
    auto cards = CardCatalogue::FromJson(Content("cards.json"));
    ASSERT_TRUE(cards) << cards.error;
    // The limit is worked out from the same catalogue, so an edit to cards.json can fail this test
    // while shop.json stays as it is.
    const auto result = ValidateShopItems(Content("shop.json"), ShopManager::DistinctPackCards(&*cards.catalogue));
    for (const auto& error : result.errors) ADD_FAILURE() << error;
    EXPECT_GE(result.shopItems, 2);
}

TEST(ProgressionContent, PuzzlesNameRealCardsWithTenOrMorePerDifficulty) {
    auto cards = CardCatalogue::FromJson(Content("cards.json"));
    ASSERT_TRUE(cards) << cards.error;
    const auto result = ValidatePuzzles(Content("puzzles.json"), PuzzleData::CardIdChecker(&*cards.catalogue));
    for (const auto& error : result.errors) ADD_FAILURE() << error;
    EXPECT_GE(result.easy, 10);
    EXPECT_GE(result.medium, 10);
    EXPECT_GE(result.hard, 10);
}

// Who starts belongs to the puzzle: every difficulty has puzzles the player answers and puzzles the player
// opens, and each one is won by good play (the hard strategy against the hard opponent) in a fair share of
// its games whichever side it lets start.
TEST(ProgressionContent, PuzzlesOfEveryDifficultyLetEitherSideStartAndGoodPlayWinsEach) {
    // With 200 games and a share of 0.41 a puzzle needs 82 wins; 81 give 0.405 and fail.
    constexpr int GAMES = 200;
    constexpr double MIN_WIN_SHARE = 0.41;
    auto cards = CardCatalogue::FromJson(Content("cards.json"));
    ASSERT_TRUE(cards) << cards.error;
    const PuzzleData data = PuzzleData::Parse(Content("puzzles.json"));
    ASSERT_TRUE(data.errors.empty());
    std::map<Puzzle::Difficulty, std::set<bool>> firstMovers;
    // The fixed seed makes the run repeatable. One generator serves the puzzles in file order, so
    // adding or moving a puzzle changes the draws for those after it and can shift their shares.
    RandomGenerator random(41);
    for (const Puzzle& puzzle : data.puzzles) {
        firstMovers[puzzle.difficulty].insert(puzzle.playerTurn);
        int wins = 0;
        for (int game = 0; game < GAMES; ++game) {
            std::string error;
            const auto result = PuzzleMatch::Play(puzzle, *cards.catalogue, EnemyAi::Difficulty::HARD, random, &error);
            ASSERT_TRUE(result) << error;
            // A score below zero counts as a win for the player; a score of 0 does not.
            wins += result->Score() < 0 ? 1 : 0;
        }
        EXPECT_GE(double(wins) / GAMES, MIN_WIN_SHARE)
            << puzzle.id << (puzzle.playerTurn ? " (the player first)" : " (the computer first)");
    }
    for (Puzzle::Difficulty difficulty :
         {Puzzle::Difficulty::EASY, Puzzle::Difficulty::MEDIUM, Puzzle::Difficulty::HARD}) {
        // A difficulty whose puzzles let one side start holds a single value, and one without
        // puzzles an empty set; both differ from {false, true}.
        EXPECT_EQ(firstMovers[difficulty], (std::set<bool>{false, true})) << Puzzle::DifficultyName(difficulty);
    }
}

class ProgressionModulesTest : public ModuleFixture {};

TEST_F(ProgressionModulesTest, QuestShopAndPuzzleModulesBecomeReadyWithTheGameContent) {
    LogCapture log;
    // The card module must load for the test to go on. The other three use EXPECT, so one failing
    // module does not hide the result of the next.
    ASSERT_TRUE(LoadModule(*cardInstanceManager));
    EXPECT_TRUE(LoadModule(*questManager));
    EXPECT_TRUE(LoadModule(*puzzleManager));
    EXPECT_TRUE(LoadModule(*shopManager));
    // The capture was made before the first load, so an error logged by a module that still
    // reports success is caught too.
    EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 0);
    EXPECT_EQ(puzzleManager->easyPuzzles.size(), 12u);
    EXPECT_EQ(shopManager->currentPage, ShopManager::ShopPage::MONSTERS);
    EXPECT_EQ(questManager->dailyBonus->questId, "QD_DAILY_BONUS");
}

}  // namespace
}  // namespace arvolt
