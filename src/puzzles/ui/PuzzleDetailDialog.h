#pragma once
// The detail of one puzzle before it is played: its name and picture, who moves first, the reward it pays, and the
// play button that hands the puzzle to the match. Kept small on purpose: the shared stage detail dialog takes its
// place once it exists.
#include "engine/core/Component.h"
#include "rules/puzzles/Puzzle.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class Image;
class Text;

class PuzzleDetailDialog : public Component {
public:
    DialogShell* shell = nullptr;
    Text* nameText = nullptr;
    Text* turnText = nullptr;
    Text* moneyText = nullptr;
    Image* picture = nullptr;
    Button* playButton = nullptr;
    Puzzle puzzle;
    int money = 0;

    static PuzzleDetailDialog& Build(GameObject& layer);

    void Show(const Puzzle& shown, int moneyToGet);
    void Hide();
    // Makes the puzzle the active one and leaves for the match.
    void Play();
};

}  // namespace arvolt
