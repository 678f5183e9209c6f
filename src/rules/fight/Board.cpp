/*
 * Builds a board from card pointers and counts its fields by scanning them.
 */
#include "rules/fight/Board.h"

namespace arvolt {

Board Board::FromCards(std::span<const Card* const, BoardGeometry::FIELD_COUNT> cards) {
    Board board;
    for (size_t field = 0; field < cards.size(); ++field) {
        board.fields[field] = cards[field] ? BoardCard::FromCard(*cards[field]) : BoardCard::Missing();
    }
    return board;
}

int Board::CountOwned(Card::Owner owner) const {
    int count = 0;
    // A missing card still has owner NONE_CARD, so the present check keeps it out of that count.
    for (const auto& card : fields) count += card.present && card.owner == owner ? 1 : 0;
    return count;
}

int Board::CountEmpty() const {
    int count = 0;
    for (const auto& card : fields) count += card.IsSet() ? 0 : 1;
    return count;
}

}  // namespace arvolt
