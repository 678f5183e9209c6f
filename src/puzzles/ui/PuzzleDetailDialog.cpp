#include "puzzles/ui/PuzzleDetailDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzles/PuzzleManager.h"
#include "ui/DialogShell.h"
#include "ui/Theme.h"
#include "ui/UiNavigator.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {
constexpr float PICTURE_SIZE = 180;
}

PuzzleDetailDialog& PuzzleDetailDialog::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        DialogShell::Build(layer, "PuzzleDialog", theme.mediumDialog, theme, {.titleKey = {}, .closeButton = true});
    // The dialog sits on the shell's own object. The back and play callbacks hold a reference to
    // it, so it must live as long as they can be called.
    auto& d = shell.gameObject().AddComponent<PuzzleDetailDialog>();
    d.shell = &shell;
    shell.onBack = [&d] { d.Hide(); };
    GameObject& content = *shell.content;
    // From top to bottom: name, picture, who starts, reward, play button. The picture's row takes
    // whatever height the others leave.
    const auto rows = layout::Rows(
        layout::Full(), {theme.titleHeight, layout::Fill, theme.lineHeight, theme.lineHeight, theme.buttonHeight},
        theme.smallGap);
    d.nameText = &widgets::Caption(content, "Name", rows[0], theme.title);
    d.picture = &widgets::Picture(content, "Picture", rows[1].Centred({PICTURE_SIZE, PICTURE_SIZE}), "puzzle_E_icon");
    TextStyle line = theme.label;
    line.alignment = Text::Alignment::CENTER;
    d.turnText = &widgets::Label(content, "Turn", rows[2], line, "puzzle_enemy_starts");
    const auto reward = layout::Columns(rows[3], {layout::Fill, theme.iconSize}, theme.smallGap);
    TextStyle money = theme.label;
    money.alignment = Text::Alignment::RIGHT;
    d.moneyText = &widgets::Label(content, "Reward", reward[0], money, "puzzle_reward");
    widgets::Picture(content, "Coin", reward[1].Centred({theme.iconSize, theme.iconSize}), "coin");
    d.playButton = &widgets::TextButton(content, "PlayButton", rows[4].Centred({theme.buttonWidth, theme.buttonHeight}),
                                        theme.primaryButton, "puzzle_play");
    d.playButton->onClick.AddListener([&d] { d.Play(); });
    shell.defaultButton = d.playButton;
    return d;
}

void PuzzleDetailDialog::Show(const Puzzle& shown, int moneyToGet) {
    // Kept as a copy, so Play does not depend on the caller's puzzle still existing, for instance
    // after the list was refilled.
    puzzle = shown;
    money = moneyToGet;
    nameText->text = PuzzleManager::GetNameByID(puzzle.id);
    picture->sprite = puzzle.itemSprite;
    widgets::SetKey(*turnText, puzzle.playerTurn ? "puzzle_player_starts" : "puzzle_enemy_starts");
    widgets::SetKey(*moneyText, "puzzle_reward", {{"money", std::to_string(money)}});
    shell->Open();
}

void PuzzleDetailDialog::Hide() {
    shell->Close();
}

void PuzzleDetailDialog::Play() {
    PuzzleManager* puzzles = PuzzleManager::instance;
    UiNavigator& navigator = UiNavigator::Current();
    // Checked before anything changes: when the match cannot be opened, the active puzzle stays as
    // it was and the button can still be pressed.
    if (!puzzles || !navigator.CanOpen(UiNavigator::Place::MATCH)) return;
    // Set before the navigation, so the match finds its puzzle when it opens.
    puzzles->activePuzzle = puzzle;
    playButton->interactable = false;  // one press leaves once
    navigator.Open(UiNavigator::Place::MATCH);
}

}  // namespace arvolt
