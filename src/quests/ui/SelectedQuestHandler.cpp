/*
 * Fills the quest list for the page that QuestManager's currentPage names. Build joins the tabs,
 * the list and one shared dialog; ChangeCurrentPage then takes the id lists of that page, has
 * GetSortedQuests turn them into ordered quest pointers and hands these to the list. Daily ids
 * come from the player's stats, while the open adventure and other quests come from the manager's
 * quest data. Nothing is filled until the manager reports ready.
 */
#include "quests/ui/SelectedQuestHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "quests/QuestManager.h"
#include "quests/ui/QuestDialogHelper.h"
#include "quests/ui/QuestItemHandler.h"
#include "rules/player/PlayerStats.h"
#include "ui/TabbedList.h"
#include "ui/pages/ListButton.h"

namespace arvolt {

namespace {

constexpr const char* TAB_KEYS[] = {"quest_tab_daily", "quest_tab_adventure", "quest_tab_other"};

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

SelectedQuestHandler& SelectedQuestHandler::Build(GameObject& page, GameObject& dialogLayer) {
    auto& list = TabbedList::Build<SelectedQuestHandler>(
        page, TAB_KEYS, DAILY_SPRITE,
        [] {
            QuestManager* quests = QuestManager::instance;
            // While the manager is missing or not ready, -1 stands for no page.
            return quests && quests->GetIsReady() ? static_cast<int>(quests->currentPage) : -1;
        });
    ListButton::Attach(*list.tabs, ListButton::QuestTabs());
    QuestDialogHelper& dialog = QuestDialogHelper::Build(dialogLayer);
    list.itemDialog = &dialog.gameObject();
    // Every entry made here gets the same dialog by reference, so the dialog must live as long as
    // the list can create entries.
    list.itemPrefab = [&dialog](GameObject& holder) -> ListItemHandler<const Quest*>& {
        return QuestItemHandler::Build(holder, &dialog);
    };
    return list;
}

void SelectedQuestHandler::OnEnable() {
    // Passing true forces a refill even when the page is unchanged, since the quests' states may
    // have moved on while the list was disabled.
    if (contentHolder) ChangeCurrentPage(true);
}

void SelectedQuestHandler::ChangeCurrentPage(bool start) {
    QuestManager* quests = QuestManager::instance;
    if (!quests || !quests->GetIsReady()) return;
    const int page = static_cast<int>(quests->currentPage);
    if (!start && page == currentPage) return;
    // Set only after the ready check, so a call that came too early does not mark the page as
    // filled.
    currentPage = page;
    // Stands in when there are no stats: the daily page is then empty, while the other two still
    // list their quests as open. It is static so that the pointer to it stays valid.
    static const PlayerStats EMPTY{};
    const PlayerStats* stats = quests->profile ? quests->profile->QuestStats() : nullptr;
    if (!stats) stats = &EMPTY;
    std::vector<const Quest*> items;
    switch (quests->currentPage) {
        case QuestManager::QuestPage::DAILY:
            if (selectedImage) selectedImage->sprite = dailySprite;
            items = GetSortedQuests(stats->dailyQuestsDone, stats->dailyQuests, stats->dailyQuestsDoneAndTaken);
            break;
        case QuestManager::QuestPage::ADVENTURE:
            if (selectedImage) selectedImage->sprite = adventureSprite;
            items =
                GetSortedQuests(stats->adventureQuestsDone, GetStaticQuests(true), stats->adventureQuestsDoneAndTaken);
            break;
        case QuestManager::QuestPage::OTHER:
            if (selectedImage) selectedImage->sprite = otherSprite;
            items = GetSortedQuests(stats->staticQuestsDone, GetStaticQuests(false), stats->staticQuestsDoneAndTaken);
            break;
    }
    ++fills;
    // The span points into the local items vector and is valid only during this call.
    InitPageItems(std::span<const Quest* const>(items));
}

std::vector<std::string> SelectedQuestHandler::GetStaticQuests(bool adventure) {
    std::vector<std::string> ids;
    if (!QuestManager::instance) return ids;
    const auto& quests = adventure ? QuestManager::instance->adventureQuests : QuestManager::instance->staticQuests;
    for (const Quest* quest : quests) ids.push_back(quest->questId);
    return ids;
}

// Orders the quests as ready, open, collected, each group in the order of its own list. The
// membership checks keep an id from showing up in two groups: done {a, b}, inProgress {b, c} and
// doneAndTaken {a} give b, c, a.
std::vector<const Quest*> SelectedQuestHandler::GetSortedQuests(const std::vector<std::string>& done,
                                                                const std::vector<std::string>& inProgress,
                                                                const std::vector<std::string>& doneAndTaken) {
    std::vector<const Quest*> sorted;
    if (!QuestManager::instance) return sorted;
    auto add = [&sorted](const std::string& id) {
        // An id the quest data no longer holds is left out.
        if (const Quest* quest = QuestManager::instance->GetQuestById(id)) sorted.push_back(quest);
    };
    for (const std::string& id : done)
        if (!Contains(doneAndTaken, id)) add(id);
    for (const std::string& id : inProgress)
        if (!Contains(done, id) && !Contains(doneAndTaken, id)) add(id);
    for (const std::string& id : doneAndTaken) add(id);
    return sorted;
}

}  // namespace arvolt
