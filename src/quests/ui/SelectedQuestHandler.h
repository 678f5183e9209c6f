#pragma once
// The quest page's list: the tab the quest module's current page names (daily, adventure, other) and its quests
// sorted into ready to collect, open and collected. It refills only when the page changes.
#include <string>
#include <vector>

#include "quests/Quest.h"
#include "ui/ListHandler.h"

namespace arvolt {

class QuestDialogHelper;
class TabBar;

class SelectedQuestHandler : public ListHandler<const Quest*> {
public:
    static constexpr const char* DAILY_SPRITE = "quest_tab_daily";
    static constexpr const char* ADVENTURE_SPRITE = "quest_tab_adventure";
    static constexpr const char* OTHER_SPRITE = "quest_tab_other";

    std::string dailySprite = DAILY_SPRITE;
    std::string adventureSprite = ADVENTURE_SPRITE;
    std::string otherSprite = OTHER_SPRITE;
    int currentPage = -1;  // the QuestManager::QuestPage shown; -1 before the first fill
    TabBar* tabs = nullptr;
    int fills = 0;  // how often the list was filled

    // The tabs, the list and the quest dialog (on dialogLayer) on the page's area.
    static SelectedQuestHandler& Build(GameObject& page, GameObject& dialogLayer);

    void ChangeCurrentPage(bool start) override;
    static std::vector<std::string> GetStaticQuests(bool adventure);
    static std::vector<const Quest*> GetSortedQuests(const std::vector<std::string>& done,
                                                     const std::vector<std::string>& inProgress,
                                                     const std::vector<std::string>& doneAndTaken);

protected:
    void OnEnable() override;
};

}  // namespace arvolt
