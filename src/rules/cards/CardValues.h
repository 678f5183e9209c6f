#pragma once
// One stat block of a card at one upgrade level: attack type, attack power, the two defences and the arrows.
// A card template holds nine of them in basic-name order (_1, _2A, _3A1, _3A2, _4A, _2B, _3B1, _3B2, _4B).
#include <cstdint>
#include <vector>

#include "rules/cards/CardEnums.h"

namespace arvolt {

struct CardValues {
    CardAttackType cardAttackType = CardAttackType::CARD_ATTACK_TYPE_NONE;
    int32_t cardAttackPower = 0;
    int32_t cardPhyDef = 0;
    int32_t cardMagDef = 0;
    std::vector<CardDirection> directions;

    bool operator==(const CardValues&) const = default;
};

}  // namespace arvolt
