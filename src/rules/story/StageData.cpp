/*
 * Reads the story map from JSON, links its stages to each other and checks the result. Parse reads
 * the groups with their stages, then checks the unlock lists and fills in the unlock pictures.
 * CheckDesign and CheckCards are separate passes over the parsed data: one for the size of the map
 * and whether each stage can be reached, the other for the card numbers and ids. The passes append
 * to one error list, and a stage that cannot be read is left out, so later passes see only what
 * was kept.
 */
#include "rules/story/StageData.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "rules/cards/CardCatalogue.h"
#include "rules/cards/ContentJson.h"

namespace arvolt {

namespace {

using nlohmann::json;

// Collects the errors of one entry with the file and entry in front.
class EntryErrors {
public:
    // Keeps a reference to the caller's list, which must outlive the object. Several of these may
    // write to one list, and the errors then stay in the order they were found.
    EntryErrors(std::vector<std::string>& errors, std::string prefix) : errors(errors), prefix(std::move(prefix)) {}
    void Add(std::string_view field, std::string_view problem) {
        errors.push_back(prefix + ": " + std::string(field) + ": " + std::string(problem));
    }

private:
    std::vector<std::string>& errors;
    std::string prefix;
};

// The result says whether the field is acceptable, not whether it was there: a missing optional
// field gives true and leaves out as it was. A wrong type is an error even for an optional field.
bool ReadString(const json& entry, const char* field, std::string& out, EntryErrors& errors, bool required) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) {
            errors.Add(field, "missing");
        }
        return !required;
    }
    if (!it->is_string()) {
        errors.Add(field, "must be a text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadInt(const json& entry, const char* field, int& out, EntryErrors& errors, bool required) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        if (required) {
            errors.Add(field, "missing");
        }
        return !required;
    }
    // A number written as 2.0 is refused too, because nlohmann stores it as a float.
    if (!it->is_number_integer()) {
        errors.Add(field, "must be an integer");
        return false;
    }
    out = it->get<int>();
    return true;
}

// The field is required, so a missing one and a wrong type share one message. Integers count as
// numbers here: 12 and 12.5 both pass.
bool ReadFloat(const json& entry, const char* field, float& out, EntryErrors& errors) {
    auto it = entry.find(field);
    if (it == entry.end() || !it->is_number()) {
        errors.Add(field, "must be a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

// The list is optional: a missing one counts as read and leaves out unchanged. One element that is
// not a text refuses the whole list, so out never receives a part of it.
bool ReadStrings(const json& entry, const char* field, std::vector<std::string>& out, EntryErrors& errors) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        return true;
    }
    if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_string(); })) {
        errors.Add(field, "must be a list of texts");
        return false;
    }
    out = it->get<std::vector<std::string>>();
    return true;
}

