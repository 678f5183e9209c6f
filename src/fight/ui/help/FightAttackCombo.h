#pragma once
// A help illustration in an endless loop: one placed player card captures three enemy cards of a miniature board
// in a chain (north-west, then south, then north-east). Only animates; no rule is evaluated, so the cards are
// chosen to make this chain under the battle rules: every capture is a battle won, and a card taken in battle
// attacks on.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "rules/cards/Card.h"
#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/task/Task.h"

namespace arvolt {

class CardUiManager;

class FightAttackCombo : public Component {
public:
    static constexpr float movingAnimationTime = 0.75f;
    static constexpr const char* PLAYER_CARD = "10_1";
    static constexpr std::array<const char*, 3> ENEMY_CARDS = {"36_1", "6_1", "16_1"};  // on views 0, 1, 2

    // One attack of the chain: the attacker leans towards its target, which is slashed and turns to the player.
    struct Step {
        size_t attacker;
        Card::Direction direction;
        size_t target;
    };
    static constexpr std::array<Step, 3> CHAIN = {Step{3, Card::Direction::DIRECTION_NW, 0},
                                                  Step{0, Card::Direction::DIRECTION_S, 2},
                                                  Step{2, Card::Direction::DIRECTION_NE, 1}};

    CardUiManager* playerCardUiManager = nullptr;  // the flying card
    // A 2x2 board: view 0 north-west of view 3, view 2 south of view 0, view 1 north-east of view 2.
    std::array<CardUiManager*, 4> gamefieldCardUIManagers{};
    std::vector<Vec2> playerPathTransforms;

    static FightAttackCombo& Build(GameObject& parent, const std::string& name);

    int CompletedLoops() const { return loops; }

protected:
    void Start() override;

private:
    Task<> Loop();
    void PutEnemyCards();

    Vec2 playerStart;
    int loops = 0;
};

}  // namespace arvolt
