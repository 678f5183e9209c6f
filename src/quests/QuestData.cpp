/*
 * Turns the quest JSON into Quest records and tests them against the rules that QuestManager and
 * QuestProgress rely on. Parse gathers unreadable input in the errors list and Check appends rule
 * violations to that same list, so Parse has to run first and one report can carry several
 * problems. ValidateQuests runs both on a whole text, then derives the counts per kind and the
 * localisation keys from the quests that were read. The small helpers map a quest to its text keys
 * and split the difficulty off a stage id.
 */
#include "quests/QuestData.h"

#include <map>
#include <nlohmann/json.hpp>

#include "rules/cards/ContentJson.h"

namespace arvolt {

namespace {

constexpr std::string_view STAGE_SUFFIXES[] = {"_EASY", "_MEDIUM", "_HARD"};

std::string EntryName(const Quest& quest) { return "quest " + quest.questId; }

// The stage id of a won stage is the base id followed by its difficulty.
bool IsStageIdWithDifficulty(const std::string& id, const std::set<std::string>& stageIds) {
    // "1_1_EASY" loses its last five characters and "1_1" is looked up. A bare "_EASY" is refused
    // because no base id would remain. With an empty set, a known suffix after a non-empty base is
    // enough.
    for (std::string_view suffix : STAGE_SUFFIXES) {
        if (id.size() > suffix.size() && id.ends_with(suffix)) {
            return stageIds.empty() || stageIds.contains(id.substr(0, id.size() - suffix.size()));
        }
    }
    return false;
}

// Counter types are measured by a running count against goal, so Check demands a goal for them;
// the two stage types are completed by won stages.
bool IsCounterType(Quest::QuestType type) {
    return type != Quest::QuestType::STAGE && type != Quest::QuestType::STAGE_GROUP;
}

std::string DescriptionKey(const Quest& quest) {
    switch (quest.questType) {
        case Quest::QuestType::STAGE: return "quest_stage_description";
        case Quest::QuestType::STAGE_GROUP: return "quest_stage_group_description";
        case Quest::QuestType::UPGRADES_DONE: return "quest_upgrade_done_description";
        case Quest::QuestType::SELLS_DONE: return "quest_sells_done_description";
        case Quest::QuestType::MONEY_SPENT: return "quest_money_spent_description";
        case Quest::QuestType::MONEY_EARNED: return "quest_money_earned_description";
        case Quest::QuestType::CARDS_BOUGHT: return "quest_cards_bought_description";
        case Quest::QuestType::DAILY_BONUS:
            return quest.daily ? "quest_daily_bonus_description" : "quest_static_daily_bonus_description";
    }
    // Reached only by a value outside the enum. Leaving out a default label lets compilers warn
    // here when a quest type is added.
    return "";
}

// Used when a quest has no title of its own. Stage "1_1" gives "S_1_1" and group "3" gives "SG_3";
// the other types ignore stageId and share one key per type.
std::string DefaultTitleKey(const Quest& quest) {
    switch (quest.questType) {
        case Quest::QuestType::STAGE: return "S_" + quest.stageId;
        case Quest::QuestType::STAGE_GROUP: return "SG_" + quest.stageId;
        case Quest::QuestType::UPGRADES_DONE: return "quest_upgrade_done";
        case Quest::QuestType::SELLS_DONE: return "quest_sells_done";
        case Quest::QuestType::MONEY_SPENT: return "quest_money_spent";
        case Quest::QuestType::MONEY_EARNED: return "quest_money_earned";
        case Quest::QuestType::CARDS_BOUGHT: return "quest_cards_bought";
        case Quest::QuestType::DAILY_BONUS: return "quest_daily_bonus";
    }
    return "";
}

}  // namespace

QuestData QuestData::Parse(std::string_view text, std::string_view fileName) {
    QuestData data;
    const std::string file(fileName);
    auto json = ContentJson::ParseObject(text, file, data.errors);
    // Without a JSON object there is nothing to read, so the result has no quests and the reason
    // is in errors.
    if (!json) {
        return data;
    }
    if (auto it = json->find("dailyBonus"); it != json->end() && it->is_string()) {
        data.dailyBonusId = it->get<std::string>();
    } else {
        // Reading goes on after this, so faulty quests are reported in the same pass. dailyBonusId
        // stays empty, which keeps Check from reporting the bonus a second time.
        data.errors.push_back(file + ": dailyBonus: must name the daily bonus quest");
    }
    ContentJson::ReadRecords(*json, {"quests", "quests", "questId", "quest"}, file, data.quests, data.errors);
    return data;
}

// Works on whatever Parse kept and can run on an empty list: the bonus test is then silent if no
// id was read, but the three pool minimums still each add an error.
void QuestData::Check(const std::set<std::string>& stageIds, const std::set<std::string>& stageGroupIds,
                      std::string_view fileName) {
    const std::string file(fileName);
    auto fail = [&](const Quest& quest, const std::string& field, const std::string& why) {
        errors.push_back(file + ": " + EntryName(quest) + ": " + field + ": " + why);
    };
    std::set<std::string> seen;
    std::map<Quest::QuestDifficulty, size_t> dailyPools;
    const Quest* bonus = nullptr;
    for (const Quest& quest : quests) {
        if (!seen.insert(quest.questId).second) {
            fail(quest, "questId", "used by an earlier quest");
        }
        // The first quest with the id counts, the same one GetQuestById would return.
        if (quest.questId == dailyBonusId && bonus == nullptr) {
            bonus = &quest;
        }
        // The default goal of -1 would be met by a count of 0, completing the quest before the
        // player has done anything.
        if (IsCounterType(quest.questType) && quest.goal < 1) {
            fail(quest, "goal", "must be at least 1");
        }
        if (quest.specialMoney < -1) {
            fail(quest, "specialMoney", "must be -1 (by difficulty) or a reward of 0 or more");
        }
        switch (quest.questType) {
            case Quest::QuestType::STAGE:
                if (quest.questDifficulty == Quest::QuestDifficulty::ALL) {
                    fail(quest, "questDifficulty", "a stage quest needs EASY, MEDIUM or HARD");
                }
                if (!quest.daily) {
                    fail(quest, "daily", "stage quests are only checked in the daily list");
                }
                if (quest.stageId.empty() || (!stageIds.empty() && !stageIds.contains(quest.stageId))) {
                    fail(quest, "stageId", "no stage '" + quest.stageId + "'");
                }
                break;
            case Quest::QuestType::STAGE_GROUP:
                if (quest.daily) {
                    fail(quest, "daily", "stage group quests are only completed as adventure quests");
                }
                if (quest.stageId.empty() || (!stageGroupIds.empty() && !stageGroupIds.contains(quest.stageId))) {
                    fail(quest, "stageId", "no stage group '" + quest.stageId + "'");
                }
                // QuestProgress asks whether all listed stages are won, which is true for an empty
                // list, so such a quest would be done at the first check.
                if (quest.stagesPlayed.empty()) {
                    fail(quest, "stagesPlayed", "must name the stages to win");
                }
                for (size_t i = 0; i < quest.stagesPlayed.size(); ++i) {
                    if (!IsStageIdWithDifficulty(quest.stagesPlayed[i], stageIds)) {
                        fail(quest, "stagesPlayed[" + std::to_string(i) + "]",
                             "no stage '" + quest.stagesPlayed[i] + "' (a stage id and _EASY, _MEDIUM or _HARD)");
                    }
                }
                break;
            default: break;
        }
        // The daily bonus is added to the day's list without a draw, so it does not count towards
        // a pool. A daily stage quest with ALL gets two errors, one from the switch and one from
        // here.
        if (quest.daily && quest.questType != Quest::QuestType::DAILY_BONUS) {
            if (quest.questDifficulty == Quest::QuestDifficulty::ALL) {
                fail(quest, "questDifficulty", "a daily quest needs EASY, MEDIUM or HARD to be drawn");
            } else {
                dailyPools[quest.questDifficulty] += 1;
            }
        }
    }
    if (!dailyBonusId.empty() && bonus == nullptr) {
        errors.push_back(file + ": dailyBonus: no quest '" + dailyBonusId + "'");
    } else if (bonus != nullptr && (!bonus->daily || bonus->questType != Quest::QuestType::DAILY_BONUS)) {
        errors.push_back(file + ": dailyBonus: quest '" + dailyBonusId + "' must be a daily DAILY_BONUS quest");
    }
    const std::pair<Quest::QuestDifficulty, size_t> minimums[] = {{Quest::QuestDifficulty::EASY, MIN_EASY_DAILY},
                                                                  {Quest::QuestDifficulty::MEDIUM, MIN_MEDIUM_DAILY},
                                                                  {Quest::QuestDifficulty::HARD, MIN_HARD_DAILY}};
    for (auto [difficulty, minimum] : minimums) {
        // The map's operator[] creates a missing entry as 0, so a difficulty without any daily
        // quest is reported as "found 0".
        if (dailyPools[difficulty] < minimum) {
            errors.push_back(file + ": quests: the daily list needs at least " + std::to_string(minimum) + " " +
                             std::string(Quest::DifficultyName(difficulty)) + " daily quests, found " +
                             std::to_string(dailyPools[difficulty]));
        }
    }
}

QuestValidation ValidateQuests(std::string_view text, const std::set<std::string>& stageIds,
                               const std::set<std::string>& stageGroupIds, std::string_view fileName) {
    QuestData data = QuestData::Parse(text, fileName);
    data.Check(stageIds, stageGroupIds, fileName);
    QuestValidation result;
    result.errors = std::move(data.errors);
    result.textKeys = {"quest_received",           "quest_collect_button",   "quest_stage_short_description",
                       "quest_difficulty_easy",    "quest_difficulty_medium", "quest_difficulty_hard"};
    // The kinds follow the order of tests in QuestManager::InitQuests: daily wins over the type,
    // so a daily bonus counts as daily, and what is neither daily nor a stage group is static.
    for (const Quest& quest : data.quests) {
        if (quest.daily) {
            result.daily += 1;
        } else if (quest.questType == Quest::QuestType::STAGE_GROUP) {
            result.adventure += 1;
        } else {
            result.statics += 1;
        }
        result.textKeys.insert(quest.title.empty() ? DefaultTitleKey(quest) : quest.title);
        result.textKeys.insert(DescriptionKey(quest));
        if (quest.questType == Quest::QuestType::STAGE) {
            // Added even when the quest has its own title, which may have replaced this key above.
            // If the default title was used, the set already holds the key and nothing changes.
            result.textKeys.insert("S_" + quest.stageId);
        } else if (quest.questType == Quest::QuestType::STAGE_GROUP) {
            result.textKeys.insert("SG_" + quest.stageId);
        }
    }
    return result;
}

}  // namespace arvolt
