#pragma once
// Server storage record: card upgrades ever and today.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.

namespace arvolt {

struct PlayerStatsUpgrades {
    int upgradesDone = 0;
    int upgradesDoneToday = 0;

    bool operator==(const PlayerStatsUpgrades&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("upgradesDone", s.upgradesDone);
        v("upgradesDoneToday", s.upgradesDoneToday);
    }
};

}  // namespace arvolt