// "3_4_EASY" -> ("3_4", "EASY"); a played id always ends in one of the three difficulties.
std::optional<std::pair<std::string, Stage::Difficulty>> SplitPlayedId(std::string_view playedId) {
    // The cut is at the last underscore because the stage id holds one itself; the first would
    // split "3_4_EASY" into "3" and "4_EASY".
    const size_t cut = playedId.rfind('_');
    if (cut == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<Stage::Difficulty> difficulty = Stage::ParseDifficulty(playedId.substr(cut + 1));
    // TUTORIAL is a valid difficulty name, but GetStageID makes no id with it, so it is refused as
    // an ending.
    if (!difficulty || *difficulty == Stage::Difficulty::TUTORIAL) {
        return std::nullopt;
    }
    return std::make_pair(std::string(playedId.substr(0, cut)), *difficulty);
}

std::optional<Stage> ReadStage(const json& entry, int groupNumber, const std::string& where,
                               std::vector<std::string>& errors) {
    // Looked up ahead of the real read, without reporting, so that the errors can name the stage.
    // A missing id shows as "?" and is reported by ReadString below.
    std::string id = entry.contains("stageId") && entry["stageId"].is_string() ? entry["stageId"].get<std::string>()
                                                                             : std::string();
    EntryErrors entryErrors(errors, where + ": stage " + (id.empty() ? "?" : id));
    // The readers' results are not used below. Reading goes on after a failure, so one run lists
    // the problems of several fields, and growth of the list past this size is what drops the
    // stage at the end.
    const size_t before = errors.size();
    Stage stage;
    stage.stageGroup = groupNumber;
    ReadString(entry, "stageId", stage.stageId, entryErrors, true);
    ReadString(entry, "stageNameJson", stage.stageNameJson, entryErrors, true);
    ReadInt(entry, "stageMoney", stage.stageMoney, entryErrors, true);
    ReadInt(entry, "minRarityEasy", stage.minRarityEasy, entryErrors, false);
    ReadInt(entry, "minRarityMedium", stage.minRarityMedium, entryErrors, false);
    ReadInt(entry, "minRarityHard", stage.minRarityHard, entryErrors, false);
    ReadStrings(entry, "customEnemyCards", stage.customEnemyCards, entryErrors);
    ReadStrings(entry, "stagesToUnlockAnd", stage.stagesToUnlockAnd, entryErrors);
    ReadStrings(entry, "stagesToUnlockOr", stage.stagesToUnlockOr, entryErrors);
    ReadString(entry, "stageSprite", stage.stageSprite, entryErrors, true);
    auto cards = entry.find("enemyCardIds");
    if (cards == entry.end() || !cards->is_array() ||
        !std::all_of(cards->begin(), cards->end(), [](const json& v) { return v.is_number_integer(); })) {
        entryErrors.Add("enemyCardIds", "must be a list of card numbers");
    } else {
        stage.enemyCardIds = cards->get<std::vector<int>>();
        if (stage.enemyCardIds.size() != Stage::ENEMY_CARD_COUNT) {
            entryErrors.Add("enemyCardIds", "needs 6 card numbers, has " + std::to_string(stage.enemyCardIds.size()));
        }
    }
    auto position = entry.find("mapPosition");
    if (position == entry.end() || !position->is_object()) {
        entryErrors.Add("mapPosition", "must be an object with x and y");
    } else {
        // A second prefix for the nested fields. It writes to the same list, so a bad coordinate
        // also drops the stage.
        EntryErrors positionErrors(errors, where + ": stage " + id + ": mapPosition");
        ReadFloat(*position, "x", stage.mapPosition.x, positionErrors);
        ReadFloat(*position, "y", stage.mapPosition.y, positionErrors);
    }
    if (stage.stageMoney < 0) {
        entryErrors.Add("stageMoney", "must not be negative");
    }
    // The underscore belongs to the test: with "3" alone, a stage "31_2" would pass as one of
    // group 3.
    const std::string prefix = std::to_string(groupNumber) + "_";
    if (!stage.stageId.empty() && !stage.stageId.starts_with(prefix)) {
        entryErrors.Add("stageId", "must start with its group's number, " + prefix);
    }
    // Compared only when both texts are there, so a missing field is not reported a second time.
    // Stage "3_4" must have the name key "S_3_4".
    if (!stage.stageId.empty() && !stage.stageNameJson.empty() && stage.stageNameJson != "S_" + stage.stageId) {
        entryErrors.Add("stageNameJson", "must be S_" + stage.stageId);
    }
    if (errors.size() != before) {
        return std::nullopt;
    }
    return stage;
}

// One text field of every group and one of every stage in it.
std::set<std::string> GroupAndStageTexts(const std::vector<StageData::Group>& groups,
                                         std::string StageData::Group::*groupField, std::string Stage::*stageField) {
    // The two member pointers choose the fields to collect, so TextKeys and PictureNames share
    // this walk. The set merges texts that occur more than once.
    std::set<std::string> texts;
    for (const StageData::Group& group : groups) {
        texts.insert(group.*groupField);
        for (const Stage& stage : group.stages) {
            texts.insert(stage.*stageField);
        }
    }
    return texts;
}

}  // namespace

