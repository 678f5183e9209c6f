/*
 * Flattens a card into plain values and a bit set of arrows.
 */
#include "rules/fight/BoardCard.h"

namespace arvolt {

BoardCard BoardCard::FromCard(const Card& card) {
    BoardCard board;
    board.owner = card.playerCard;
    board.attackType = card.attackType;
    board.attackPower = card.attackPower;
    board.phyDef = card.phyDef;
    board.magDef = card.magDef;
    board.isWall = card.isWall;
    // A present but empty list still gives true.
    board.hasArrows = card.directions.has_value();
    if (card.directions) {
        for (const auto direction : *card.directions) {
            const int value = static_cast<int>(direction);
            // Directions 0 and 2 give binary 101; duplicates collapse, and the range check keeps
            // the shift within the byte.
            if (value >= 0 && value < 8) board.arrows = static_cast<uint8_t>(board.arrows | (1u << value));
        }
    }
    return board;
}

}  // namespace arvolt
