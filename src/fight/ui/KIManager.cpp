/*
 * Collects the state of the running match into one turn record, lets the opponent rules decide on
 * it, and turns the slot and field numbers of the decision into the two card views that a
 * placement takes. A missing match controller, deck or view ends the turn with no move.
 */
#include "fight/ui/KIManager.h"

#include "base/Random.h"
#include "cards/view/CardUiManager.h"
#include "engine/task/WaitForSeconds.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "ui/TutorialHandler.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

void KIManager::Awake() { random.Seed(Random::NextBits()); }

std::optional<EnemyAi::Move> KIManager::StartEnemyTurn(bool playerSide) {
    if (!fightManager) return std::nullopt;
    DeckInitManager* deck = playerSide ? fightManager->playerDeckManager : fightManager->enemyDeckManager;
    if (!deck) return std::nullopt;
    EnemyAi::Turn turn;
    if (StageDifficultyManager::instance)
        turn.difficulty = static_cast<EnemyAi::Difficulty>(StageDifficultyManager::instance->difficulty);
    turn.puzzle = fightManager->puzzle;
    turn.fakePlayer = playerSide;
    turn.debugPlayer = debugPlayer;
    turn.currentTurn = fightManager->currentTurn;
    turn.tutorialTurn = tutorialTurn;
    const EnemyAi::Decision decision =
        EnemyAi::StartEnemyTurn(fightManager->CurrentBoard(), deck->hand.AiHand(), turn, random);
    // Counted before the move is looked at, so a scripted turn is used up even when its placement
    // is then refused.
    if (decision.tutorialMove) ++tutorialTurn;
    if (!decision.move) return std::nullopt;
    CardUiManager* handView = deck->deckCardManagers[static_cast<size_t>(decision.move->slot)];
    CardUiManager* fieldView = fightManager->gameFieldCards[static_cast<size_t>(decision.move->field)];
    if (!handView || !fieldView) return std::nullopt;
    // A refused placement is reported as no move and starts no tutorial pause.
    if (!fightManager->HandleCardPlacedOnField(*handView, *fieldView, false)) return std::nullopt;
    // The waiting runs as a task of its own, so the move is returned to the caller at once.
    if (decision.increaseTutorialStep) Run(TutorialPause(decision.waitSeconds));
    return decision.move;
}

// The pause runs alongside the placement's own resolution: the next text may come while the chain still plays.
Task<> KIManager::TutorialPause(float seconds) {
    co_await WaitForSeconds(seconds);
    // A match given up during the pause has finished the tutorial already.
    if (tutorialHandler && !fightManager->matchOver) tutorialHandler->IncreaseTutorialStep();
}

}  // namespace arvolt
