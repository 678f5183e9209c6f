#pragma once
// One quest definition from the quest data: its goal, reward and texts. Progress lives in the profile's quest
// lists; QuestManager sorts the definitions into their kinds and QuestProgress moves them through the states.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace arvolt {

class Quest {
public:
    enum class QuestDifficulty { EASY = 0, MEDIUM = 1, HARD = 2, ALL = 3 };
    enum class QuestType {
        STAGE = 0,
        STAGE_GROUP = 1,
        UPGRADES_DONE = 2,
        SELLS_DONE = 3,
        MONEY_SPENT = 4,
        MONEY_EARNED = 5,
        CARDS_BOUGHT = 6,
        DAILY_BONUS = 7,
    };
    enum class CollectState { OPEN = 0, DONE = 1, TAKEN = 2 };

    static constexpr std::string_view QUEST_CLEAR = "quest_clear";
    static constexpr std::string_view QUEST_STAGE = "quest_stage";
    static constexpr std::string_view QUEST_STAGES = "quest_stages";

    std::string questId;
    std::string title;    // localisation key; empty: the type's default title
    std::string stageId;  // STAGE: stage id without difficulty; STAGE_GROUP: the group's number
    std::string itemSprite;
    QuestDifficulty questDifficulty = QuestDifficulty::EASY;
    QuestType questType = QuestType::STAGE;
    bool daily = false;
    int goal = -1;
    int specialMoney = -1;
    std::vector<std::string> stagesPlayed;

    int GetGoal() const;
    int GetQuestMoney() const;
    std::string GetStage() const;
    std::string GetDifficultyText() const;
    std::string GetQuestTitle() const;
    std::string GetQuestDescription() const;
    std::string ToString() const;

    static std::string_view DifficultyName(QuestDifficulty difficulty);
    static std::string_view TypeName(QuestType type);
    static std::optional<QuestDifficulty> ParseDifficulty(std::string_view name);
    static std::optional<QuestType> ParseType(std::string_view name);

    // Reads one entry of the quest data; the error names the field that is wrong.
    static std::optional<Quest> FromJson(const nlohmann::json& entry, std::string& error);
    nlohmann::ordered_json ToJson() const;  // members in declaration order
};

}  // namespace arvolt
