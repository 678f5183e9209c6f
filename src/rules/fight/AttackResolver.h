#pragma once
// Resolves a placement: the placed card attacks the neighbours its arrows point at, cards taken in battle attack
// on in turn, breadth-first, until the chain ends. One algorithm serves real play and the opponent's simulation:
// it is a template over an observer that sees every attack after its effect is on the board. The simulation's
// observer does nothing and compiles away; real play records the ordered steps, and the match scene plays them
// back as animations (each step's outcome never depends on an animation, only on the steps before it).
#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "rules/fight/AttackStep.h"
#include "rules/fight/Board.h"

namespace arvolt {

struct PlacementResolution {
    std::vector<AttackStep> steps;  // in the order the rules make them
    int captured = 0;
};

class AttackResolver {
public:
    // The card on `field` has just been placed. Captured cards join the side of the card that started the chain;
    // returns how many changed sides. Observer: callable as observer(const AttackStep&).
    template <class Observer>
    static int ResolvePlacement(Board& board, int field, Observer&& observer);

    // Simulation: owners change on `board`, nothing else is made; no heap allocation.
    static int SimulatePlacement(Board& board, int field) {
        return ResolvePlacement(board, field, [](const AttackStep&) {});
    }
    // Real play: owners change on `board` and every step is returned in order for the views to animate.
    static PlacementResolution ResolvePlacementSteps(Board& board, int field);
};

template <class Observer>
int AttackResolver::ResolvePlacement(Board& board, int field, Observer&& observer) {
    if (field < 0 || field >= BoardGeometry::FIELD_COUNT) {
        Debug::Log("Game Field has no surrundings");
        return 0;
    }
    if (!board[field].IsSet()) {
        Debug::Log("Game Field Card is null");
        return 0;
    }
    // Every capture moves a card to the starting side, whose cards are never attacked, so each field enters
    // the queue at most once.
    int8_t queue[BoardGeometry::FIELD_COUNT];
    int head = 0;
    int tail = 0;
    queue[tail++] = static_cast<int8_t>(field);
    int captured = 0;
    while (head < tail) {
        const int attackerField = queue[head++];
        const BoardCard attacker = board[attackerField];
        const auto& neighbours = BoardGeometry::NEIGHBOURS[static_cast<size_t>(attackerField)];
        for (int direction = 0; direction < BoardGeometry::DIRECTION_COUNT; ++direction) {
            if (!attacker.HasArrow(direction)) continue;
            const int target = neighbours[static_cast<size_t>(direction)];
            if (target < 0) continue;
            BoardCard& defender = board[target];
            if (!defender.present || defender.owner == attacker.owner) continue;
            if (attacker.isWall || defender.isWall) continue;
            if (!defender.hasArrows || attacker.attackPower < 1) continue;

            AttackStep step{static_cast<int8_t>(attackerField), static_cast<Card::Direction>(direction),
                            static_cast<int8_t>(target), AttackStep::Kind::CAPTURE, defender.owner};
            if (!defender.HasArrow((direction + 4) % BoardGeometry::DIRECTION_COUNT)) {
                defender.owner = attacker.owner;
                ++captured;
                step.newOwner = defender.owner;
                observer(static_cast<const AttackStep&>(step));
                continue;
            }
            bool won = false;
            switch (attacker.attackType) {
                case Card::AttackType::CARD_ATTACK_TYPE_PHY:
                    won = defender.phyDef < attacker.attackPower;
                    break;
                case Card::AttackType::CARD_ATTACK_TYPE_MAG:
                    won = defender.magDef < attacker.attackPower;
                    break;
                case Card::AttackType::CARD_ATTACK_TYPE_EXTRA:
                    won = defender.magDef < attacker.attackPower || defender.phyDef < attacker.attackPower;
                    break;
                default:
                    Debug::Log("This card has no attackType");
                    step.kind = AttackStep::Kind::NO_TYPE;
                    observer(static_cast<const AttackStep&>(step));
                    continue;
            }
            if (won) {
                defender.owner = attacker.owner;
                ++captured;
                if (tail < BoardGeometry::FIELD_COUNT) queue[tail++] = static_cast<int8_t>(target);
                step.kind = AttackStep::Kind::BATTLE_WON;
                step.newOwner = defender.owner;
            } else {
                step.kind = AttackStep::Kind::BATTLE_LOST;
            }
            observer(static_cast<const AttackStep&>(step));
        }
    }
    return captured;
}

}  // namespace arvolt