StageData StageData::Parse(std::string_view text, std::string_view fileName) {
    StageData data;
    const std::string file(fileName);
    const auto parsed = ContentJson::ParseObject(text, file, data.errors);
    if (!parsed) {
        return data;
    }
    const json& root = *parsed;
    auto groups = root.find("stageGroups");
    if (groups == root.end() || !groups->is_array()) {
        data.errors.push_back(file + ": stageGroups: must be a list of stage groups");
        return data;
    }
    for (size_t gi = 0; gi < groups->size(); ++gi) {
        const json& entry = (*groups)[gi];
        const std::string where = file + ": stageGroups[" + std::to_string(gi) + "]";
        if (!entry.is_object()) {
            data.errors.push_back(where + ": must be an object");
            continue;
        }
        EntryErrors groupErrors(data.errors, where);
        Group group;
        bool ok = ReadInt(entry, "number", group.number, groupErrors, true);
        // The call stands before ok so that it runs even after an earlier failure; with ok first,
        // && would skip it and its error would go unreported.
        ok = ReadString(entry, "stageGroupJson", group.stageGroupJson, groupErrors, true) && ok;
        ok = ReadString(entry, "background", group.background, groupErrors, true) && ok;
        ok = ReadFloat(entry, "mapX", group.mapX, groupErrors) && ok;
        ok = ReadFloat(entry, "mapWidth", group.mapWidth, groupErrors) && ok;
        // The whole group is skipped here, its stages unread, so unlock lists elsewhere that name
        // one of them are reported as well.
        if (!ok) {
            continue;
        }
        // Groups count from 1 in file order, so the entry at index 2 must carry number 3. A wrong
        // number is only reported; the group and its stages are still read.
        if (group.number != static_cast<int>(gi) + 1) {
            groupErrors.Add("number", "must be " + std::to_string(gi + 1) + " (groups in map order)");
        }
        if (group.stageGroupJson != "SG_" + std::to_string(group.number)) {
            groupErrors.Add("stageGroupJson", "must be SG_" + std::to_string(group.number));
        }
        auto stages = entry.find("stages");
        if (stages == entry.end() || !stages->is_array()) {
            groupErrors.Add("stages", "must be a list of stages");
            continue;
        }
        for (const json& stageEntry : *stages) {
            if (!stageEntry.is_object()) {
                groupErrors.Add("stages", "every stage must be an object");
                continue;
            }
            // A stage with errors is left out while the rest of its group is kept.
            if (std::optional<Stage> stage = ReadStage(stageEntry, group.number, file, data.errors)) {
                group.stages.push_back(std::move(*stage));
            }
        }
        data.groups.push_back(std::move(group));
    }
    // Both steps need the groups complete, because a stage may be unlocked by one that stands
    // later in the file.
    data.CheckUnlockLists(fileName);
    data.FillUnlockSprites();
    return data;
}

void StageData::CheckUnlockLists(std::string_view fileName) {
    const std::string file(fileName);
    std::map<std::string, int> seen;
    for (const Stage* stage : AllStages()) {
        // Reports at the second use only, so an id used three times still gives one error.
        if (++seen[stage->stageId] == 2) {
            errors.push_back(file + ": stage " + stage->stageId + ": stageId: used twice");
        }
    }
    int open = 0;
    for (const Stage* stage : AllStages()) {
        // Both lists are checked, although GetStagesToUnlock uses only one of them when both have
        // entries.
        for (const auto* list : {&stage->stagesToUnlockAnd, &stage->stagesToUnlockOr}) {
            const char* field = list == &stage->stagesToUnlockAnd ? "stagesToUnlockAnd" : "stagesToUnlockOr";
            for (const std::string& id : *list) {
                // The tests run from the form of the id to its meaning: a known ending, then a
                // stage that exists, then one other than this stage. For stage 3_4, "3_4_EASY"
                // passes the first two and fails the last.
                auto split = SplitPlayedId(id);
                if (!split) {
                    errors.push_back(file + ": stage " + stage->stageId + ": " + field + ": '" + id +
                                     "' is not a stage id with _EASY, _MEDIUM or _HARD");
                } else if (FindStage(split->first) == nullptr) {
                    errors.push_back(file + ": stage " + stage->stageId + ": " + field + ": no stage '" +
                                     split->first + "'");
                } else if (split->first == stage->stageId) {
                    errors.push_back(file + ": stage " + stage->stageId + ": " + field + ": unlocks itself");
                }
            }
        }
        // A stage with two empty lists is one that IsStageUnlocked opens on EASY with nothing won.
        if (stage->stagesToUnlockAnd.empty() && stage->stagesToUnlockOr.empty()) {
            ++open;
        }
    }
    // Reported only when the list holds no other error, since a stage dropped for an error may
    // have been the open one.
    if (!groups.empty() && open == 0 && errors.empty()) {
        errors.push_back(file + ": stageGroups: no stage is open from the start");
    }
}

