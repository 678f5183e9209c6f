#pragma once
// The story map's content ("stages.json"): the nine stage groups in map order, each with its stages in path
// order and its place on the map, read with errors that name the file, the entry and the field; and the checks
// that keep the map playable (unique ids, unlock lists that name existing stages, six enemy cards per stage).
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/story/Stage.h"

namespace arvolt {

class CardCatalogue;

class StageData {
public:
    static constexpr std::string_view FILE_NAME = "stages.json";
    static constexpr int GROUP_COUNT = 9;
    static constexpr size_t MIN_STAGES_PER_GROUP = 5;
    static constexpr size_t MAX_STAGES_PER_GROUP = 7;

    struct Group {
        int number = 0;              // 1..9, the "SG_" number
        std::string stageGroupJson;  // localisation key of the group's title, "SG_" + number
        std::string background;      // picture behind the group's part of the map
        float mapX = 0;              // left edge of the group's part of the map
        float mapWidth = 0;
        std::vector<Stage> stages;   // in path order
    };

    std::vector<Group> groups;
    std::vector<std::string> errors;  // "stages.json: stage 3_4: enemyCardIds: needs 6 card numbers"

    // Reads the file's text and checks what the game needs of it: shapes, unique ids, unlock lists naming stages.
    static StageData Parse(std::string_view text, std::string_view fileName = FILE_NAME);
    // The story map's design rules: nine groups of 5 to 7 stages, every stage reachable along the unlock paths,
    // custom enemy hands of exactly six cards.
    void CheckDesign(std::string_view fileName = FILE_NAME);
    // Checks the enemy cards against the card catalogue: numbers of the stage's own group, valid custom ids.
    void CheckCards(const CardCatalogue& catalogue, std::string_view fileName = FILE_NAME);
    bool Ok() const { return errors.empty(); }

    const Stage* FindStage(std::string_view stageId) const;
    std::vector<const Stage*> AllStages() const;
    std::set<std::string> StageIds() const;        // "1_1", ...
    std::set<std::string> StageGroupIds() const;   // "1".."9", as quests name them
    std::set<std::string> TextKeys() const;        // stage and group names
    std::set<std::string> PictureNames() const;    // stage pictures and group backgrounds
    // The stage an id with difficulty suffix names ("3_4_EASY" -> stage 3_4), or none.
    const Stage* FindStageByPlayedId(std::string_view playedId) const;

private:
    void CheckUnlockLists(std::string_view fileName);
    void FillUnlockSprites();
};

}  // namespace arvolt
