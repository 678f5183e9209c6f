#pragma once
// Server storage record: money coins of the profile: balance, all earned and spent, and today's.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.

namespace arvolt {

struct PlayerStatsMoney {
    int money = 0;
    int moneyEarned = 0;
    int moneySpent = 0;
    int moneyEarnedToday = 0;
    int moneySpentToday = 0;

    bool operator==(const PlayerStatsMoney&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("money", s.money);
        v("moneyEarned", s.moneyEarned);
        v("moneySpent", s.moneySpent);
        v("moneyEarnedToday", s.moneyEarnedToday);
        v("moneySpentToday", s.moneySpentToday);
    }
};

}  // namespace arvolt
