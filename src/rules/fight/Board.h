#pragma once
// The 16 fields of a match board as the battle rules see them, indexed by field number. The match controller
// builds it from its board views' cards; the opponent's search and the server keep one of their own.
#include <array>
#include <span>

#include "rules/cards/Card.h"
#include "rules/fight/BoardCard.h"
#include "rules/fight/BoardGeometry.h"

namespace arvolt {

class Board {
public:
    std::array<BoardCard, BoardGeometry::FIELD_COUNT> fields{};  // all blank at first

    // One entry per field; nullptr is a field without a card object.
    static Board FromCards(std::span<const Card* const, BoardGeometry::FIELD_COUNT> cards);

    BoardCard& operator[](int field) { return fields[static_cast<size_t>(field)]; }
    const BoardCard& operator[](int field) const { return fields[static_cast<size_t>(field)]; }

    int CountOwned(Card::Owner owner) const;
    int CountEmpty() const;
    bool operator==(const Board&) const = default;
};

}  // namespace arvolt
