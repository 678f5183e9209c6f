#pragma once
// A help illustration in an endless loop: an enemy card and a player card fly onto a miniature board of two
// fields, the player card attacks to the west, and the enemy card is captured or defends itself. The chosen
// values of both cards are enlarged and coloured. Only animates; no rule is evaluated.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/cards/Card.h"
#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/task/Task.h"

namespace arvolt {

class CardUiManager;
class Text;

class FightAttack : public Component {
public:
    static constexpr float movingAnimationTime = 0.75f;
    static constexpr float HIGHLIGHT_SCALE = 1.2f;
    static constexpr Color RED = {1, 0, 0, 1};
    static constexpr Color GREEN = {0, 1, 0, 1};

    std::string playerCardId;
    std::string enemyCardId;
    bool enemyGetsCaptured = true;
    std::vector<int> playerValueHightlights;  // 0 attack power, 1 attack type, 2 physical, 3 magical defence
    std::vector<int> enemyValueHightlights;
    bool playerHighlightRed = false;
    bool enemyHighlightRed = false;

    CardUiManager* playerCardUiManager = nullptr;  // the flying cards
    CardUiManager* enemyCardUiManager = nullptr;
    std::array<CardUiManager*, 2> gamefieldCardUIManagers{};  // view 0 takes the enemy card, view 1 the player's
    std::array<Text*, 4> enemyValues{}, card0Values{}, playerValues{}, card1Values{};
    std::vector<Vec2> enemyPathTransforms;  // control points and end of the flights
    std::vector<Vec2> playerPathTransforms;

    // The page's illustration: the miniature board and both flying cards under parent.
    static FightAttack& Build(GameObject& parent, const std::string& name, std::string playerCardId,
                              std::string enemyCardId, bool enemyGetsCaptured);

    int CompletedLoops() const { return loops; }

protected:
    void Start() override;

private:
    Task<> Loop();
    static void Highlight(const std::array<Text*, 4>& texts, const std::vector<int>& indices, bool red);

    Vec2 playerStart, enemyStart;
    std::optional<Card> playerCard, enemyCard;
    int loops = 0;
};

}  // namespace arvolt
