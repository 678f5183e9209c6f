#pragma once
// Server storage record: the bag of owned cards that are not in the deck.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.
#include <string>
#include <vector>

namespace arvolt {

struct PlayerCards {
    std::vector<std::string> cardsInBag;  // one entry per owned copy

    bool operator==(const PlayerCards&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("cardsInBag", s.cardsInBag);
    }
};

}  // namespace arvolt
