#pragma once
// Server storage record: the cards the player has met.
// Its fields copy the profile's fields of the same names, in this order.
#include <string>
#include <vector>

namespace arvolt {

struct PlayerCardsSeen {
    std::vector<std::string> cardsSeen;

    bool operator==(const PlayerCardsSeen&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("cardsSeen", s.cardsSeen);
    }
};

}  // namespace arvolt
