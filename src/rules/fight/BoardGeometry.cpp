/*
 * Holds, for each field, the directions that stay on the board and the matching neighbours, built
 * at compile time. The neighbours are computed from the hand-listed directions, so the two lists
 * cannot drift apart. The lookups hand out views into this one constant table.
 */
#include "rules/fight/BoardGeometry.h"

namespace arvolt {

namespace {

using D = Card::Direction;

// The directions of every field in table order; the neighbour lists follow from them.
struct FieldTable {
    // Entry i here belongs to entry i of neighbours; only the first count entries are meaningful,
    // the rest stay zero.
    std::array<D, 8> directions;
    std::array<int, 8> neighbours;
    int count;
};

// Field 0 with E, SE, S gives neighbours 1, 5, 4. A ninth direction would index past the arrays
// and fail to compile.
constexpr FieldTable MakeField(std::initializer_list<D> directions, int field) {
    FieldTable table{};
    for (D direction : directions) {
        table.directions[static_cast<size_t>(table.count)] = direction;
        // A direction that leaves the board would be stored as -1, so the lists must name only
        // those that stay on it.
        table.neighbours[static_cast<size_t>(table.count)] =
            BoardGeometry::NeighbourInDirection(field, static_cast<int>(direction));
        ++table.count;
    }
    return table;
}

constexpr D N = D::DIRECTION_N, NE = D::DIRECTION_NE, E = D::DIRECTION_E, SE = D::DIRECTION_SE, S = D::DIRECTION_S,
            SW = D::DIRECTION_SW, W = D::DIRECTION_W, NW = D::DIRECTION_NW;

// Edge fields list their directions in this fixed order (N, S, SW, W, NW on the right edge, for example).
constexpr std::array<FieldTable, BoardGeometry::FIELD_COUNT> FIELDS = {
    MakeField({E, SE, S}, 0),
    MakeField({E, SE, S, SW, W}, 1),
    MakeField({E, SE, S, SW, W}, 2),
    MakeField({S, SW, W}, 3),
    MakeField({N, NE, E, SE, S}, 4),
    MakeField({N, NE, E, SE, S, SW, W, NW}, 5),
    MakeField({N, NE, E, SE, S, SW, W, NW}, 6),
    MakeField({N, S, SW, W, NW}, 7),
    MakeField({N, NE, E, SE, S}, 8),
    MakeField({N, NE, E, SE, S, SW, W, NW}, 9),
    MakeField({N, NE, E, SE, S, SW, W, NW}, 10),
    MakeField({N, S, SW, W, NW}, 11),
    MakeField({N, NE, E}, 12),
    MakeField({N, NE, E, W, NW}, 13),
    MakeField({N, NE, E, W, NW}, 14),
    MakeField({N, W, NW}, 15),
};

}  // namespace

std::optional<std::span<const Card::Direction>> BoardGeometry::GetAllPosibleDirectionsAttackingField(int gameFieldPos) {
    if (gameFieldPos < 0 || gameFieldPos >= FIELD_COUNT) return std::nullopt;
    const FieldTable& table = FIELDS[static_cast<size_t>(gameFieldPos)];
    // The span covers only the filled part, 3 entries for a corner, and stays valid because the
    // table has static storage.
    return std::span<const Card::Direction>(table.directions.data(), static_cast<size_t>(table.count));
}

std::optional<std::span<const int>> BoardGeometry::GetAllPosibleSurroundingGameField(int gameFieldPos) {
    if (gameFieldPos < 0 || gameFieldPos >= FIELD_COUNT) return std::nullopt;
    const FieldTable& table = FIELDS[static_cast<size_t>(gameFieldPos)];
    return std::span<const int>(table.neighbours.data(), static_cast<size_t>(table.count));
}

Card::Direction BoardGeometry::GetOppositeDirection(int direction) {
    // Checked first because % keeps the sign in C++: -5 would give -1.
    if (direction < 0 || direction >= DIRECTION_COUNT) return Card::Direction::DIRECTION_N;
    // Half a turn is four of the eight steps: 1 becomes 5, and 6 wraps to 2.
    return static_cast<Card::Direction>((direction + 4) % DIRECTION_COUNT);
}

}  // namespace arvolt
