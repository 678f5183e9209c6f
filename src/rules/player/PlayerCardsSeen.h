#pragma once
// Server storage record: the cards the player has met.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.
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
