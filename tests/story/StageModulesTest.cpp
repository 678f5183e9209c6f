// The two story modules: the stored difficulty and the enemy hand source of every offline match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "shell/Prefs.h"
#include "player/PlayerManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

using Difficulty = Stage::Difficulty;
using Hand = std::vector<std::string>;

// Runs the stored difficulty and the enemy card module against an in-memory preference store and a
// small fixture map, and checks what they give a match. Every test starts from cleared singletons.
// The constructor only sets the map's path; loading is left to the test, so that it can seed
// preferences or swap the map first. Hands and money are then read back while the tests change the
// difficulty, the stage and the override flags.
class StageModules : public ::testing::Test {
protected:
    StageModules() {
        // The member initialisers have already built both modules when this body starts, so the
        // reset comes after their construction and before any Load.
        Reset();
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        cards->stageDataPath = arvolt::test::FixturesDir() / "content/stages.json";
    }
    ~StageModules() override {
        // C++ destroys members after this body, so the modules are freed by hand here, while the
        // preference store is still in place.
        cards.reset();
        difficulty.reset();
        Reset();
        Prefs::SetStore(nullptr);
        Paths::ResetOverrides();
    }
    static void Reset() {
        StageDifficultyManager::ResetInstanceForTest();
        StageCardManager::ResetInstanceForTest();
    }
    void LoadBoth() {
        difficulty->Load();
        cards->Load();
        // A fatal assertion leaves only this helper: after a failed load the calling test still
        // runs on.
        ASSERT_TRUE(difficulty->GetIsReady());
        ASSERT_TRUE(cards->GetIsReady()) << cards->loadError;
    }

    std::unique_ptr<StageDifficultyManager> difficulty = std::make_unique<StageDifficultyManager>();
    std::unique_ptr<StageCardManager> cards = std::make_unique<StageCardManager>();
};

TEST_F(StageModules, DifficultyDefaultsToEasyAndIsStoredByName) {
    difficulty->Load();
    EXPECT_TRUE(difficulty->GetIsReady());
    EXPECT_EQ(difficulty->difficulty, Difficulty::EASY);
    // Falling back to EASY writes nothing, so the key exists only once a difficulty has been
    // chosen.
    EXPECT_FALSE(Prefs::HasKey(StageDifficultyManager::PREF_LAST_CLICKED_DIFFICULTY));
    difficulty->ChangeDifficulty(Difficulty::HARD);
    EXPECT_EQ(difficulty->difficulty, Difficulty::HARD);
    // The key is spelled out instead of taken from the constant: a renamed key would lose players'
    // stored choices, and fails here.
    EXPECT_EQ(Prefs::GetString("PREF_LAST_CLICKED_DIFFICULTY"), "HARD");
}

TEST_F(StageModules, StoredDifficultySurvivesARestart) {
    Prefs::SetString("PREF_LAST_CLICKED_DIFFICULTY", "MEDIUM");
    difficulty->Load();
    EXPECT_EQ(difficulty->difficulty, Difficulty::MEDIUM);
}

TEST_F(StageModules, UnknownStoredDifficultyGivesEasyWithOneWarning) {
    Prefs::SetString("PREF_LAST_CLICKED_DIFFICULTY", "NIGHTMARE");
    LogCapture log;
    difficulty->Load();
    EXPECT_EQ(difficulty->difficulty, Difficulty::EASY);
    EXPECT_EQ(log.CountAt(Debug::Level::WARNING), 1);
    EXPECT_TRUE(log.Contains("Unknown stored story difficulty 'NIGHTMARE', using EASY"));
}

TEST_F(StageModules, LoadingReadsTheMapAndResetsTheScroll) {
    // A value other than 0, so that the 0 read later can only come from loading.
    cards->stageScroll = 0.7f;
    LoadBoth();
    EXPECT_EQ(cards->stageScroll, 0);
    EXPECT_NE(cards->stageData.FindStage("2_1"), nullptr);
}

TEST_F(StageModules, BrokenMapStopsTheStartWithTheFileStageAndField) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("arvolt-stages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the stream, so the file is complete on disk before Load reads it.
        std::ofstream out(folder / "stages.json");
        out << R"({"stageGroups": [{"number": 1, "stageGroupJson": "SG_1", "background": "b", "mapX": 0,
            "mapWidth": 1, "stages": [{"stageId": "1_1", "stageNameJson": "S_1_1", "stageMoney": 1,
            "enemyCardIds": [1, 2], "stageSprite": "s", "mapPosition": {"x": 0, "y": 0}}]}]})";
    }
    // With no path of its own the module reads stages.json from the streaming assets folder set on
    // the next line.
    cards->stageDataPath.clear();
    Paths::SetStreamingAssetsPath(folder);
    LogCapture log;
    cards->Load();
    cards->LoadOnUpdate();
    EXPECT_FALSE(cards->GetIsReady());
    EXPECT_EQ(cards->GetLoadState(), ISingleton::LoadState::FAILED);
    EXPECT_EQ(cards->loadError, "stages.json: stage 1_1: enemyCardIds: needs 6 card numbers, has 2");
    EXPECT_TRUE(log.Contains("stages.json: stage 1_1: enemyCardIds: needs 6 card numbers, has 2"));
    std::filesystem::remove_all(folder);
}

