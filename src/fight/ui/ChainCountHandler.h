#pragma once
// Shows what a placement takes while its chain resolves: "+N" beside the score, on the side of the one who placed,
// as each card changes sides, and "Combo xK" once cards taken in the chain take others in turn; it stays a moment
// after the chain and fades. It never lies on the board, so every card and arrow of the chain stays in sight.
#include <string>

#include "base/Geometry.h"
#include "engine/core/Component.h"

namespace arvolt {

class CanvasGroup;
class GameObject;
class Text;

class ChainCountHandler : public Component {
public:
    static constexpr const char* NAME = "ChainCount";
    static constexpr const char* COMBO_KEY = "fight_combo";
    static constexpr float STAY_TIME = 1.0f;  // after the chain, before it fades
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float POP_TIME = 0.25f;
    static constexpr int COMBO_FROM = 2;  // chain links from which the combo shows

    Text* takenText = nullptr;
    Text* comboText = nullptr;
    CanvasGroup* group = nullptr;
    int taken = 0;
    int combo = 0;
    Vec2 playerSpot, enemySpot;  // centres beside the score, on the player's and the opponent's side

    static constexpr Vec2 BOX_SIZE{240, 110};

    // Under parent (the match content), hidden.
    static ChainCountHandler& Build(GameObject& parent);

    // A placement by the opponent (enemy) or the player starts: nothing taken yet, nothing shown.
    void Begin(bool enemy);
    // taken cards so far; links: how many cards deep the chain has reached (1 for the placed card's own takes).
    void Count(int takenSoFar, int links);
    // The chain has resolved: what it took stays a moment, then fades.
    void End();
    bool IsShown() const;

    static std::string TakenText(int count) { return "+" + std::to_string(count); }
};

}  // namespace arvolt
