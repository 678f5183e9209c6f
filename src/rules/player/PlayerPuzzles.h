#pragma once
// Server storage record: solved puzzles by difficulty; sent to the server, never taken back.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.
#include <string>
#include <vector>

namespace arvolt {

struct PlayerPuzzles {
    std::vector<std::string> easyPuzzles;
    std::vector<std::string> mediumPuzzles;
    std::vector<std::string> hardPuzzles;

    bool operator==(const PlayerPuzzles&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("easyPuzzles", s.easyPuzzles);
        v("mediumPuzzles", s.mediumPuzzles);
        v("hardPuzzles", s.hardPuzzles);
    }
};

}  // namespace arvolt
