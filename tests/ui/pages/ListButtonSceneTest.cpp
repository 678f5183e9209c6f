// The page tabs of the shop, the quests and the puzzles on the main menu run one ListButton each: every action sets
// its module's current page at once, the list refills from that page on its next frame (not before), the tab bar
// shows it, and a press on a tab runs the tab's action.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/ui/SelectedPuzzleHandler.h"
#include "quests/QuestManager.h"
#include "quests/ui/SelectedQuestHandler.h"
#include "shop/ShopManager.h"
#include "shop/ui/SelectedShopHandler.h"
#include "shop/ui/ShopContainerLeft.h"
#include "ui/TabBar.h"
#include "ui/pages/ListButton.h"

namespace arvolt {
namespace {

class ListButtons : public test::MainMenuFixture {
protected:
    // One paged list as the test sees it: where its section opens, its tabs, the actions its tabs should run, the
    // page its module holds and the page the list shows.
    struct Paged {
        const char* name;
        const char* sectionButton;
        std::function<TabBar&()> tabs;
        std::span<const ListButton::Action> actions;
        std::function<int()> modulePage;
        std::function<int()> listPage;
    };

    std::vector<Paged> Lists() {
        return {
            {"shop", "Right/MainMenuRight/ShopButton", [this]() -> TabBar& { return *Menu().shop->list->tabs; },
             ListButton::ShopTabs(), [this] { return static_cast<int>(shopManager->currentPage); },
             [this] { return Menu().shop->list->currentPage; }},
            {"quests", "Right/MainMenuRight/QuestsButton", [this]() -> TabBar& { return *Menu().questList->tabs; },
             ListButton::QuestTabs(), [this] { return static_cast<int>(questManager->currentPage); },
             [this] { return Menu().questList->currentPage; }},
            {"puzzles", "Left/MainMenuLeft/PuzzleButton", [this]() -> TabBar& { return *Menu().puzzleList->tabs; },
             ListButton::PuzzleTabs(), [this] { return static_cast<int>(puzzleManager->currentPage); },
             [this] { return Menu().puzzleList->currentPage; }},
        };
    }
};

TEST_F(ListButtons, EachActionSetsItsPageAndTheListFollowsOnItsNextFrame) {
    StartMenu(500);
    for (const Paged& list : Lists()) {
        SCOPED_TRACE(list.name);
        Prefs::SetString(MainScene::PREF_CURRENT_MENU, "MAIN");  // not the section left open last time
        OpenMenu();
        Ui().Click(SectionButton(list.sectionButton));
        Ui().Frames(5);
        TabBar& tabs = list.tabs();
        ASSERT_EQ(tabs.tabs.size(), list.actions.size());
        ListButton* button = tabs.gameObject().GetComponent<ListButton>();
        ASSERT_NE(button, nullptr) << "the tabs run no ListButton";
        // On the first page, then from the last page to the first, so every action is a change.
        button->Run(0);
        Ui().Frames(2);
        ASSERT_EQ(list.listPage(), 0);
        for (int page = static_cast<int>(list.actions.size()) - 1; page >= 0; --page) {
            SCOPED_TRACE(page);
            const int shown = list.listPage();
            ASSERT_NE(shown, page);
            (button->*list.actions[static_cast<size_t>(page)])();
            EXPECT_EQ(list.modulePage(), page);
            EXPECT_EQ(list.listPage(), shown);  // the list reads the page in its frame
            Ui().Frames(1);
            EXPECT_EQ(list.listPage(), page);
            Ui().Frames(1);
            EXPECT_EQ(tabs.selected, page);
        }
        // A press on a tab runs its action; an index without a tab changes nothing.
        Ui().Click(*tabs.tabs.back());
        Ui().Frames(1);
        EXPECT_EQ(list.modulePage(), static_cast<int>(list.actions.size()) - 1);
        EXPECT_EQ(list.listPage(), list.modulePage());
        button->Run(static_cast<int>(list.actions.size()));
        button->Run(-1);
        EXPECT_EQ(list.modulePage(), static_cast<int>(list.actions.size()) - 1);
    }
}

// The actions name their pages: the n-th action of a list sets the module's n-th page.
TEST_F(ListButtons, TheActionsSetTheModulesPagesByName) {
    StartMenu();
    OpenMenu();
    ListButton& button = *Menu().shop->list->tabs->gameObject().GetComponent<ListButton>();
    button.SetShopPageDeals();
    EXPECT_EQ(shopManager->currentPage, ShopManager::ShopPage::DEALS);
    button.SetShopPageMonsters();
    EXPECT_EQ(shopManager->currentPage, ShopManager::ShopPage::MONSTERS);
    button.SetQuestPageOther();
    EXPECT_EQ(questManager->currentPage, QuestManager::QuestPage::OTHER);
    button.SetQuestPageAdventure();
    EXPECT_EQ(questManager->currentPage, QuestManager::QuestPage::ADVENTURE);
    button.SetQuestPageDaily();
    EXPECT_EQ(questManager->currentPage, QuestManager::QuestPage::DAILY);
    button.SetPuzzlePageHard();
    EXPECT_EQ(puzzleManager->currentPage, PuzzleManager::PuzzlePage::HARD);
    button.SetPuzzlePageMedium();
    EXPECT_EQ(puzzleManager->currentPage, PuzzleManager::PuzzlePage::MEDIUM);
    button.SetPuzzlePageEasy();
    EXPECT_EQ(puzzleManager->currentPage, PuzzleManager::PuzzlePage::EASY);
    EXPECT_EQ(ListButton::ShopTabs()[0], &ListButton::SetShopPageDeals);
    EXPECT_EQ(ListButton::QuestTabs()[2], &ListButton::SetQuestPageOther);
    EXPECT_EQ(ListButton::PuzzleTabs()[1], &ListButton::SetPuzzlePageMedium);
}

}  // namespace
}  // namespace arvolt
