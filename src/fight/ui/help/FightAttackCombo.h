#pragma once
// A help illustration in an endless loop: one placed player card captures three enemy cards of a miniature board
// in a chain (north-west, then south, then north-east). Only animates; no rule is evaluated.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/task/Task.h"

namespace arvolt {

class CardUiManager;

class FightAttackCombo : public Component {
public:
    static constexpr float movingAnimationTime = 0.75f;
    static constexpr const char* PLAYER_CARD = "32_2B";
    static constexpr std::array<const char*, 3> ENEMY_CARDS = {"90_2B", "6_1", "1_1"};  // on views 0, 1, 2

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
