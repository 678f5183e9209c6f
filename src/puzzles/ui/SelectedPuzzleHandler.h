#pragma once
// The puzzle page's list: the puzzles of the puzzle module's current page (easy, medium, hard), unsolved first,
// with the selected difficulty's picture; it refills only when the page changes. A press on an entry goes to
// `openDetail`, which the menu fills with the shared fight detail dialog (a screen above this one).
#include <functional>
#include <string>

#include "rules/puzzles/Puzzle.h"
#include "ui/ListHandler.h"

namespace arvolt {

class TabBar;

class SelectedPuzzleHandler : public ListHandler<Puzzle> {
public:
    std::string easySprite = "puzzle_tab_easy";
    std::string mediumSprite = "puzzle_tab_medium";
    std::string hardSprite = "puzzle_tab_hard";
    int currentPage = -1;  // the PuzzleManager::PuzzlePage shown; -1 before the first fill
    TabBar* tabs = nullptr;
    int fills = 0;
    // Shows a puzzle's detail with the reward it still pays; play there makes it the active puzzle.
    std::function<void(const Puzzle& puzzle, int moneyToGet)> openDetail;

    // The tabs and the list on the page's area.
    static SelectedPuzzleHandler& Build(GameObject& page);

    void ChangeCurrentPage(bool start) override;

protected:
    void OnEnable() override;
};

}  // namespace arvolt
