// The quest and puzzle pages and their dialogs in every screenshot setting: each passes the layout check, and the
// shots are kept as artefacts.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "puzzles/ui/PuzzleItemHandler.h"
#include "puzzles/ui/SelectedPuzzleHandler.h"
#include "quests/QuestManager.h"
#include "quests/ui/QuestItemHandler.h"
#include "quests/ui/SelectedQuestHandler.h"
#include "rules/player/PlayerStats.h"
#include "support/SceneShots.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

// Adds nothing to the shared menu fixture except a suite name of its own, under which the test
// below is reported.
class QuestPuzzleScreenshots : public test::MainMenuFixture {};

TEST_F(QuestPuzzleScreenshots, ThePagesAndTheirDialogsPassTheLayoutCheck) {
    PrepareShots();
    // A fatal assertion inside a helper leaves just that helper, so the test has to stop itself
    // here before it reads the managers.
    ASSERT_FALSE(HasFatalFailure());
    PlayerStats& stats = *playerManager->playerStats;
    stats.moneyEarned = 3200;
    // A daily list with every state, an adventure quest half done and two puzzles solved.
    stats.dailyQuests = {questManager->dailyBonus->questId};
    // Nine ids result in a fixed order: the bonus at 0, easy at 1 to 3, medium at 4 to 6, hard at
    // 7 and 8. The indices used below depend on this order, and the two pools here must hold at
    // least three quests, the hard pool two.
    for (const auto* pool : {&questManager->easyDailyQuests, &questManager->mediumDailyQuests})
        for (size_t i = 0; i < 3; ++i) stats.dailyQuests.push_back((*pool)[i]->questId);
    for (size_t i = 0; i < 2; ++i) stats.dailyQuests.push_back(questManager->hardDailyQuests[i]->questId);
    // Index 4, the first medium quest, is done but not taken, while the bonus at index 0 is both.
    // The other seven stay open, which gives all three states.
    stats.dailyQuestsDone = {stats.dailyQuests[0], stats.dailyQuests[4]};
    stats.dailyQuestsDoneAndTaken = {stats.dailyQuests[0]};
    stats.stagesPlayed = {"1_1_EASY", "1_2_EASY"};
    stats.easyPuzzles = {puzzleManager->easyPuzzles[0].id};
    stats.hardPuzzles = {puzzleManager->easyPuzzles[1].id};  // shows solved at the top of the easy page
    test::ForEachSceneShot(
        BookShots([&] {
            // The walk below ends on other tabs, so the starting pages are set in this callback
            // and not once before the loop.
            questManager->currentPage = QuestManager::QuestPage::DAILY;
            puzzleManager->currentPage = PuzzleManager::PuzzlePage::EASY;
        }),
        [&](test::SceneShot& shot) {
            test::UiDriver& ui = shot.ui;
            MainScene& menu = shot.Get<MainScene>("Canvas");
            ui.Click(*menu.sectionButtons[6]);  // the quests
            shot.Shoot("quests_daily");
            // Generic because the quest list and the puzzle list are both passed in. That makes
            // the result a dependent type, hence the word template before GetComponent at the
            // calls.
            auto entry = [](auto& list, size_t i) { return list.Entries()[i]; };
            ui.Click(*entry(*menu.questList, 0)->template GetComponent<QuestItemHandler>()->entryButton);
            shot.Shoot("quests_dialog_ready");
            // The dialog is closed before the next entry is clicked, so that the next shot shows
            // one dialog over the list.
            ui.Escape();
            ui.Click(*entry(*menu.questList, 1)->template GetComponent<QuestItemHandler>()->entryButton);
            shot.Shoot("quests_dialog_open");
            ui.Escape();
            ui.Click(*menu.questList->tabs->tabs[1]);
            shot.Shoot("quests_adventure");
            ui.Click(*menu.questList->tabs->tabs[2]);
            shot.Shoot("quests_other");
            // The puzzles are opened from the section buttons, so the walk goes back from the
            // quest page first.
            ui.Click(*menu.backButton);
            ui.Click(*menu.sectionButtons[2]);  // the puzzles
            shot.Shoot("puzzles_easy");
            ui.Click(*entry(*menu.puzzleList, 0)->template GetComponent<PuzzleItemHandler>()->entryButton);
            shot.Shoot("puzzles_dialog");
            ui.Escape();
            ui.Click(*menu.puzzleList->tabs->tabs[2]);
            shot.Shoot("puzzles_hard");
        });
}

}  // namespace
}  // namespace arvolt
