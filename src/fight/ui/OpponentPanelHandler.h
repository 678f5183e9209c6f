#pragma once
// Shows who the enemy side of a match is once the modules are up: the name and picture of the puzzle or story stage
// being played on the enemy's panel, and the stage group's landscape behind the board. Online, the opponent's name
// arrives by message into the online name labels, so the offline names step aside.
#include <string>

#include "engine/core/Component.h"

namespace arvolt {

class GameObject;
class Image;
class Text;

class OpponentPanelHandler : public Component {
public:
    static constexpr const char* OPPONENT_KEY = "fight_scene_opponent";
    static constexpr const char* DEFAULT_PICTURE = "card_back";
    static constexpr const char* DEFAULT_BACKGROUND = "fight_background";
    static constexpr const char* STAGE_BACKGROUND_PREFIX = "fight_background_";

    // Who the enemy is: its name key, its picture and the backdrop of the match.
    struct Opponent {
        std::string nameKey = OPPONENT_KEY;
        std::string picture = DEFAULT_PICTURE;
        std::string background = DEFAULT_BACKGROUND;
    };

    Image* background = nullptr;
    Image* enemyPicture = nullptr;
    Text* enemyName = nullptr;
    GameObject* playerName = nullptr;

    // The opponent of the match the modules hold: the active puzzle, else the story stage (not in the tutorial or
    // online), else the plain opponent.
    static Opponent CurrentOpponent();

protected:
    void Start() override;
};

}  // namespace arvolt
