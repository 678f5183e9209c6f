// The match scene's side panels: the enemy panel names and pictures the puzzle or story stage being played (the
// plain opponent in the tutorial), the backdrop is the stage group's landscape, and the turn glow lights the panel
// of the side that moves and no other.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "engine/platform/Paths.h"
#include "base/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchSceneFixture.h"
#include "fight/ui/OpponentPanelHandler.h"

namespace arvolt {
namespace {

class SidePanelsSceneTest : public test::MatchSceneFixture {
protected:
    enum class Match { STAGE, PUZZLE, TUTORIAL };


    void Start(Match match, const std::string& stageId,
               FightSettings::AnimationSpeed speed = FightSettings::AnimationSpeed::NONE) {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        stageCardManager->SetStage(std::nullopt);
        for (const Stage* stage : stageCardManager->stageData.AllStages())
            if (stage->stageId == stageId) stageCardManager->SetStage(*stage);
        if (match == Match::PUZZLE) {
            ASSERT_FALSE(puzzleManager->GetAllPuzzles().empty());
            puzzleManager->activePuzzle = puzzleManager->GetAllPuzzles().front();
        }
        stageDifficultyManager->ChangeDifficulty(match == Match::TUTORIAL ? Stage::Difficulty::TUTORIAL
                                                                          : Stage::Difficulty::EASY);
        fightSettings->SetAnimationTime(speed);
        Random::InitState(3);
        engine = std::make_unique<Engine>();
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        Ui().Frames(2);
        fight = Find("Canvas/Content")->GetComponent<FightManager>();
        ASSERT_NE(fight, nullptr);
    }

    GameObject* Find(const std::string& path) { return engine->scenes.ActiveScene().Find(path); }
    std::string Localized(const std::string& key) const { return localizationManager->GetLocalizedValue(key); }
    std::string EnemyName() { return Find("Canvas/Content/EnemyPanel/Name")->GetComponent<Text>()->text; }
    std::string EnemyPicture() { return Find("Canvas/Content/EnemyPanel/Portrait/Picture")->GetComponent<Image>()->sprite; }
    std::string Backdrop() { return Find("Canvas/Background")->GetComponent<Image>()->sprite; }
    bool Glows(bool enemy) { return Find(enemy ? "Canvas/Content/EnemyTurn/Glow" : "Canvas/Content/PlayerTurn/Glow")->activeInHierarchy(); }

    FightManager* fight = nullptr;
};

TEST_F(SidePanelsSceneTest, AStoryStageShowsItsNamePictureAndTheGroupsLandscape) {
    Start(Match::STAGE, "3_2");
    ASSERT_FALSE(HasFatalFailure());
    const Stage& stage = *stageCardManager->GetStage();
    EXPECT_EQ(EnemyName(), Localized(stage.stageNameJson));
    EXPECT_EQ(EnemyPicture(), stage.stageSprite);
    EXPECT_EQ(Backdrop(), "fight_background_swamp");  // stage group 3 is the swamp
    EXPECT_EQ(Find("Canvas/Content/PlayerPanel/Name")->GetComponent<Text>()->text, Localized("fight_scene_you"));
}

TEST_F(SidePanelsSceneTest, APuzzleShowsItsOwnPictureOnThePlainBackground) {
    Start(Match::PUZZLE, "1_1");  // a stage left chosen from before does not show through a puzzle
    ASSERT_FALSE(HasFatalFailure());
    const Puzzle& puzzle = *puzzleManager->activePuzzle;
    EXPECT_EQ(EnemyName(), Localized(puzzle.nameJson.empty() ? OpponentPanelHandler::OPPONENT_KEY : puzzle.nameJson));
    EXPECT_EQ(EnemyPicture(), puzzle.itemSprite);
    EXPECT_EQ(Backdrop(), OpponentPanelHandler::DEFAULT_BACKGROUND);
}

TEST_F(SidePanelsSceneTest, TheTutorialPlaysAgainstThePlainOpponent) {
    Start(Match::TUTORIAL, "1_1");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(EnemyName(), Localized(OpponentPanelHandler::OPPONENT_KEY));
    EXPECT_EQ(EnemyPicture(), OpponentPanelHandler::DEFAULT_PICTURE);
    EXPECT_EQ(Backdrop(), OpponentPanelHandler::DEFAULT_BACKGROUND);
}

TEST_F(SidePanelsSceneTest, OnlyThePanelOfTheSideThatMovesGlows) {
    // The computer plays both sides, with its thinking pause, so every turn shows for a while.
    Start(Match::STAGE, "1_1", FightSettings::AnimationSpeed::FAST);
    ASSERT_FALSE(HasFatalFailure());
    fight->debugFakePlayer = true;
    EXPECT_FALSE(Glows(false));  // the who-starts display first
    EXPECT_FALSE(Glows(true));
    bool sawPlayer = false, sawEnemy = false;
    for (int frame = 0; frame < 20000 && !fight->matchOver; ++frame) {
        Ui().Frames(1);
        // Between turns and after the last placement (the board is full, the end follows) nobody is to move.
        if (fight->playerDecisionContainer->activeSelf() || fight->placementRunning ||
            fight->currentTurn >= FightManager::PLACEMENTS)
            continue;
        ASSERT_NE(Glows(false), Glows(true)) << "turn " << fight->currentTurn;
        EXPECT_EQ(Glows(false), fight->playerTurn) << "turn " << fight->currentTurn;
        (fight->playerTurn ? sawPlayer : sawEnemy) = true;
    }
    ASSERT_TRUE(fight->matchOver);
    EXPECT_TRUE(sawPlayer);
    EXPECT_TRUE(sawEnemy);
    Ui().Frames(60);  // the result dialog takes over and the turn texts go
    EXPECT_FALSE(Glows(false));
    EXPECT_FALSE(Glows(true));
}

}  // namespace
}  // namespace arvolt
