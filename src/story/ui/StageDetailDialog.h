#pragma once
// The detail of what the player is about to fight: a story stage, or anything else with an enemy hand (a puzzle).
// It shows the name and the enemy's picture, the enemy hand's strength (the sum of its cards' rarities), and
// either the victory money and the play button, or, for a locked stage, what unlocks it: the pictures of the
// stages to win first, else the hint to win the stage one difficulty lower. Play hands the choice to its module
// and opens the match.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "rules/story/Stage.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class Image;
class Text;

class StageDetailDialog : public Component {
public:
    static constexpr size_t MAX_UNLOCK_STAGES = 3;

    // What the dialog shows; a screen of another kind of fight fills it the same way.
    struct Detail {
        std::string nameKey;  // the name's text key; empty: `name` as it is
        std::string name;
        std::string picture;
        int enemyRarity = 0;
        int money = 0;
        bool locked = false;
        std::vector<std::string> unlockPictures;
        std::string hintKey;  // the locked dialog's hint when there are no unlock pictures; empty: none
        std::string noteKey;  // a line under the money of an open fight (who moves first in a puzzle); empty: none
    };

    DialogShell* shell = nullptr;
    Text* stageNameText = nullptr;
    Text* playText = nullptr;
    Text* victoryText = nullptr;
    Text* victoryValueText = nullptr;
    Text* difficultyValueText = nullptr;
    Text* unlockedByText = nullptr;
    Text* winByText = nullptr;
    Text* noteText = nullptr;
    Image* cardImage = nullptr;
    Button* playButton = nullptr;
    GameObject* vicotryContainer = nullptr;
    GameObject* unlockContainer = nullptr;
    std::vector<GameObject*> unlockStages;
    std::vector<Image*> unlockStageImages;

    std::optional<Stage> stage;  // what a stage opening chose; cleared by an opening of another kind
    std::function<void()> play;  // what the play button does for the current opening

    static StageDetailDialog& Build(GameObject& parent);

    // The enemy hand's strength: the sum of its cards' rarities (wall ids included), shown in the dialog.
    int CalculateDifficulty(const std::vector<std::string>& cardIds);
    static int HandRarity(const std::vector<std::string>& cardIds);
    // The detail of a stage at the story difficulty; play sets it as the next match's stage.
    static Detail StageDetail(const Stage& stage, bool locked);

    void OpenDialog(const Stage& stage, bool locked);
    // Any other opening: the detail and what play does.
    void Open(const Detail& detail, std::function<void()> onPlay);
    // The play button: the choice goes to its module, the match opens, the dialog closes.
    void OpenStage();
    void CloseDialog();
    bool IsOpen() const;
};

}  // namespace arvolt
