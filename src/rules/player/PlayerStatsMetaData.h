#pragma once
// Server storage record: time stamps and days played; it goes along with every server save.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.
#include <cstdint>

namespace arvolt {

struct PlayerStatsMetaData {
    int64_t lastLogin = 0;  // time of the last daily reset
    int64_t lastSave = 0;
    int64_t created = 0;  // identity of this profile's history
    int dailyLogins = 0;

    bool operator==(const PlayerStatsMetaData&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("lastLogin", s.lastLogin);
        v("lastSave", s.lastSave);
        v("created", s.created);
        v("dailyLogins", s.dailyLogins);
    }
};

}  // namespace arvolt
