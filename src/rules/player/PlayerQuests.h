#pragma once
// Server storage record: won stages and the quest lists.
// The profile is made of the records in turn, so its fields are the profile's fields, in this order.
#include <string>
#include <vector>

namespace arvolt {

struct PlayerQuests {
    std::vector<std::string> stagesPlayed;
    std::vector<std::string> dailyQuestsDoneAndTaken;
    std::vector<std::string> dailyQuestsDone;
    std::vector<std::string> dailyQuests;
    std::vector<std::string> staticQuestsDoneAndTaken;
    std::vector<std::string> staticQuestsDone;
    std::vector<std::string> adventureQuestsDoneAndTaken;
    std::vector<std::string> adventureQuestsDone;
    std::vector<std::string> dailyStages;

    bool operator==(const PlayerQuests&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("stagesPlayed", s.stagesPlayed);
        v("dailyQuestsDoneAndTaken", s.dailyQuestsDoneAndTaken);
        v("dailyQuestsDone", s.dailyQuestsDone);
        v("dailyQuests", s.dailyQuests);
        v("staticQuestsDoneAndTaken", s.staticQuestsDoneAndTaken);
        v("staticQuestsDone", s.staticQuestsDone);
        v("adventureQuestsDoneAndTaken", s.adventureQuestsDoneAndTaken);
        v("adventureQuestsDone", s.adventureQuestsDone);
        v("dailyStages", s.dailyStages);
    }
};

}  // namespace arvolt
