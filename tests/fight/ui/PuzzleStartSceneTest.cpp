// A puzzle match decides who moves first from the puzzle, never from the who-starts draw of a story match: the
// shipped puzzles of either first mover, started under several seeds of the draw.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/app/Engine.h"
#include "base/Random.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchSceneFixture.h"

namespace arvolt {
namespace {

class PuzzleStartSceneTest : public test::MatchSceneFixture,
                             public ::testing::WithParamInterface<std::tuple<bool, uint64_t>> {};

TEST_P(PuzzleStartSceneTest, TheSideThePuzzleNamesMovesFirst) {
    const auto [playerFirst, seed] = GetParam();
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    std::optional<Puzzle> chosen;
    for (const Puzzle& puzzle : puzzleManager->GetAllPuzzles())
        if (puzzle.playerTurn == playerFirst && !chosen) chosen = puzzle;
    ASSERT_TRUE(chosen) << "no shipped puzzle lets the " << (playerFirst ? "player" : "computer") << " start";
    puzzleManager->activePuzzle = *chosen;
    stageCardManager->SetStage(std::nullopt);
    stageDifficultyManager->ChangeDifficulty(Stage::Difficulty::EASY);
    fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NONE);
    Random::InitState(seed);
    engine = std::make_unique<Engine>();
    FightScene::Register(engine->scenes);
    engine->scenes.LoadScene(FightScene::NAME);
    test::UiDriver ui = Ui();
    ui.Frames(2);
    FightManager* fight = engine->scenes.ActiveScene().Find("Canvas/Content")->GetComponent<FightManager>();
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(fight->puzzle);
    // The player never moves here: when the player's hand first opens, the computer has placed a card only if
    // it was the one to start.
    ASSERT_TRUE(ui.StepUntil([&] { return fight->playerDeckManager->activate && !fight->placementRunning; }, 20000));
    EXPECT_TRUE(fight->playerTurn);
    EXPECT_EQ(fight->currentTurn, playerFirst ? 0 : 1) << chosen->id << " seed " << seed;
    int placed = 0;
    for (int field = 0; field < FightManager::PLACEMENTS; ++field)
        placed += fight->gameFieldCards[static_cast<size_t>(field)]->IsCardSet() ? 1 : 0;
    EXPECT_EQ(placed, playerFirst ? 0 : 1) << chosen->id << " seed " << seed;
}

// Seeds of the story draw, so that a start that asked the draw instead of the puzzle goes wrong for one of them.
INSTANTIATE_TEST_SUITE_P(EitherFirstMover, PuzzleStartSceneTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1u, 2u, 3u, 4u)));

}  // namespace
}  // namespace arvolt
