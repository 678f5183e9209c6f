// The puzzle page of the main menu driven as a player drives it: the tabs, unsolved puzzles first, the solved
// marker and the reward over all three solved lists, and the shared fight detail dialog whose play button starts
// the puzzle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/FightScene.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/ui/PuzzleItemHandler.h"
#include "puzzles/ui/SelectedPuzzleHandler.h"
#include "rules/player/PlayerStats.h"
#include "shell/LocalizationManager.h"
#include "story/ui/StageDetailDialog.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

class PuzzlePage : public test::MainMenuFixture {
protected:
    // The menu with the first easy puzzle solved, and the second one solved but booked in the hard list.
    void StartWithSolved() {
        StartMenu(120);
        PlayerStats& stats = *playerManager->playerStats;
        stats.easyPuzzles = {Easy(0)};
        stats.mediumPuzzles.clear();
        stats.hardPuzzles = {Easy(1)};
        puzzleManager->currentPage = PuzzleManager::PuzzlePage::EASY;
        OpenMenu();
        Ui().Click(SectionButton("Left/MainMenuLeft/PuzzleButton"));
    }
    const std::string& Easy(size_t i) const { return puzzleManager->easyPuzzles[i].id; }
    SelectedPuzzleHandler& List() { return *Menu().puzzleList; }
    StageDetailDialog& Detail() { return *Menu().puzzleDetail; }
    std::vector<PuzzleItemHandler*> Items() {
        std::vector<PuzzleItemHandler*> items;
        for (GameObject* entry : List().Entries()) items.push_back(entry->GetComponent<PuzzleItemHandler>());
        return items;
    }
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (PuzzleItemHandler* item : Items()) ids.push_back(item->GetItem().id);
        return ids;
    }
    static std::vector<std::string> Ids(const std::vector<Puzzle>& puzzles) {
        std::vector<std::string> ids;
        for (const Puzzle& p : puzzles) ids.push_back(p.id);
        return ids;
    }
};

TEST_F(PuzzlePage, SolvedPuzzlesGoLastAndShowTheMarkerAndNoRewardInEveryList) {
    StartWithSolved();
    // Only the easy list orders the easy page: the first puzzle goes last, the second (booked as hard) stays.
    std::vector<std::string> expected = Ids(puzzleManager->easyPuzzles);
    expected.erase(expected.begin());
    expected.push_back(Easy(0));
    EXPECT_EQ(ShownIds(), expected);
    for (PuzzleItemHandler* item : Items()) {
        const std::string& id = item->GetItem().id;
        SCOPED_TRACE(id);
        const bool solved = id == Easy(0) || id == Easy(1);
        EXPECT_EQ(item->itemMoneyText->text, solved ? "0" : "100");
        EXPECT_EQ(item->moneyToGet, solved ? 0 : 100);
        EXPECT_EQ(item->doneImage->gameObject().activeInHierarchy(), solved);
        EXPECT_EQ(item->itemNameText->text, PuzzleManager::GetNameByID(id));
        EXPECT_EQ(item->itemImage->sprite, item->GetItem().itemSprite);
    }
    EXPECT_EQ(List().selectedImage->sprite, "puzzle_tab_easy");
    GameObject* summary = Menu().puzzleLeft->Find("Summary/Text");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetComponent<arvolt::Text>()->text,
              LocalizationManager::instance->GetLocalizedValue(
                  "puzzle_summary_solved",
                  {{"solved", "2"}, {"total", std::to_string(puzzleManager->GetAllPuzzles().size())}}));
}

TEST_F(PuzzlePage, TheTabsShowEachDifficultyAndRefillOnlyOnAChange) {
    StartWithSolved();
    const int fills = List().fills;
    Ui().Click(*List().tabs->tabs[1]);
    Ui().Frames(3);
    EXPECT_EQ(puzzleManager->currentPage, PuzzleManager::PuzzlePage::MEDIUM);
    EXPECT_EQ(ShownIds(), Ids(puzzleManager->mediumPuzzles));
    EXPECT_EQ(List().selectedImage->sprite, "puzzle_tab_medium");
    EXPECT_EQ(List().fills, fills + 1);
    Ui().Click(*List().tabs->tabs[2]);
    Ui().Frames(3);
    EXPECT_EQ(ShownIds(), Ids(puzzleManager->hardPuzzles));
    EXPECT_EQ(List().selectedImage->sprite, "puzzle_tab_hard");
    EXPECT_EQ(List().fills, fills + 2);
    Ui().Frames(10);
    EXPECT_EQ(List().fills, fills + 2);
}

