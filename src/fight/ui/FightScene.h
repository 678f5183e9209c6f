#pragma once
// The match scene "FightScene": the board of 16 fields over the played stage group's landscape, both hands in
// framed side panels (portrait, name, turn text with a glow around the side that moves, lock covers), the score,
// the who-starts display, the match controller and computer opponent, the card detail popup and the result
// dialog. The modules are up when it loads (from the menu, or held back by the development start).
#include "base/Geometry.h"
#include "engine/core/SceneManager.h"

namespace arvolt {

class FightManager;

class FightScene {
public:
    static constexpr const char* NAME = "FightScene";
    static constexpr float CARD_SIZE = 200;
    static constexpr float FIELD_STEP = 212;       // field size and the gap between fields
    static constexpr Vec2 BOARD_TOP_LEFT{502, 148};  // the board tray, 916 units square
    static constexpr float TRAY_BORDER = 40;

    static void Register(SceneManager& scenes);
    static void Build(Scene& scene);
    // The canvas centre of a board field and of a hand slot (player's hand on the left, enemy's on the right).
    static Vec2 FieldCentre(int field);
    static Vec2 SlotCentre(bool enemy, int slot);
};

}  // namespace arvolt