// The sources are tried from weakest to strongest, and earlier settings stay in place, so each
// later hand has to win over them: stage, tutorial difficulty, debug cards, online cards.
TEST_F(StageModules, EnemyHandSources) {
    LoadBoth();
    const Hand tutorial = {"0_Wall", "0_Wall", "1_2A", "2_1", "3_1", "3_1", "3_1", "3_1"};
    EXPECT_EQ(cards->GetEnemyCards(), tutorial) << "no stage: the tutorial hand";

    cards->SetStage(*cards->stageData.FindStage("1_1"));
    EXPECT_EQ(cards->GetEnemyCards(), (Hand{"0_Wall", "0_Wall", "1_1", "2_1", "3_2A", "4_2B", "5_2B", "6_2A"}));
    difficulty->ChangeDifficulty(Difficulty::TUTORIAL);
    EXPECT_EQ(cards->GetEnemyCards(), tutorial) << "the tutorial match has no stage hand";

    difficulty->ChangeDifficulty(Difficulty::MEDIUM);
    cards->SetStage(*cards->stageData.FindStage("1_2"));  // five custom cards: ignored
    // Index 2 is the first slot after the two walls.
    EXPECT_EQ(cards->GetEnemyCards()[2], "2_3A1");
    cards->SetStage(*cards->stageData.FindStage("2_1"));  // six custom cards at every difficulty
    EXPECT_EQ(cards->GetEnemyCards(), (Hand{"0_Wall", "0_Wall", "9_1", "10_2A", "11_3B1", "12_4A", "13_1", "14_4B"}));

    cards->debug = true;
    cards->debugCards = {"1_4A", "2_4A", "3_4A", "4_4B", "5_4B", "6_4B"};
    EXPECT_EQ(cards->GetEnemyCards(), (Hand{"00_Wall", "00_Wall", "1_4A", "2_4A", "3_4A", "4_4B", "5_4B", "6_4B"}));
    // Asking for the debug hand moved the module to HARD in memory, while the preference keeps the
    // last ChangeDifficulty.
    EXPECT_EQ(difficulty->difficulty, Difficulty::HARD);
    EXPECT_EQ(Prefs::GetString("PREF_LAST_CLICKED_DIFFICULTY"), "MEDIUM") << "the debug difficulty is not stored";

    cards->online = true;
    // The online hand is returned as given, so it has to bring its own two walls; the six debug
    // cards get theirs added.
    cards->onlineEnemyCards = {"0_Wall", "0_Wall", "7_1", "7_1", "7_1", "7_1", "7_1", "7_1"};
    EXPECT_EQ(cards->GetEnemyCards(), cards->onlineEnemyCards) << "online wins over everything";
}

TEST_F(StageModules, StageRewardIsTheMoneyAtTheCurrentDifficulty) {
    LoadBoth();
    EXPECT_EQ(cards->GetStageReward(), 0);
    cards->SetStage(*cards->stageData.FindStage("1_3"));
    EXPECT_EQ(cards->GetStageReward(), 24);
    difficulty->ChangeDifficulty(Difficulty::HARD);
    // Hard pays three times the easy money: 3 * 24 = 72.
    EXPECT_EQ(cards->GetStageReward(), 72);
    cards->SetStage(std::nullopt);
    EXPECT_EQ(cards->GetStage(), nullptr);
}

TEST_F(StageModules, StageMoneyFollowsTheCurrentDifficultyWithoutAProfile) {
    LoadBoth();
    const Stage& stage = *cards->stageData.FindStage("1_3");
    // No profile module: a new player's profile (deck rarity 55, nothing won).
    EXPECT_EQ(PlayerManager::GetStageMoney(stage, 50), 24 + 25);
    difficulty->ChangeDifficulty(Difficulty::MEDIUM);
    // Rarity 60 is 5 above the new player's 55, which adds 5 to medium's doubled 48. The 50 above
    // lies below 55, and the shortfall is not subtracted.
    EXPECT_EQ(PlayerManager::GetStageMoney(stage, 60), 48 + 25 + 5);
}

}  // namespace
}  // namespace arvolt
