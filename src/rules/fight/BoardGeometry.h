#pragma once
// The geometry of the 4x4 board: fields 0..15 row by row from the top-left, north up; for each field the
// directions that stay on the board (in table order) and the neighbour in each of them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "rules/cards/Card.h"

namespace arvolt {

class BoardGeometry {
public:
    static constexpr int FIELD_COUNT = 16;
    static constexpr int SIDE = 4;
    static constexpr int DIRECTION_COUNT = 8;

    // The directions that stay on the board from a field, in table order; none for a number outside 0..15.
    static std::optional<std::span<const Card::Direction>> GetAllPosibleDirectionsAttackingField(int gameFieldPos);
    // The neighbour fields in the same order as the directions; none for a number outside 0..15 (also -1, the
    // position of views that are not board fields).
    static std::optional<std::span<const int>> GetAllPosibleSurroundingGameField(int gameFieldPos);
    // (direction + 4) mod 8; a value outside 0..7 gives N.
    static Card::Direction GetOppositeDirection(int direction);
    // The neighbour of a field in a direction, or -1 when the arrow leaves the board (or the field is invalid).
    static constexpr int NeighbourInDirection(int field, int direction) {
        if (field < 0 || field >= FIELD_COUNT || direction < 0 || direction >= DIRECTION_COUNT) return -1;
        constexpr int dRow[DIRECTION_COUNT] = {-1, -1, 0, 1, 1, 1, 0, -1};
        constexpr int dColumn[DIRECTION_COUNT] = {0, 1, 1, 1, 0, -1, -1, -1};
        const int row = field / SIDE + dRow[direction];
        const int column = field % SIDE + dColumn[direction];
        if (row < 0 || row >= SIDE || column < 0 || column >= SIDE) return -1;
        return row * SIDE + column;
    }

    // NEIGHBOURS[field][direction]: NeighbourInDirection as a table, for the resolution's inner loop.
    static const std::array<std::array<int8_t, DIRECTION_COUNT>, FIELD_COUNT> NEIGHBOURS;
};

inline constexpr std::array<std::array<int8_t, BoardGeometry::DIRECTION_COUNT>, BoardGeometry::FIELD_COUNT>
    BoardGeometry::NEIGHBOURS = [] {
        std::array<std::array<int8_t, DIRECTION_COUNT>, FIELD_COUNT> table{};
        for (int field = 0; field < FIELD_COUNT; ++field) {
            for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
                table[static_cast<size_t>(field)][static_cast<size_t>(direction)] =
                    static_cast<int8_t>(NeighbourInDirection(field, direction));
            }
        }
        return table;
    }();

}  // namespace arvolt
