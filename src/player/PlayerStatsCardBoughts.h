#pragma once
// Server storage record: cards received from shop packs ever and today.
// Its fields copy the profile's fields of the same names, in this order.

namespace arvolt {

struct PlayerStatsCardBoughts {
    int cardsBought = 0;
    int cardsBoughtToday = 0;

    bool operator==(const PlayerStatsCardBoughts&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("cardsBought", s.cardsBought);
        v("cardsBoughtToday", s.cardsBoughtToday);
    }
};

}  // namespace arvolt
