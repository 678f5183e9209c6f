#pragma once
// The three enumerations of a card (arrow direction, owner, attack type). They are reached as Card::Direction,
// Card::Owner and Card::AttackType; they live in this small header so that CardValues can use them too.
#include <cstdint>

namespace arvolt {

// Clockwise from north; the board geometry maps each to a neighbour field.
enum class CardDirection : int32_t {
    DIRECTION_N = 0,
    DIRECTION_NE = 1,
    DIRECTION_E = 2,
    DIRECTION_SE = 3,
    DIRECTION_S = 4,
    DIRECTION_SW = 5,
    DIRECTION_W = 6,
    DIRECTION_NW = 7,
};

enum class CardOwner : int32_t {
    NONE_CARD = 0,  // the blank card of an empty field
    PLAYER_CARD = 1,
    ENEMY_CARD = 2,
};

enum class CardAttackType : int32_t {
    CARD_ATTACK_TYPE_PHY = 0,
    CARD_ATTACK_TYPE_MAG = 1,
    CARD_ATTACK_TYPE_EXTRA = 2,
    CARD_ATTACK_TYPE_NONE = 3,
};

}  // namespace arvolt
