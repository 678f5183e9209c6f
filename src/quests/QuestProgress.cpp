/*
 * Moves quests from open to done and from done to taken by comparing the player's counters and won
 * stages with the definitions in QuestManager. A daily reset draws a new list and zeroes the day's
 * counters while the lifetime counters keep running. After an event, CheckForQuestDone goes
 * through the day's quests and then the adventure or static ones, and writes finished ids to the
 * matching done list. It only reads the counters, so they must be updated before the call.
 * TakeQuest records the collection and returns the reward.
 */
#include "quests/QuestProgress.h"

#include <algorithm>
#include <utility>

#include "base/Random.h"
#include "base/UtilsService.h"
#include "rules/player/PlayerStats.h"
#include "quests/QuestManager.h"

namespace arvolt {

// storyDifficulty is compared as text with Quest::DifficultyName, so it must have the same
// spelling or no daily stage quest completes.
QuestProgress::QuestProgress(PlayerStats& stats, const QuestManager& quests, std::string storyDifficulty)
    : stats(stats), quests(quests), storyDifficulty(std::move(storyDifficulty)) {}

bool QuestProgress::IsDailyResetDue(const PlayerStats& stats, int64_t nowFileTime) {
    // An empty list or a zero lastLogin means no day has been started yet, so there is no time
    // span to measure.
    if (stats.dailyQuests.empty() || stats.lastLogin == 0) {
        return true;
    }
    int64_t elapsed = 0;
    // The builtin reports a difference that does not fit into int64_t; a plain signed subtraction
    // would be undefined behaviour there.
    if (__builtin_sub_overflow(nowFileTime, stats.lastLogin, &elapsed)) {
        return true;  // a time span that cannot be computed resets, as a failed computation does
    }
    // Whole days, counted towards zero: a clock set back gives zero or fewer days and never resets.
    return elapsed / FILE_TIME_TICKS_PER_DAY >= 1;
}

// The day is a span since the last reset, not a calendar date: after a reset at 23:00, a call at
// 01:00 changes nothing, and one 47 hours later resets once.
bool QuestProgress::ResetDailyQuestsIfDue(int64_t nowFileTime) {
    if (!IsDailyResetDue(stats, nowFileTime)) {
        return false;
    }
    stats.dailyQuests = GetNewDailyQuests();
    stats.dailyQuestsDone.clear();
    stats.dailyStages.clear();
    // A quest can be drawn again on the next day; with its id left in this list it would show as
    // collected at once.
    stats.dailyQuestsDoneAndTaken.clear();
    stats.moneyEarnedToday = 0;
    stats.moneySpentToday = 0;
    stats.upgradesDoneToday = 0;
    stats.sellsDoneToday = 0;
    stats.cardsBoughtToday = 0;
    // Counts resets, not program starts, so several days away add only 1. Static daily bonus
    // quests are measured by this number.
    stats.dailyLogins += 1;
    stats.lastLogin = nowFileTime;
    return true;
}

std::vector<std::string> QuestProgress::GetNewDailyQuests() const {
    std::vector<std::string> list;
    if (quests.dailyBonus != nullptr) {
        list.push_back(quests.dailyBonus->questId);
    }
    // The pools are checked at load (at least 3 easy, 3 medium and 2 hard distinct quests), so the draw ends;
    // a pool that is too small here only shortens the list instead of drawing for ever.
    auto draw = [&](const std::vector<const Quest*>& pool, size_t until) {
        size_t distinctLeft = 0;
        for (const Quest* quest : pool) {
            distinctLeft += UtilsService::Contains(list, quest->questId) ? 0 : 1;
        }
        // Picks that are already listed are thrown away and drawn again. distinctLeft counts the
        // entries still unlisted, so the loop stops once the pool is used up, and an empty pool
        // never reaches the random call.
        while (list.size() < until && distinctLeft > 0) {
            const Quest* quest = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
            if (!UtilsService::Contains(list, quest->questId)) {
                list.push_back(quest->questId);
                distinctLeft -= 1;
            }
        }
    };
    const size_t start = list.size();
    draw(quests.easyDailyQuests, start + 3);
    draw(quests.mediumDailyQuests, start + 6);
    draw(quests.hardDailyQuests, start + 8);
    return list;
}

// stageId and score matter only for STAGE; the other types are judged by the stats alone. Static
// quests are not looked at for the two stage types, which is why Check refuses a stage quest that
// is not daily.
void QuestProgress::CheckForQuestDone(Quest::QuestType type, std::string_view stageId, int score) {
    HandleDailyQuests(type, stageId, score);
    if (type == Quest::QuestType::STAGE || type == Quest::QuestType::STAGE_GROUP) {
        CheckForAdventureQuests();
    } else {
        CheckForStaticQuests(type);
    }
}

void QuestProgress::HandleDailyQuests(Quest::QuestType type, std::string_view stageId, int score) {
    // Completing a quest may append to the done list but never to dailyQuests, so iterating a copy of the ids is
    // only a guard against a future writer.
    const std::vector<std::string> today = stats.dailyQuests;
    for (const std::string& questId : today) {
        const Quest* quest = quests.GetQuestById(questId);
        // The ids come from the player's record, so one may have no definition in the current
        // quest data; it is skipped.
        if (quest == nullptr || quest->questType != type || UtilsService::Contains(stats.dailyQuestsDone, questId)) {
            continue;
        }
        if (type == Quest::QuestType::STAGE) {
            CheckForDailyStageQuest(*quest, stageId, score);
        } else {
            CheckForNonStageQuests(*quest, true);
        }
    }
}

void QuestProgress::CheckForStaticQuests(Quest::QuestType type) {
    for (const Quest* quest : quests.staticQuests) {
        if (quest->questType == type && !UtilsService::Contains(stats.staticQuestsDone, quest->questId)) {
            CheckForNonStageQuests(*quest, false);
        }
    }
}

void QuestProgress::CheckForAdventureQuests() {
    for (const Quest* quest : quests.adventureQuests) {
        if (UtilsService::Contains(stats.adventureQuestsDone, quest->questId)) {
            continue;
        }
        // Ids are compared whole, difficulty included: a win stored as "1_1_HARD" does not count
        // for "1_1_EASY".
        const bool allWon = std::all_of(quest->stagesPlayed.begin(), quest->stagesPlayed.end(),
                                        [&](const std::string& stage) { return UtilsService::Contains(stats.stagesPlayed, stage); });
        if (allWon) {
            MoveAdventureQuestToDone(quest->questId);
        }
    }
}

void QuestProgress::CheckForNonStageQuests(const Quest& quest, bool daily) {
    switch (quest.questType) {
        case Quest::QuestType::UPGRADES_DONE:
            CheckForGenericDone(quest, daily, stats.upgradesDoneToday, stats.upgradesDone);
            break;
        case Quest::QuestType::SELLS_DONE:
            CheckForGenericDone(quest, daily, stats.sellsDoneToday, stats.sellsDone);
            break;
        case Quest::QuestType::MONEY_SPENT:
            CheckForGenericDone(quest, daily, stats.moneySpentToday, stats.moneySpent);
            break;
        case Quest::QuestType::MONEY_EARNED:
            CheckForGenericDone(quest, daily, stats.moneyEarnedToday, stats.moneyEarned);
            break;
        case Quest::QuestType::CARDS_BOUGHT:
            CheckForGenericDone(quest, daily, stats.cardsBoughtToday, stats.cardsBought);
            break;
        case Quest::QuestType::DAILY_BONUS:
            // The day's count is the constant 1, so a daily bonus with goal 1 is done at its first
            // check. A static one with goal 7 needs seven daily resets.
            CheckForGenericDone(quest, daily, 1, stats.dailyLogins);
            break;
        case Quest::QuestType::STAGE:
        case Quest::QuestType::STAGE_GROUP:
            break;
    }
}

void QuestProgress::CheckForDailyStageQuest(const Quest& quest, std::string_view stageId, int score) {
    // Stage, score and difficulty must all fit the same win; a high enough score on another
    // difficulty leaves the quest open.
    if (quest.GetStage() == stageId && score >= quest.GetGoal() &&
        Quest::DifficultyName(quest.questDifficulty) == storyDifficulty) {
        MoveDailyQuestToDone(quest.questId);
    }
}

// With goal 5, a daily quest is open at 4 today and done at 5, whatever the lifetime count is. A
// static quest looks only at the lifetime count.
void QuestProgress::CheckForGenericDone(const Quest& quest, bool daily, int today, int all) {
    if (daily) {
        if (today >= quest.goal) {
            MoveDailyQuestToDone(quest.questId);
        }
    } else if (all >= quest.goal) {
        MoveStaticQuestToDone(quest.questId);
    }
}

void QuestProgress::MoveDailyQuestToDone(const std::string& questId) {
    UtilsService::AddtoArrayOnce(stats.dailyQuestsDone, questId);
}

void QuestProgress::MoveAdventureQuestToDone(const std::string& questId) {
    UtilsService::AddtoArrayOnce(stats.adventureQuestsDone, questId);
}

void QuestProgress::MoveStaticQuestToDone(const std::string& questId) {
    UtilsService::AddtoArrayOnce(stats.staticQuestsDone, questId);
}

// Returns the reward for the caller to book and leaves the player's money alone. An unknown or
// already collected quest gives -1, which differs from a reward of 0, so a second call cannot pay
// again.
int QuestProgress::TakeQuest(const std::string& questID) {
    const Quest* quest = quests.GetQuestById(questID);
    if (quest == nullptr) {
        return -1;
    }
    // A reference, so the assignment below changes the list in stats itself.
    std::vector<std::string>& taken = quest->daily ? stats.dailyQuestsDoneAndTaken
                                      : quest->questType == Quest::QuestType::STAGE_GROUP
                                          ? stats.adventureQuestsDoneAndTaken
                                          : stats.staticQuestsDoneAndTaken;
    if (UtilsService::Contains(taken, questID)) {
        return -1;
    }
    taken = UtilsService::AddtoArray(std::move(taken), questID);
    return quest->GetQuestMoney();
}

}  // namespace arvolt
