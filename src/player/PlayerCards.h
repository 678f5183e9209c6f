#pragma once
// Server storage record: the bag of owned cards that are not in the deck.
// Its fields copy the profile's fields of the same names, in this order.
#include <string>
#include <vector>

namespace arvolt {

struct PlayerCards {
    std::vector<std::string> cardsInBag;

    bool operator==(const PlayerCards&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("cardsInBag", s.cardsInBag);
    }
};

}  // namespace arvolt
