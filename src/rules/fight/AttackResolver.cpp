/*
 * Runs the shared resolution with an observer that copies each reported step, so the list keeps
 * the chain's order.
 */
#include "rules/fight/AttackResolver.h"

namespace arvolt {

PlacementResolution AttackResolver::ResolvePlacementSteps(Board& board, int field) {
    PlacementResolution resolution;
    resolution.steps.reserve(16);
    resolution.captured =
        ResolvePlacement(board, field, [&resolution](const AttackStep& step) { resolution.steps.push_back(step); });
    return resolution;
}

}  // namespace arvolt
