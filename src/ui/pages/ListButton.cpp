/*
 * Turns the selection of a tab into a page change in the shop, quest or puzzle module. Attach ties
 * a table of member function pointers to a tab bar's onSelect, Run picks the entry at the selected
 * index, and that setter writes the page into the module's current instance, looked up anew on
 * each call.
 */
#include "ui/pages/ListButton.h"

#include <array>

#include "engine/core/GameObject.h"
#include "puzzles/PuzzleManager.h"
#include "quests/QuestManager.h"
#include "shop/ShopManager.h"
#include "ui/TabBar.h"

namespace arvolt {

namespace {

// Before its module is there a tab does nothing; the module starts on its own first page when it loads.
void SetShopPage(ShopManager::ShopPage page) {
    if (ShopManager::instance) ShopManager::instance->currentPage = page;
}
void SetQuestPage(QuestManager::QuestPage page) {
    if (QuestManager::instance) QuestManager::instance->currentPage = page;
}
void SetPuzzlePage(PuzzleManager::PuzzlePage page) {
    if (PuzzleManager::instance) PuzzleManager::instance->currentPage = page;
}

// The position in a table is the tab index, so in the shop index 1 opens the monsters. Reordering
// tabs means reordering the table too.
constexpr std::array<ListButton::Action, 2> SHOP_TABS = {&ListButton::SetShopPageDeals,
                                                         &ListButton::SetShopPageMonsters};
constexpr std::array<ListButton::Action, 3> QUEST_TABS = {
    &ListButton::SetQuestPageDaily, &ListButton::SetQuestPageAdventure, &ListButton::SetQuestPageOther};
constexpr std::array<ListButton::Action, 3> PUZZLE_TABS = {
    &ListButton::SetPuzzlePageEasy, &ListButton::SetPuzzlePageMedium, &ListButton::SetPuzzlePageHard};

}  // namespace

void ListButton::SetShopPageDeals() { SetShopPage(ShopManager::ShopPage::DEALS); }
void ListButton::SetShopPageMonsters() { SetShopPage(ShopManager::ShopPage::MONSTERS); }
void ListButton::SetQuestPageDaily() { SetQuestPage(QuestManager::QuestPage::DAILY); }
void ListButton::SetQuestPageAdventure() { SetQuestPage(QuestManager::QuestPage::ADVENTURE); }
void ListButton::SetQuestPageOther() { SetQuestPage(QuestManager::QuestPage::OTHER); }
void ListButton::SetPuzzlePageEasy() { SetPuzzlePage(PuzzleManager::PuzzlePage::EASY); }
void ListButton::SetPuzzlePageMedium() { SetPuzzlePage(PuzzleManager::PuzzlePage::MEDIUM); }
void ListButton::SetPuzzlePageHard() { SetPuzzlePage(PuzzleManager::PuzzlePage::HARD); }

// The spans point into the tables above, which last as long as the program, so a ListButton can
// keep one without copying.
std::span<const ListButton::Action> ListButton::ShopTabs() { return SHOP_TABS; }
std::span<const ListButton::Action> ListButton::QuestTabs() { return QUEST_TABS; }
std::span<const ListButton::Action> ListButton::PuzzleTabs() { return PUZZLE_TABS; }

ListButton& ListButton::Attach(TabBar& tabs, std::span<const Action> actions) {
    auto& button = tabs.gameObject().AddComponent<ListButton>();
    // Only the view is stored: a caller passing its own array must keep it alive as long as this
    // component can run.
    button.actions = actions;
    tabs.onSelect.AddListener([&button](int index) { button.Run(index); });
    return button;
}

void ListButton::Run(int index) {
    // With the two shop tabs, 0 and 1 run while -1 and 2 do nothing. Before actions are set the
    // span is empty, so every index returns here.
    if (index < 0 || static_cast<size_t>(index) >= actions.size()) return;
    (this->*actions[static_cast<size_t>(index)])();
}

}  // namespace arvolt
