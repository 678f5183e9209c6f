#pragma once
// The computer opponent in the match scene: on its turn it asks the opponent rules for a move for its side and
// hands the placement to the match controller, which animates it like any other.
#include <optional>

#include "engine/core/Component.h"
#include "rules/fight/EnemyAi.h"
#include "base/Random.h"

namespace arvolt {

class FightManager;

class KIManager : public Component {
public:
    FightManager* fightManager = nullptr;
    int tutorialTurn = 0;  // computer turns played in the tutorial
    bool debugPlayer = false;

    // Moves for the enemy side, or for the player's side (the development switch that lets the computer play
    // both); returns the move made, none when there was nothing to place.
    std::optional<EnemyAi::Move> StartEnemyTurn(bool playerSide);

protected:
    void Awake() override;

private:
    RandomGenerator random;
};

}  // namespace arvolt
