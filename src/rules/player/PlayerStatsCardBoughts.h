#pragma once
// Server storage record: cards received from shop packs ever and today.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.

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
