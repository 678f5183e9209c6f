#pragma once
// One attack of one card on one neighbour field, as the battle rules decide it; the match scene plays each step
// back as the card views' animations.
#include <cstdint>
#include <string_view>

#include "rules/cards/Card.h"

namespace arvolt {

struct AttackStep {
    enum class Kind : uint8_t {
        CAPTURE,      // the defender has no arrow pointing back: it changes sides without a battle
        BATTLE_WON,   // the defender is taken and attacks on later in the chain
        BATTLE_LOST,  // the defender holds
        NO_TYPE,      // the attacker has no attack type; logged, the defender holds
    };

    int8_t attacker = -1;  // field numbers
    Card::Direction direction = Card::Direction::DIRECTION_N;
    int8_t defender = -1;
    Kind kind = Kind::CAPTURE;
    Card::Owner newOwner = Card::Owner::NONE_CARD;  // the defender's owner after the step

    // Whether the defender changes sides (and its view plays the capture animation rather than the defending one).
    bool Captures() const { return kind == Kind::CAPTURE || kind == Kind::BATTLE_WON; }
    static std::string_view KindName(Kind kind);  // "capture", "battle-won", "battle-lost", "no-type"

    bool operator==(const AttackStep&) const = default;
};

}  // namespace arvolt
