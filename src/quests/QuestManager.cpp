/*
 * Loads the quest definitions, sorts pointers to them into one list per kind and answers which
 * state a quest has in the player's profile. Loading runs from OnLoad through the checks to
 * SetQuestData, which stores the definitions before InitQuests builds the lists. The lists,
 * dailyBonus and currentQuest point into allQuests, so they hold only as long as that vector is
 * left alone. Collecting a reward is passed to the lent profile, after which listeners are told.
 */
#include "quests/QuestManager.h"

#include <algorithm>

#include "base/Log.h"
#include "quests/QuestProgress.h"
#include "shell/ContentFile.h"
#include "rules/player/PlayerStats.h"
#include "shell/LocalizationManager.h"
#include "story/StageCardManager.h"

namespace arvolt {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void QuestManager::OnLoad() {
    currentPage = QuestPage::DAILY;
    QuestData data = ContentFile::LoadData<QuestData>(dataFile, [](QuestData& parsed) {
        // Stage references are checked against the story map when it is loaded (it loads before this module).
        const StageCardManager* stages = StageCardManager::instance;
        // If the story map is absent or not ready, empty sets go in: ids, goals and pool sizes are
        // still checked, stage and group references are not.
        const bool withStages = stages != nullptr && stages->GetIsReady();
        parsed.Check(withStages ? stages->stageData.StageIds() : std::set<std::string>{},
                     withStages ? stages->stageData.StageGroupIds() : std::set<std::string>{});
    });
    // Returning before SetQuestData keeps faulty definitions out of the lists.
    if (!data.errors.empty()) {
        Fail(data.errors);
        return;
    }
    SetQuestData(std::move(data));
}

void QuestManager::SetQuestData(QuestData data) {
    currentQuest = nullptr;  // it pointed into the definitions being replaced
    allQuests = std::move(data.quests);
    dailyBonusId = std::move(data.dailyBonusId);
    InitQuests();
}

// Has to run again whenever allQuests changes, because the old pointers would dangle. Clearing
// first keeps a second call from listing quests twice.
void QuestManager::InitQuests() {
    easyDailyQuests.clear();
    mediumDailyQuests.clear();
    hardDailyQuests.clear();
    staticQuests.clear();
    adventureQuests.clear();
    dailyBonus = nullptr;
    for (const Quest& quest : allQuests) {
        if (!quest.daily) {
            (quest.questType == Quest::QuestType::STAGE_GROUP ? adventureQuests : staticQuests).push_back(&quest);
        } else if (quest.questType == Quest::QuestType::DAILY_BONUS) {
            // A daily bonus quest other than the named one lands in no list, so it is never drawn
            // as an ordinary daily quest.
            if (dailyBonus == nullptr && quest.questId == dailyBonusId) {
                dailyBonus = &quest;
            }
        } else if (quest.questDifficulty == Quest::QuestDifficulty::HARD) {
            hardDailyQuests.push_back(&quest);
        } else if (quest.questDifficulty == Quest::QuestDifficulty::MEDIUM) {
            mediumDailyQuests.push_back(&quest);
        } else if (quest.questDifficulty == Quest::QuestDifficulty::EASY) {
            easyDailyQuests.push_back(&quest);
        }
    }
}

const Quest* QuestManager::GetQuestById(std::string_view questId) const {
    auto it = std::find_if(allQuests.begin(), allQuests.end(),
                           [&](const Quest& quest) { return quest.questId == questId; });
    // The pointer refers to an element of allQuests and ends with the next SetQuestData. An
    // unknown id gives nullptr, which callers have to test.
    return it == allQuests.end() ? nullptr : &*it;
}

Quest::CollectState QuestManager::GetQuestCollectState(const Quest& quest) const {
    const PlayerStats* stats = profile != nullptr ? profile->QuestStats() : nullptr;
    if (stats == nullptr) {
        return Quest::CollectState::OPEN;
    }
    // The choice of lists must match the one in QuestProgress::TakeQuest, or a collected quest
    // would still show as done.
    if (quest.daily) {
        return GetCollectStateByArrays(quest, stats->dailyQuestsDoneAndTaken, stats->dailyQuestsDone);
    }
    if (quest.questType == Quest::QuestType::STAGE_GROUP) {
        return GetCollectStateByArrays(quest, stats->adventureQuestsDoneAndTaken, stats->adventureQuestsDone);
    }
    return GetCollectStateByArrays(quest, stats->staticQuestsDoneAndTaken, stats->staticQuestsDone);
}

Quest::CollectState QuestManager::GetCollectStateByArrays(const Quest& quest,
                                                          const std::vector<std::string>& doneAndTaken,
                                                          const std::vector<std::string>& done) {
    // Taken is tested first because collecting adds the id to the taken list without removing it
    // from the done list. An id in both is TAKEN.
    if (Contains(doneAndTaken, quest.questId)) {
        return Quest::CollectState::TAKEN;
    }
    return Contains(done, quest.questId) ? Quest::CollectState::DONE : Quest::CollectState::OPEN;
}

void QuestManager::TakeQuest(const std::string& questID) {
    if (profile != nullptr) {
        profile->TakeQuest(questID);
    }
    // Raised last, so that listeners asking for the collect state see the profile after the call.
    // It is raised without a profile too.
    onChanged.Invoke();
}


std::string QuestManager::GetCompleteLabel() const {
    const std::string received = LocalizationManager::instance != nullptr
                                     ? LocalizationManager::instance->GetLocalizedValue("quest_received")
                                     : std::string(LocalizationManager::MISSING_TEXT);
    return "<color=green>" + received + "</color>";
}

}  // namespace arvolt
