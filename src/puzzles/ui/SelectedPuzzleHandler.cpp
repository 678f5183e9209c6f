/*
 * Fills the puzzle list for the page that PuzzleManager holds as current. Build connects the tabs
 * and the entry factory, and ChangeCurrentPage does the filling. The page lives in PuzzleManager,
 * while this handler's currentPage only remembers what was last shown, to tell whether a refill is
 * needed.
 */
#include "puzzles/ui/SelectedPuzzleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/ui/PuzzleItemHandler.h"
#include "rules/player/PlayerStats.h"
#include "ui/TabbedList.h"
#include "ui/pages/ListButton.h"

namespace arvolt {

namespace {
constexpr const char* TAB_KEYS[] = {"puzzle_tab_easy", "puzzle_tab_medium", "puzzle_tab_hard"};
}  // namespace

SelectedPuzzleHandler& SelectedPuzzleHandler::Build(GameObject& page) {
    auto& list = TabbedList::Build<SelectedPuzzleHandler>(
        page, TAB_KEYS, "puzzle_tab_easy",
        [] {
            PuzzleManager* puzzles = PuzzleManager::instance;
            // -1 matches no page, so no difficulty is reported while the module is absent or still
            // loading.
            return puzzles && puzzles->GetIsReady() ? static_cast<int>(puzzles->currentPage) : -1;
        });
    ListButton::Attach(*list.tabs, ListButton::PuzzleTabs());
    list.itemPrefab = [&list](GameObject& holder) -> ListItemHandler<Puzzle>& {
        return PuzzleItemHandler::Build(holder, &list);
    };
    return list;
}

void SelectedPuzzleHandler::OnEnable() {
    // Forces a refill even on the same page, so puzzles solved since the last visit move to the
    // end. Before contentHolder exists there is nothing to fill.
    if (contentHolder) ChangeCurrentPage(true);
}

void SelectedPuzzleHandler::ChangeCurrentPage(bool start) {
    PuzzleManager* puzzles = PuzzleManager::instance;
    // Returns before currentPage is touched, so a later call still sees a change and fills the
    // list.
    if (!puzzles || !puzzles->GetIsReady()) return;
    const int page = static_cast<int>(puzzles->currentPage);
    if (!start && page == currentPage) return;
    currentPage = page;
    const PlayerStats* stats = PlayerManager::instance ? PlayerManager::instance->playerStats.get() : nullptr;
    // Static, so the pointer below stays valid; with no profile the empty list leaves the puzzles
    // in content order.
    static const std::vector<std::string> NONE;
    const std::vector<std::string>* solved = &NONE;
    const std::string* sprite = &easySprite;
    switch (puzzles->currentPage) {
        case PuzzleManager::PuzzlePage::EASY:
            if (stats) solved = &stats->easyPuzzles;
            break;
        case PuzzleManager::PuzzlePage::MEDIUM:
            if (stats) solved = &stats->mediumPuzzles;
            sprite = &mediumSprite;
            break;
        case PuzzleManager::PuzzlePage::HARD:
            if (stats) solved = &stats->hardPuzzles;
            sprite = &hardSprite;
            break;
    }
    if (selectedImage) selectedImage->sprite = *sprite;
    // A named local, because the span passed to InitPageItems only points at these elements.
    const std::vector<Puzzle> items =
        PuzzleManager::GetPuzzlesInCorrectOrder(puzzles->GetPuzzlesOfPage(puzzles->currentPage), *solved);
    ++fills;
    InitPageItems(std::span<const Puzzle>(items));
}

}  // namespace arvolt
