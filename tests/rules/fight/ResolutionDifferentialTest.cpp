// The resolution as the match scene sees it (card objects on board views, a first-in-first-out queue of views,
// captures flipping the owner in the capture animation, every view finishing its animation at once) against
// the rules core's step list and its simulation, on many random boards.
#include <gtest/gtest.h>

#include <deque>

#include "base/Log.h"
#include "rules/fight/AttackResolver.h"
#include "base/Random.h"

namespace arvolt {
namespace {

using D = Card::Direction;
using O = Card::Owner;

// A second, independent model of the resolution. It works directly on Card objects and records its
// steps in the form the resolver uses, so both lists can be compared entry by entry.
struct AnimatedBoard {
    std::array<Card, 16> cards;  // a blank Card on empty fields
    std::vector<AttackStep> steps;

    // Literally: take the first queue entry, pair its sorted arrow list with the field's direction list, attack
    // each target in arrow order; a capture animation flips the owner between the two sides.
    void Place(int field) {
        // The queue runs dry: its cards all belong to the mover's side, and they attack only the
        // other side. A field can thus change hands once at most and is queued once at most.
        std::deque<int> queue{field};
        while (!queue.empty()) {
            const int attackerField = queue.front();
            queue.pop_front();
            const auto neighbours = BoardGeometry::GetAllPosibleSurroundingGameField(attackerField);
            // The two lists run in parallel: the position of a direction in this one is the
            // position of its target field in neighbours.
            const auto directions = BoardGeometry::GetAllPosibleDirectionsAttackingField(attackerField);
            const Card& attacker = cards[static_cast<size_t>(attackerField)];
            if (!attacker.directions) continue;
            for (const D arrow : *attacker.directions) {
                const auto at = std::find(directions->begin(), directions->end(), arrow);
                // No entry for this arrow means there is no neighbour on that side of the field.
                if (at == directions->end()) continue;
                const int target = (*neighbours)[static_cast<size_t>(at - directions->begin())];
                Card& defender = cards[static_cast<size_t>(target)];
                // Walls neither attack nor get attacked, whatever arrows they carry.
                if (defender.playerCard == attacker.playerCard || attacker.isWall || defender.isWall) continue;
                // An empty field has no direction list, which is how it is told from a card
                // without arrows. A power of 0 attacks nothing and leaves no step.
                if (!defender.directions || attacker.attackPower < 1) continue;
                // Built before the fight, while the defender still has its old owner. CAPTURE
                // stands unless the defender points back.
                AttackStep step{static_cast<int8_t>(attackerField), arrow, static_cast<int8_t>(target),
                                AttackStep::Kind::CAPTURE, defender.playerCard};
                const D back = BoardGeometry::GetOppositeDirection(static_cast<int>(arrow));
                // Defence values matter only if the defender has an arrow back at the attacker.
                // Without one it is captured outright.
                const bool pointsBack = std::find(defender.directions->begin(), defender.directions->end(), back) !=
                                        defender.directions->end();
                bool won = !pointsBack;
                if (pointsBack) {
                    // The comparison is strict, so a tie goes to the defender: power 5 against
                    // phyDef 5 is lost. The EXTRA type needs to beat just one value: power 5
                    // against phyDef 7 and magDef 4 is won.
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
                            // A card without a usable type cannot win, but the attempt is still
                            // recorded, with the owner unchanged.
                            step.kind = AttackStep::Kind::NO_TYPE;
                            break;
                    }
                    if (step.kind != AttackStep::Kind::NO_TYPE) {
                        step.kind = won ? AttackStep::Kind::BATTLE_WON : AttackStep::Kind::BATTLE_LOST;
                    }
                }
                if (won) {
                    defender.playerCard = defender.playerCard == O::PLAYER_CARD ? O::ENEMY_CARD : O::PLAYER_CARD;
                    // Only a card won in battle attacks on. One captured without a fight changes
                    // sides and stays passive.
                    if (pointsBack) queue.push_back(target);
                }
                step.newOwner = defender.playerCard;
                steps.push_back(step);
            }
        }
    }
};

Card RandomCard(RandomGenerator& random, O owner) {
    Card card;
    card.playerCard = owner;
    // Range leaves out its upper bound, so this is true for about one card in ten.
    if (random.Range(0, 10) == 0) {
        card.isWall = true;
        card.directions.emplace();
        // Half the walls get an arrow, to show that it has no effect in any of the three
        // resolutions.
        if (random.Range(0, 2) == 0) card.directions->push_back(static_cast<D>(random.Range(0, 8)));
        return card;
    }
    // About one card in twenty gets the value 3, meant for the no-type branch; the others draw 0
    // to 2.
    card.attackType = static_cast<Card::AttackType>(random.Range(0, 20) == 0 ? 3 : random.Range(0, 3));
    card.attackPower = random.Range(0, 10);
    card.phyDef = random.Range(0, 10);
    card.magDef = random.Range(0, 10);
    // The list must exist even if no arrow is drawn, or the card would pass for an empty field.
    // Going through the directions in ascending order keeps it sorted.
    card.directions.emplace();
    for (int d = 0; d < 8; ++d) {
        if (random.Range(0, 2) == 0) card.directions->push_back(static_cast<D>(d));
    }
    return card;
}

TEST(ResolutionDifferential, AnimatedStepsAndSimulationAgreeOnRandomBoards) {
    RandomGenerator random(20261222);
    LogCapture quiet;  // the no-type attacks log
    int chains = 0;
    for (int round = 0; round < 100000; ++round) {
        AnimatedBoard animated;
        const int filled = random.Range(4, 14);  // fields drawn with repeats: some stay empty
        for (int i = 0; i < filled; ++i) {
            const int field = random.Range(0, 16);
            animated.cards[static_cast<size_t>(field)] =
                RandomCard(random, random.Range(0, 2) == 0 ? O::PLAYER_CARD : O::ENEMY_CARD);
        }
        // Walks on from a random field to the next empty one, from 15 back to 0. At most 13 fields
        // are filled, so the search ends.
        int field = random.Range(0, 16);
        while (animated.cards[static_cast<size_t>(field)].playerCard != O::NONE_CARD) field = (field + 1) % 16;
        const O mover = random.Range(0, 2) == 0 ? O::PLAYER_CARD : O::ENEMY_CARD;
        animated.cards[static_cast<size_t>(field)] = RandomCard(random, mover);

        std::array<const Card*, 16> views{};
        for (size_t i = 0; i < 16; ++i) views[i] = &animated.cards[i];
        // Must come before animated.Place, which flips owners in the very cards that views points
        // to.
        Board played = Board::FromCards(views);
        // Copied before the resolver changes played, so that both core functions start from the
        // same position.
        Board simulated = played;

        animated.Place(field);
        const auto resolution = AttackResolver::ResolvePlacementSteps(played, field);
        const int captured = AttackResolver::SimulatePlacement(simulated, field);

        ASSERT_EQ(resolution.steps, animated.steps) << "round " << round;
        int animatedCaptures = 0;
        for (const auto& step : animated.steps) animatedCaptures += step.Captures() ? 1 : 0;
        ASSERT_EQ(resolution.captured, animatedCaptures) << "round " << round;
        ASSERT_EQ(captured, animatedCaptures) << "round " << round;
        // Equal capture counts could still hide a wrong field, so the owners are compared one by
        // one.
        for (size_t i = 0; i < 16; ++i) {
            ASSERT_EQ(played.fields[i].owner, animated.cards[i].playerCard) << "round " << round << " field " << i;
            ASSERT_EQ(simulated.fields[i].owner, animated.cards[i].playerCard) << "round " << round << " field " << i;
        }
        // An attacker other than the placed card can only be a captured one attacking on.
        const bool chained = std::any_of(animated.steps.begin(), animated.steps.end(),
                                         [field](const AttackStep& step) { return step.attacker != field; });
        chains += chained ? 1 : 0;
    }
    // Without this the test could pass on boards where chains hardly occur; more than 2 in 100
    // rounds must have one.
    EXPECT_GT(chains, 2000);  // captured cards did attack on
}

}  // namespace
}  // namespace arvolt
