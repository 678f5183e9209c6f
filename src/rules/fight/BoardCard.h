#pragma once
// A card as the battle rules see it on one board field: owner, attack type, the three values, the arrows as a
// set of direction bits, the wall flag. Small and flat, so that the opponent's simulated placements copy and read
// boards without touching the heap; made from a Card when the card is put on the board.
#include <cstdint>

#include "rules/cards/Card.h"

namespace arvolt {

struct BoardCard {
    Card::Owner owner = Card::Owner::NONE_CARD;
    Card::AttackType attackType = Card::AttackType::CARD_ATTACK_TYPE_NONE;
    int32_t attackPower = 0;
    int32_t phyDef = 0;
    int32_t magDef = 0;
    uint8_t arrows = 0;      // bit d set: an arrow in Card::Direction d
    bool hasArrows = false;  // false for the blank card of an empty field (its arrow list is absent)
    bool isWall = false;
    bool present = true;  // false when a field holds no card object at all (an inconsistency, logged)

    // The card's values, arrows and owner. The arrows become a set; an instanced card's sorted arrow list
    // attacks in the same order N, NE, .. NW that the set is walked in.
    static BoardCard FromCard(const Card& card);
    static BoardCard Blank() { return {}; }
    static BoardCard Missing() {
        BoardCard card;
        card.present = false;
        return card;
    }

    bool IsSet() const { return present && owner != Card::Owner::NONE_CARD; }  // the field is occupied
    bool HasArrow(int direction) const { return (arrows >> direction) & 1u; }

    bool operator==(const BoardCard&) const = default;
};

}  // namespace arvolt
