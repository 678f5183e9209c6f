#pragma once
// The bag help's picture of a swap: a card of the player's trunk is carried onto a card of the deck, the two trade
// places and the deck's rarity changes with them; then the card now in the trunk is carried over again, for as
// long as the page is shown.
#include <array>

#include "base/Geometry.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace arvolt {

class CardUiManager;
class Text;

class BagChangeCard : public Component {
public:
    static constexpr const char* DRAGGED_ID = "5_1";
    static constexpr const char* TARGET_ID = "1_1";
    // The deck's rarity with the target card in it, and with the carried one.
    static constexpr std::array<int, 2> RARITIES = {16, 19};
    static constexpr float MOVE_TIME = 1;
    static constexpr float WAIT_TIME = 1;

    CardUiManager* draggedView = nullptr;  // the trunk's card, the one carried
    CardUiManager* targetView = nullptr;   // the deck's card it is dropped on
    Text* rarityText = nullptr;

    // The page's picture, stretched over the help's illustration area.
    static BagChangeCard& Build(GameObject& area);
    int CompletedSwaps() const { return swaps; }

protected:
    void OnEnable() override;

private:
    Task<> Loop();
    void ShowCards();
    Vec2 home;
    int swaps = 0;
};

}  // namespace arvolt