void StageData::CheckDesign(std::string_view fileName) {
    const std::string file(fileName);
    // Parse does not run this pass, so a smaller map can be read without these errors. The limits
    // are written out in the messages here and below, and must change together with the constants.
    if (groups.size() != GROUP_COUNT) {
        errors.push_back(file + ": stageGroups: needs 9 stage groups, has " + std::to_string(groups.size()));
    }
    for (const Group& group : groups) {
        if (group.stages.size() < MIN_STAGES_PER_GROUP || group.stages.size() > MAX_STAGES_PER_GROUP) {
            errors.push_back(file + ": stage group SG_" + std::to_string(group.number) + ": stages: needs 5 to 7, has " +
                             std::to_string(group.stages.size()));
        }
    }
    for (const Stage* stage : AllStages()) {
        if (!stage->customEnemyCards.empty() && stage->customEnemyCards.size() != Stage::ENEMY_CARD_COUNT) {
            // The game falls back to enemyCardIds without a word; content that means a custom hand must give six.
            errors.push_back(file + ": stage " + stage->stageId + ": customEnemyCards: needs 6 card ids or none, has " +
                             std::to_string(stage->customEnemyCards.size()));
        }
    }
    // Win every stage that is open on EASY until nothing new opens: what stays closed can never be played.
    std::vector<std::string> won;
    // A stage won in a pass counts at once for the stages after it, so a chain in map order falls
    // in one pass, while a chain against it needs a pass for each link. The loop ends because a
    // further pass needs at least one newly won stage, and no stage is added twice.
    for (bool opened = true; opened;) {
        opened = false;
        for (const Stage* stage : AllStages()) {
            const std::string id = *stage->GetStageID(Stage::Difficulty::EASY);
            if (std::find(won.begin(), won.end(), id) == won.end() &&
                stage->IsStageUnlocked(Stage::Difficulty::EASY, won)) {
                won.push_back(id);
                opened = true;
            }
        }
    }
    // Two stages that each wait for the other's EASY win never enter the list, so both are
    // reported here.
    for (const Stage* stage : AllStages()) {
        if (std::find(won.begin(), won.end(), *stage->GetStageID(Stage::Difficulty::EASY)) == won.end()) {
            errors.push_back(file + ": stage " + stage->stageId + ": stagesToUnlock: can never be unlocked");
        }
    }
}

void StageData::FillUnlockSprites() {
    for (Group& group : groups) {
        for (Stage& stage : group.stages) {
            // Cleared first, so a second run does not double the pictures.
            stage.unlockSprites.clear();
            for (const std::string& id : stage.GetStagesToUnlock(Stage::Difficulty::EASY)) {
                // An id that leads to no stage is passed over here, as CheckUnlockLists has
                // already reported it in Parse. The pointer stays good because the loop adds
                // pictures to a stage but never moves the stages themselves.
                if (const Stage* unlocking = FindStageByPlayedId(id)) {
                    stage.unlockSprites.push_back(unlocking->stageSprite);
                }
            }
        }
    }
}

