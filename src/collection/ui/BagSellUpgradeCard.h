#pragma once
// The bag help's picture of selling and upgrading: the player's card moves onto the sell field, waits and jumps
// back; the next time onto the upgrade field; the two take turns for as long as the page is shown.
#include "base/Geometry.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace arvolt {

class CardUiManager;
class GameObject;

class BagSellUpgradeCard : public Component {
public:
    static constexpr const char* CARD_ID = "8_1";
    static constexpr float MOVE_TIME = 1;
    static constexpr float WAIT_TIME = 1;

    CardUiManager* cardView = nullptr;
    GameObject* sellTarget = nullptr;
    GameObject* upgradeTarget = nullptr;
    bool towardsSell = true;  // where the next move goes

    // The page's picture, stretched over the help's illustration area.
    static BagSellUpgradeCard& Build(GameObject& area);
    int CompletedMoves() const { return moves; }

protected:
    void OnEnable() override;

private:
    Task<> Loop();
    Vec2 home;
    int moves = 0;
};

}  // namespace arvolt