TEST_F(PuzzlePage, PlayStartsThePuzzleAndTheMenuClearsItOnReturn) {
    StartWithSolved();
    PuzzleItemHandler& first = *Items()[1];  // unsolved (the one before is solved in the hard list)
    const Puzzle puzzle = first.GetItem();
    Ui().Click(*first.entryButton);
    StageDetailDialog& dialog = Detail();
    Ui().Seconds(1);
    ASSERT_TRUE(dialog.shell->IsOpen());
    EXPECT_EQ(dialog.stageNameText->text, PuzzleManager::GetNameByID(puzzle.id));
    EXPECT_EQ(dialog.cardImage->sprite, puzzle.itemSprite);
    EXPECT_EQ(dialog.victoryValueText->text, "100");
    const auto enemy = puzzle.GetCards(true);
    const int rarity = StageDetailDialog::HandRarity({enemy.begin(), enemy.end()});
    EXPECT_GT(rarity, 0);
    EXPECT_EQ(dialog.difficultyValueText->text, std::to_string(rarity));
    EXPECT_TRUE(dialog.playButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(dialog.stage.has_value());  // not a story stage
    ASSERT_TRUE(dialog.noteText->gameObject().activeInHierarchy());
    EXPECT_EQ(dialog.noteText->text, LocalizationManager::instance->GetLocalizedValue(
                                         puzzle.playerTurn ? "puzzle_player_starts" : "puzzle_enemy_starts"));
    // Closing changes nothing.
    Ui().Escape();
    EXPECT_FALSE(dialog.shell->IsOpen());
    EXPECT_FALSE(puzzleManager->activePuzzle.has_value());
    Ui().Click(*first.entryButton);
    Ui().Seconds(1);
    Ui().Click(*dialog.playButton);
    ASSERT_TRUE(puzzleManager->activePuzzle.has_value());
    EXPECT_EQ(puzzleManager->activePuzzle->id, puzzle.id);
    ASSERT_TRUE(Ui().StepUntil([&] { return engine->scenes.ActiveScene().name() == FightScene::NAME; }, 120));
    EXPECT_EQ(puzzleManager->activePuzzle->id, puzzle.id);  // the match reads it
    OpenMenu();
    EXPECT_FALSE(puzzleManager->activePuzzle.has_value());
}

// Winning a puzzle books it through the profile (as the result dialog does); back in the menu it has moved to the
// end of its page with the marker and no reward, and a second win pays nothing.
TEST_F(PuzzlePage, APuzzleWonMovesToTheEndOfItsPageOnReturn) {
    StartWithSolved();
    const Puzzle won = Items()[1]->GetItem();
    const int before = playerManager->playerStats->money;
    EXPECT_EQ(playerManager->SaveWonPuzzle(won), 100);
    EXPECT_EQ(playerManager->SaveWonPuzzle(won), -1);  // booked already: nothing paid
    EXPECT_EQ(playerManager->playerStats->money, before + 100);
    OpenMenu();
    Ui().Click(SectionButton("Left/MainMenuLeft/PuzzleButton"));
    const std::vector<std::string> shown = ShownIds();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], Easy(0));  // solved ones in content order
    EXPECT_EQ(shown.back(), won.id);
    PuzzleItemHandler& last = *Items().back();
    EXPECT_EQ(last.itemMoneyText->text, "0");
    EXPECT_TRUE(last.doneImage->gameObject().activeSelf());
}

TEST_F(PuzzlePage, TheKeysOpenAPuzzleAndPlayIt) {
    StartWithSolved();
    PuzzleItemHandler& second = *Items()[1];
    const std::string id = second.GetItem().id;  // the entry goes with the menu once the match is opened
    GameObject& entry = second.entryButton->gameObject();
    for (int i = 0; i < 40 && engine->events.focused() != &entry; ++i) Ui().Key(InputEvent::Key::TAB);
    ASSERT_EQ(engine->events.focused(), &entry);
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Seconds(1);
    ASSERT_TRUE(Detail().shell->IsOpen());
    EXPECT_EQ(engine->events.focused(), &Detail().playButton->gameObject());  // the way forward
    Ui().Key(InputEvent::Key::SUBMIT);
    ASSERT_TRUE(puzzleManager->activePuzzle.has_value());
    EXPECT_EQ(puzzleManager->activePuzzle->id, id);
}

TEST_F(PuzzlePage, ASolvedPuzzleOffersNoRewardInItsDialog) {
    StartWithSolved();
    PuzzleItemHandler& solved = *Items().back();
    ASSERT_EQ(solved.GetItem().id, Easy(0));
    // The last entry lies below the page, where the list leaves it out of the drawing; the player drags the list up
    // until it shows, and then the first one is left out.
    auto drawn = [](PuzzleItemHandler& item) {
        const CanvasGroup* group = item.gameObject().GetComponent<CanvasGroup>();
        return !group || group->alpha > 0;
    };
    EXPECT_FALSE(drawn(solved));
    EXPECT_TRUE(drawn(*Items().front()));
    const RectF list = List().gameObject().transform.WorldBounds();
    for (int i = 0; i < 4; ++i)
        Ui().Drag({list.x + list.w / 2, list.y + list.h * 0.9f}, {list.x + list.w / 2, list.y + list.h * 0.1f});
    Ui().Seconds(1);
    const RectF entry = solved.entryButton->gameObject().transform.WorldBounds();
    ASSERT_GE(entry.y, list.y);
    ASSERT_LE(entry.y + entry.h, list.y + list.h);
    EXPECT_TRUE(drawn(solved));
    EXPECT_FALSE(drawn(*Items().front()));
    Ui().Click(*solved.entryButton);
    Ui().Seconds(1);
    ASSERT_TRUE(Detail().shell->IsOpen());
    EXPECT_EQ(Detail().stageNameText->text, PuzzleManager::GetNameByID(solved.GetItem().id));
    EXPECT_EQ(Detail().victoryValueText->text, "0");
}

}  // namespace
}  // namespace arvolt
