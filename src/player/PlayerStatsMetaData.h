#pragma once
// Server storage record: time stamps and days played; it goes along with every server save.
// Its fields copy the profile's fields of the same names, in this order.
#include <cstdint>

namespace arvolt {

struct PlayerStatsMetaData {
    int64_t lastLogin = 0;
    int64_t lastSave = 0;
    int64_t created = 0;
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
