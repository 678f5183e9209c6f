#pragma once
// The quest data file ("quests.json"): the definitions and which one is the daily bonus, read with errors that
// name the file, the entry and the field, and the checks that keep every quest completable.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "quests/Quest.h"

namespace arvolt {

struct QuestData {
    static constexpr std::string_view FILE_NAME = "quests.json";
    static constexpr size_t MIN_EASY_DAILY = 3;
    static constexpr size_t MIN_MEDIUM_DAILY = 3;
    static constexpr size_t MIN_HARD_DAILY = 2;

    std::vector<Quest> quests;
    std::string dailyBonusId;
    std::vector<std::string> errors;  // "quests.json: quest Q_1: goal: must be at least 1"

    // Reads the file's text; entries that cannot be read are reported and left out.
    static QuestData Parse(std::string_view text, std::string_view fileName = FILE_NAME);
    // Appends the rule checks to errors: unique ids, the daily bonus, pool sizes, goals, stage and group refs.
    // Empty sets skip the cross-references to stages and stage groups.
    void Check(const std::set<std::string>& stageIds, const std::set<std::string>& stageGroupIds,
               std::string_view fileName = FILE_NAME);
};

// What the content check reports about the quest data.
struct QuestValidation {
    std::vector<std::string> errors;
    int daily = 0;
    int adventure = 0;
    int statics = 0;
    std::set<std::string> textKeys;  // every localisation key the quests show
};

// stageIds are stage ids without difficulty ("1_1"), stageGroupIds the group numbers ("1".."9").
QuestValidation ValidateQuests(std::string_view text, const std::set<std::string>& stageIds,
                               const std::set<std::string>& stageGroupIds,
                               std::string_view fileName = QuestData::FILE_NAME);

}  // namespace arvolt
