#pragma once
// The quest rules that run on the player's profile: the daily reset and the daily list, the progress checks that
// move quests to done, and collecting a reward. PlayerManager owns the profile, pays and saves; it runs these
// rules at the points where the profile changes (money, counters, won stages, the daily check, collecting).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quests/Quest.h"

namespace arvolt {

struct PlayerStats;
class QuestManager;

class QuestProgress {
public:
    static constexpr int64_t FILE_TIME_TICKS_PER_DAY = 864'000'000'000;  // 100 ns ticks in 24 hours
    static constexpr size_t DAILY_QUEST_COUNT = 9;

    // storyDifficulty is the name of the current story difficulty ("EASY", "MEDIUM", "HARD", "TUTORIAL");
    // only daily stage quests read it.
    QuestProgress(PlayerStats& stats, const QuestManager& quests, std::string storyDifficulty = "");

    // Daily reset, without the save between its steps: true when a new day began (new list, today's counters and
    // lists emptied, one more day played). The caller then saves and runs CheckForQuestDone(DAILY_BONUS).
    bool ResetDailyQuestsIfDue(int64_t nowFileTime);
    static bool IsDailyResetDue(const PlayerStats& stats, int64_t nowFileTime);
    std::vector<std::string> GetNewDailyQuests() const;

    // Runs the daily checks for the type and then those of the static or, for stage types, adventure quests.
    void CheckForQuestDone(Quest::QuestType type, std::string_view stageId = "", int score = 0);
    void HandleDailyQuests(Quest::QuestType type, std::string_view stageId = "", int score = 0);
    void CheckForStaticQuests(Quest::QuestType type);
    void CheckForAdventureQuests();
    void CheckForNonStageQuests(const Quest& quest, bool daily);
    void CheckForDailyStageQuest(const Quest& quest, std::string_view stageId, int score);
    void CheckForGenericDone(const Quest& quest, bool daily, int today, int all);
    void MoveDailyQuestToDone(const std::string& questId);
    void MoveAdventureQuestToDone(const std::string& questId);
    void MoveStaticQuestToDone(const std::string& questId);

    // Marks the quest's reward as collected and returns the money the caller pays with IncreaseMoney and then
    // saves with SaveMoneyAndQuests; -1 when the id names no quest or its reward was already collected, so a
    // double tap cannot pay twice.
    int TakeQuest(const std::string& questID);

private:
    PlayerStats& stats;
    const QuestManager& quests;
    std::string storyDifficulty;
};

}  // namespace arvolt
