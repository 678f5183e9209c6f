/*
 * Holds the rules of a single quest: its goal, reward, stage key and localized texts, and its
 * conversion to and from JSON. The getters work from questType and questDifficulty, with the title
 * and specialMoney fields as overrides. FromJson checks an entry field by field and reports a
 * problem as text; ToJson writes the same field names, so its output can be read back.
 */
#include "quests/Quest.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/EnumNames.h"
#include "rules/cards/ContentJson.h"
#include "shell/LocalizationManager.h"

namespace arvolt {

namespace {

// Both tables are indexed by the enum's value, so their order must follow the enum's. The same
// names are used for reading and writing, so renaming one stops existing entries from parsing.
constexpr std::array<std::string_view, 4> DIFFICULTY_NAMES{"EASY", "MEDIUM", "HARD", "ALL"};
constexpr std::array<std::string_view, 8> TYPE_NAMES{"STAGE",       "STAGE_GROUP",  "UPGRADES_DONE",
                                                     "SELLS_DONE",  "MONEY_SPENT",  "MONEY_EARNED",
                                                     "CARDS_BOUGHT", "DAILY_BONUS"};

using L10n = LocalizationManager;

}  // namespace

// The goal by difficulty, which the STAGE description shows. It is separate from the goal field,
// which most other types put in their text.
int Quest::GetGoal() const {
    switch (questDifficulty) {
        case QuestDifficulty::EASY: return 11;
        case QuestDifficulty::MEDIUM: return 12;
        case QuestDifficulty::HARD: return 13;
        // ALL has no goal of its own and lands here.
        default: return 9999;
    }
}

int Quest::GetQuestMoney() const {
    // -1 means no special reward, so a specialMoney of 0 is a real value and pays nothing.
    if (specialMoney != -1) {
        return specialMoney;
    }
    switch (questDifficulty) {
        case QuestDifficulty::HARD: return 300;
        case QuestDifficulty::MEDIUM: return 200;
        // EASY and ALL both pay 100.
        default: return 100;
    }
}

// Joins stage id and difficulty into one key: a stageId of "7" on HARD gives "7_HARD". ALL names
// no single difficulty, so the result is empty.
std::string Quest::GetStage() const {
    switch (questDifficulty) {
        case QuestDifficulty::EASY: return stageId + "_EASY";
        case QuestDifficulty::MEDIUM: return stageId + "_MEDIUM";
        case QuestDifficulty::HARD: return stageId + "_HARD";
        default: return "";
    }
}




std::string Quest::GetDifficultyText() const {
    switch (questDifficulty) {
        case QuestDifficulty::EASY: return L10n::Text("quest_difficulty_easy");
        case QuestDifficulty::MEDIUM: return L10n::Text("quest_difficulty_medium");
        case QuestDifficulty::HARD: return L10n::Text("quest_difficulty_hard");
        default: return "";
    }
}

std::string Quest::GetQuestTitle() const {
    // The title field is a localization key, not the text to show, and it takes precedence over
    // the title derived from the type.
    if (!title.empty()) {
        return L10n::Text(title);
    }
    switch (questType) {
        case QuestType::STAGE: return L10n::Text("S_" + stageId);
        case QuestType::STAGE_GROUP: return L10n::Text("SG_" + stageId);
        case QuestType::UPGRADES_DONE: return L10n::Text("quest_upgrade_done");
        case QuestType::SELLS_DONE: return L10n::Text("quest_sells_done");
        case QuestType::MONEY_SPENT: return L10n::Text("quest_money_spent");
        case QuestType::MONEY_EARNED: return L10n::Text("quest_money_earned");
        case QuestType::CARDS_BOUGHT: return L10n::Text("quest_cards_bought");
        case QuestType::DAILY_BONUS: return L10n::Text("quest_daily_bonus");
    }
    return "";
}

// Each type fills its own placeholders. STAGE shows GetGoal, STAGE_GROUP the number of entries in
// stagesPlayed, and the counting types the goal field: a MONEY_SPENT quest with goal 500 passes
// "500" as moneyNeed.
std::string Quest::GetQuestDescription() const {
    const std::string goalText = std::to_string(goal);
    switch (questType) {
        case QuestType::STAGE:
            return L10n::Text("quest_stage_description", {{"stage", L10n::Text("S_" + stageId)},
                                                          {"difficulty", GetDifficultyText()},
                                                          {"goal", std::to_string(GetGoal())}});
        case QuestType::STAGE_GROUP:
            return L10n::Text("quest_stage_group_description", {{"stageGroup", L10n::Text("SG_" + stageId)},
                                                                {"difficulty", GetDifficultyText()},
                                                                {"amountStages", std::to_string(stagesPlayed.size())}});
        case QuestType::UPGRADES_DONE:
            return L10n::Text("quest_upgrade_done_description", {{"upgradesNeed", goalText}});
        case QuestType::SELLS_DONE:
            return L10n::Text("quest_sells_done_description", {{"sellsDone", goalText}});
        case QuestType::MONEY_SPENT:
            return L10n::Text("quest_money_spent_description", {{"moneyNeed", goalText}});
        case QuestType::MONEY_EARNED:
            return L10n::Text("quest_money_earned_description", {{"moneyNeed", goalText}});
        case QuestType::CARDS_BOUGHT:
            return L10n::Text("quest_cards_bought_description", {{"cardsBought", goalText}});
        case QuestType::DAILY_BONUS:
            // A daily quest has a fixed text without a number; the other kind shows how many
            // bonuses are needed.
            if (daily) {
                return L10n::Text("quest_daily_bonus_description");
            }
            // A composite format with the goal as its only argument.
            return L10n::ReplaceAll(L10n::Text("quest_static_daily_bonus_description"), "{0}", goalText);
    }
    return "";
}

// dump throws when a string is not valid UTF-8, so callers that log a quest depend on clean text
// fields.
std::string Quest::ToString() const { return ToJson().dump(); }

std::string_view Quest::DifficultyName(QuestDifficulty difficulty) {
    // The index is not checked, so the value must be one of the enumerators named in the table.
    return DIFFICULTY_NAMES[static_cast<size_t>(difficulty)];
}

std::string_view Quest::TypeName(QuestType type) { return TYPE_NAMES[static_cast<size_t>(type)]; }

std::optional<Quest::QuestDifficulty> Quest::ParseDifficulty(std::string_view name) {
    return EnumNames::Parse<QuestDifficulty>(DIFFICULTY_NAMES, name);
}

std::optional<Quest::QuestType> Quest::ParseType(std::string_view name) {
    return EnumNames::Parse<QuestType>(TYPE_NAMES, name);
}

// Stops at the first problem, puts its field and reason in error and returns nullopt. The quest is
// built in a local, so the caller gets a complete one or none.
std::optional<Quest> Quest::FromJson(const nlohmann::json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "entry: must be an object";
        return std::nullopt;
    }
    Quest quest;
    auto text = [&](const char* field, std::string& into, bool required) {
        return ContentJson::ReadText(entry, field, into, required, error);
    };
    auto number = [&](const char* field, int& into) { return ContentJson::ReadInt(entry, field, into, error); };
    std::string difficultyName;
    std::string typeName;
    // The chain short-circuits, so error keeps the message of the first field that failed. Only
    // questId, questDifficulty and questType are required; title, stageId and itemSprite may be
    // left out.
    if (!text("questId", quest.questId, true) || !text("title", quest.title, false) ||
        !text("stageId", quest.stageId, false) || !text("itemSprite", quest.itemSprite, false) ||
        !text("questDifficulty", difficultyName, true) || !text("questType", typeName, true) ||
        !number("goal", quest.goal) || !number("specialMoney", quest.specialMoney)) {
        return std::nullopt;
    }
    // A questId that is present but empty is refused too, since the quest could not be told apart
    // by it.
    if (quest.questId.empty()) {
        error = "questId: must not be empty";
        return std::nullopt;
    }
    // Names must be in the table above; for an unknown one the message quotes what was found, to
    // make the entry easy to locate.
    auto difficulty = ParseDifficulty(difficultyName);
    if (!difficulty) {
        error = "questDifficulty: unknown name '" + difficultyName + "'";
        return std::nullopt;
    }
    quest.questDifficulty = *difficulty;
    auto type = ParseType(typeName);
    if (!type) {
        error = "questType: unknown name '" + typeName + "'";
        return std::nullopt;
    }
    quest.questType = *type;
    if (!ContentJson::ReadFlag(entry, "daily", quest.daily, error)) {
        return std::nullopt;
    }
    // A missing stagesPlayed leaves the list empty, but a null or a single string is an error,
    // because neither is an array.
    if (auto it = entry.find("stagesPlayed"); it != entry.end()) {
        if (!it->is_array()) {
            error = "stagesPlayed: must be an array of stage ids";
            return std::nullopt;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) {
                // The index counts from 0: a number as the third entry gives "stagesPlayed[2]:
                // must be a string".
                error = "stagesPlayed[" + std::to_string(i) + "]: must be a string";
                return std::nullopt;
            }
            quest.stagesPlayed.push_back((*it)[i].get<std::string>());
        }
    }
    return quest;
}

// ordered_json keeps the order of insertion, so the fields come out in the sequence written here
// rather than sorted by name. Difficulty and type are written as names, the form FromJson expects.
nlohmann::ordered_json Quest::ToJson() const {
    nlohmann::ordered_json json;
    json["questId"] = questId;
    json["title"] = title;
    json["stageId"] = stageId;
    json["itemSprite"] = itemSprite;
    json["questDifficulty"] = DifficultyName(questDifficulty);
    json["questType"] = TypeName(questType);
    json["daily"] = daily;
    json["goal"] = goal;
    json["specialMoney"] = specialMoney;
    json["stagesPlayed"] = stagesPlayed;
    return json;
}

}  // namespace arvolt