void StageData::CheckCards(const CardCatalogue& catalogue, std::string_view fileName) {
    const std::string file(fileName);
    // Card numbers are indexes into allCards, so the valid ones run from 1 to cardCount - 1; 0 is
    // refused below.
    const auto cardCount = static_cast<int>(catalogue.allCards.size());
    auto isCardId = [&](const std::string& id) {
        const size_t cut = id.find('_');
        if (cut == std::string::npos || cut == 0) {
            return false;
        }
        int number = 0;
        for (size_t i = 0; i < cut; ++i) {
            // The size test stops a long run of digits soon after the value passes the catalogue:
            // with 200 cards, "99999" is refused at its fourth digit, when the number is 999.
            if (id[i] < '0' || id[i] > '9' || number > cardCount) {
                return false;
            }
            number = number * 10 + (id[i] - '0');
        }
        if (number <= 0 || number >= cardCount) {
            return false;
        }
        // The whole id must equal one of the card's names, so a known number with an unknown
        // suffix is refused.
        const auto names = catalogue.allCards[static_cast<size_t>(number)].GetCardBasicNames();
        return std::find(names.begin(), names.end(), id) != names.end();
    };
    for (const Stage* stage : AllStages()) {
        const std::string where = file + ": stage " + stage->stageId + ": ";
        for (size_t i = 0; i < stage->enemyCardIds.size(); ++i) {
            const int number = stage->enemyCardIds[i];
            const std::string field = "enemyCardIds[" + std::to_string(i) + "]: ";
            // The range is tested first, so StageGroupOf is asked only about numbers inside the
            // catalogue. Its result is compared with stageGroup - 1: a card for SG_3 must give 2.
            if (number <= 0 || number >= cardCount) {
                errors.push_back(where + field + "no card number " + std::to_string(number));
            } else if (catalogue.StageGroupOf(number) != stage->stageGroup - 1) {
                errors.push_back(where + field + "card " + std::to_string(number) + " is not a card of SG_" +
                                 std::to_string(stage->stageGroup));
            }
        }
        for (size_t i = 0; i < stage->customEnemyCards.size(); ++i) {
            // Custom cards only have to exist; unlike the numbers above, they may belong to
            // another group.
            if (!isCardId(stage->customEnemyCards[i])) {
                errors.push_back(where + "customEnemyCards[" + std::to_string(i) + "]: no card '" +
                                 stage->customEnemyCards[i] + "'");
            }
        }
    }
}

// When an id is used twice, the first stage in map order is found. The pointer leads into groups
// and must not be kept across a change to the groups or their stages.
const Stage* StageData::FindStage(std::string_view stageId) const {
    for (const Group& group : groups) {
        for (const Stage& stage : group.stages) {
            if (stage.stageId == stageId) {
                return &stage;
            }
        }
    }
    return nullptr;
}

// The ending must be valid but is otherwise ignored: "3_4_EASY" and "3_4_HARD" both find stage
// 3_4.
const Stage* StageData::FindStageByPlayedId(std::string_view playedId) const {
    auto split = SplitPlayedId(playedId);
    return split ? FindStage(split->first) : nullptr;
}

// Lists the stages group by group in map order. The pointers lead into groups, so adding or
// removing a group or stage while holding them would leave them dangling; the checks that use this
// list only append to errors.
std::vector<const Stage*> StageData::AllStages() const {
    std::vector<const Stage*> all;
    for (const Group& group : groups) {
        for (const Stage& stage : group.stages) {
            all.push_back(&stage);
        }
    }
    return all;
}

std::set<std::string> StageData::StageIds() const {
    std::set<std::string> ids;
    for (const Stage* stage : AllStages()) {
        ids.insert(stage->stageId);
    }
    return ids;
}

std::set<std::string> StageData::StageGroupIds() const {
    std::set<std::string> ids;
    for (const Group& group : groups) {
        // The bare number as text, "3" and not "SG_3".
        ids.insert(std::to_string(group.number));
    }
    return ids;
}

std::set<std::string> StageData::TextKeys() const {
    return GroupAndStageTexts(groups, &Group::stageGroupJson, &Stage::stageNameJson);
}

// unlockSprites needs no walk of its own, since FillUnlockSprites copies its entries from the
// stageSprite fields collected here.
std::set<std::string> StageData::PictureNames() const {
    return GroupAndStageTexts(groups, &Group::background, &Stage::stageSprite);
}

}  // namespace arvolt
