#pragma once
// Server storage record: cards sold ever and today.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.

namespace arvolt {

struct PlayerStatsSells {
    int sellsDone = 0;
    int sellsDoneToday = 0;

    bool operator==(const PlayerStatsSells&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("sellsDone", s.sellsDone);
        v("sellsDoneToday", s.sellsDoneToday);
    }
};

}  // namespace arvolt
