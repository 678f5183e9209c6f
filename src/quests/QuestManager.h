#pragma once
// The quest module: every quest definition of the quest data, sorted into the daily pools, the adventure and the
// static quests; the collect state of a quest in the profile; collecting a reward.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "quests/Quest.h"
#include "quests/QuestData.h"
#include "quests/QuestProfile.h"
#include "shell/Singleton.h"

namespace arvolt {

class QuestManager : public Singleton<QuestManager> {
public:
    enum class QuestPage { DAILY = 0, ADVENTURE = 1, OTHER = 2 };

    // Filled once at load and not changed afterwards, so the lists below may point into it.
    std::vector<Quest> allQuests;
    const Quest* dailyBonus = nullptr;
    std::vector<const Quest*> easyDailyQuests;
    std::vector<const Quest*> mediumDailyQuests;
    std::vector<const Quest*> hardDailyQuests;
    std::vector<const Quest*> staticQuests;
    std::vector<const Quest*> adventureQuests;
    QuestPage currentPage = QuestPage::DAILY;
    const Quest* currentQuest = nullptr;
    CallbackList<> onChanged;  // raised after a reward has been collected

    std::filesystem::path dataFile;  // where OnLoad reads the quest data; empty: "quests.json" of the content

    // Takes the definitions and sorts them into the lists (also used by tests and tools without a file).
    void SetQuestData(QuestData data);
    void InitQuests();
    const Quest* GetQuestById(std::string_view questId) const;
    Quest::CollectState GetQuestCollectState(const Quest& quest) const;
    static Quest::CollectState GetCollectStateByArrays(const Quest& quest,
                                                       const std::vector<std::string>& doneAndTaken,
                                                       const std::vector<std::string>& done);
    void TakeQuest(const std::string& questID);

    // The profile, lent by the composition root (the profile module loads after this one): the collect states
    // read it and a collected reward is paid through it. None: every quest open, collecting pays nothing.
    QuestProfile* profile = nullptr;
    std::string GetCompleteLabel() const;

protected:
    void OnLoad() override;
    // Broken quest data fails the module, so the start stops at it with the errors instead of running with
    // quests that cannot be shown or completed.
    bool IsAsyncLoading() override { return false; }

private:
    std::string dailyBonusId;
};

}  // namespace arvolt
