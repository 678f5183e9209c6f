/*
 * Formats one rated candidate move as a single line of text, field before slot.
 */
#include "rules/fight/KICalculationHolder.h"

namespace arvolt {

std::string KICalculationHolder::ToString() const {
    return "gameField: " + std::to_string(gameField) + "; enemyCard: " + std::to_string(enemyCard) +
           "; cardsCaptured: " + std::to_string(cardsCaptured) + ";";
}

}  // namespace arvolt
