/*
 * Counts the solved puzzles across all difficulties and shows them against the total, again each
 * time the line is enabled.
 */
#include "puzzles/ui/PuzzleSummaryHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/ui/PuzzleItemHandler.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

PuzzleSummaryHandler& PuzzleSummaryHandler::Build(GameObject& page) {
    const Theme& theme = Theme::Standard();
    GameObject& o = layout::Child(page, "Summary", layout::Full().Bottom(theme.lineHeight * 2));
    auto& summary = o.AddComponent<PuzzleSummaryHandler>();
    TextStyle style = theme.body;
    style.alignment = Text::Alignment::CENTER;
    summary.summaryText = &widgets::Label(o, "Text", layout::Full(), style, "puzzle_summary_solved");
    return summary;
}

void PuzzleSummaryHandler::ShowSummary() {
    int solved = 0, total = 0;
    // Without the puzzle module the line reads 0 of 0; without a profile it shows 0 of the real
    // total.
    if (PuzzleManager* puzzles = PuzzleManager::instance) {
        const PlayerStats* stats = PlayerManager::instance ? PlayerManager::instance->playerStats.get() : nullptr;
        for (const Puzzle& puzzle : puzzles->GetAllPuzzles()) {
            ++total;
            // Uses the list entries' own rule, so the count matches their markers.
            if (PuzzleItemHandler::IsSolved(stats, puzzle.id)) ++solved;
        }
    }
    widgets::SetKey(*summaryText, "puzzle_summary_solved",
                    {{"solved", std::to_string(solved)}, {"total", std::to_string(total)}});
}

void PuzzleSummaryHandler::OnEnable() {
    // summaryText is null until Build has made the label, so an enable before that must not try to
    // fill it.
    if (summaryText) ShowSummary();
}

}  // namespace arvolt
