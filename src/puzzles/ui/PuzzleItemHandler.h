#pragma once
// One puzzle in the puzzle page's list: its picture and name, the reward it still pays (100 until it is solved at
// any difficulty, 0 after) and the solved marker. A press opens the puzzle's detail through its list.
#include "rules/puzzles/Puzzle.h"
#include "ui/ListItemHandler.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
class SelectedPuzzleHandler;
class Text;
struct PlayerStats;

class PuzzleItemHandler : public ListItemHandler<Puzzle> {
public:
    static constexpr float HEIGHT = 130;

    Button* entryButton = nullptr;
    Text* itemNameText = nullptr;
    Text* itemMoneyText = nullptr;
    Image* doneImage = nullptr;
    int moneyToGet = 0;
    SelectedPuzzleHandler* list = nullptr;

    static PuzzleItemHandler& Build(GameObject& holder, SelectedPuzzleHandler* list);

    void SetItem(const Puzzle& puzzle, GameObject* itemDialog) override;
    void OpenDialog() override;

    // Whether the id is in any of the profile's three solved lists.
    static bool IsSolved(const PlayerStats* stats, const std::string& id);
};

}  // namespace arvolt
