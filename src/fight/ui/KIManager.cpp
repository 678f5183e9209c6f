#include "fight/ui/KIManager.h"

#include "base/Random.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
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
    if (decision.tutorialMove) ++tutorialTurn;
    if (!decision.move) return std::nullopt;
    CardUiManager* handView = deck->deckCardManagers[static_cast<size_t>(decision.move->slot)];
    CardUiManager* fieldView = fightManager->gameFieldCards[static_cast<size_t>(decision.move->field)];
    if (!handView || !fieldView) return std::nullopt;
    if (!fightManager->HandleCardPlacedOnField(*handView, *fieldView, false)) return std::nullopt;
    return decision.move;
}

}  // namespace arvolt
