/*
 * Builds and fills one entry of the puzzle list. Build lays out the widgets once, SetItem fills
 * them from a puzzle and the profile, and a press runs OpenDialog, which passes the puzzle and its
 * remaining reward to the list's openDetail. IsSolved is static so that other code, such as the
 * summary line, can apply the same rule.
 */
#include "puzzles/ui/PuzzleItemHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "puzzles/ui/SelectedPuzzleHandler.h"
#include "rules/player/PlayerStats.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {
constexpr float PICTURE_SIZE = 100;
constexpr float MONEY_WIDTH = 110;
constexpr float MARKER_SIZE = 72;
}  // namespace

PuzzleItemHandler& PuzzleItemHandler::Build(GameObject& holder, SelectedPuzzleHandler* list) {
    const Theme& theme = Theme::Standard();
    // Counted before the new child is added, so the first entry in an empty holder is "Puzzle 1".
    const int number = static_cast<int>(holder.Children().size()) + 1;
    GameObject& o = layout::Child(holder, "Puzzle " + std::to_string(number), layout::Full().Top(HEIGHT));
    const ButtonStyle entryStyle{.picture = theme.descriptionBox.picture, .caption = theme.boxText};
    Button& entry = widgets::PlainButton(o, "Entry", layout::Full(), entryStyle);
    auto& item = o.AddComponent<PuzzleItemHandler>();
    item.entryButton = &entry;
    item.list = list;
    entry.onClick.AddListener([&item] { item.OpenDialog(); });
    GameObject& body = entry.gameObject();
    const auto columns =
        layout::Columns(layout::Full().Inset(theme.smallGap * 1.5f),
                        {PICTURE_SIZE, layout::Fill, MONEY_WIDTH, theme.iconSize, MARKER_SIZE}, theme.smallGap);
    item.itemImage =
        &widgets::Picture(body, "Picture", columns[0].Centred({PICTURE_SIZE, PICTURE_SIZE}), "puzzle_E_icon");
    TextStyle name = theme.boxText;
    name.bold = true;
    item.itemNameText = &widgets::Caption(body, "Name", columns[1], name);
    TextStyle money = theme.boxText;
    money.alignment = Text::Alignment::RIGHT;
    money.color = theme.colors.gold;
    money.bold = true;
    item.itemMoneyText = &widgets::Caption(body, "Money", columns[2], money);
    widgets::Picture(body, "Coin", columns[3].Centred({theme.iconSize, theme.iconSize}), "coin");
    item.doneImage = &widgets::Picture(body, "Done", columns[4].Centred({MARKER_SIZE, MARKER_SIZE}), "marker_check");
    // Hidden until SetItem knows whether the puzzle is solved.
    item.doneImage->gameObject().SetActive(false);
    return item;
}

bool PuzzleItemHandler::IsSolved(const PlayerStats* stats, const std::string& id) {
    // Without a profile nothing counts as solved, so the entry shows the full reward and no
    // marker.
    if (!stats) return false;
    for (const auto* list : {&stats->easyPuzzles, &stats->mediumPuzzles, &stats->hardPuzzles})
        if (std::find(list->begin(), list->end(), id) != list->end()) return true;
    return false;
}

void PuzzleItemHandler::SetItem(const Puzzle& puzzle, GameObject* itemDialog) {
    ListItemHandler::SetItem(puzzle, itemDialog);
    itemImage->sprite = puzzle.itemSprite;
    itemNameText->text = PuzzleManager::GetNameByID(puzzle.id);
    // A puzzle pays once whichever list it was solved in, so every list shows it solved.
    const PlayerStats* stats = PlayerManager::instance ? PlayerManager::instance->playerStats.get() : nullptr;
    const bool solved = IsSolved(stats, puzzle.id);
    // An id found in the easy list gives 0 here even when the entry is shown on the hard page.
    // OpenDialog later passes on this same amount, so the detail and the entry agree.
    moneyToGet = solved ? 0 : PuzzleManager::GetMoneyByDifficulty(puzzle.difficulty);
    itemMoneyText->text = std::to_string(moneyToGet);
    doneImage->gameObject().SetActive(solved);
}

void PuzzleItemHandler::OpenDialog() {
    // A press does nothing when the entry has no list or nobody has set openDetail; calling an
    // empty std::function would throw.
    if (list && list->openDetail) list->openDetail(item, moneyToGet);
}

}  // namespace arvolt
