#pragma once
// One tab of the story difficulty (easy, medium, hard) under the stage map: its coloured picture shines while the
// story difficulty is its own and is dimmed otherwise, following the difficulty module every frame; a press sets
// the story difficulty (stored at once), and the stage buttons draw themselves again.
#include <string>

#include "engine/core/Component.h"
#include "rules/story/Stage.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
class Text;

class DifficultyTab : public Component {
public:
    static constexpr const char* STORY_EASY_DIFFICULTY = "story_easy_difficulty";
    static constexpr const char* STORY_MEDIUM_DIFFICULTY = "story_medium_difficulty";
    static constexpr const char* STORY_HARD_DIFFICULTY = "story_hard_difficulty";

    Stage::Difficulty difficulty = Stage::Difficulty::EASY;
    Button* button = nullptr;
    Image* buttonBackground = nullptr;
    Text* difficultyText = nullptr;
    Stage::Difficulty lastStageDifficultyManagerDifficulty = Stage::Difficulty::EASY;
    bool selected = false;

    // The tab's picture with its label beside it, in the area.
    static DifficultyTab& Build(GameObject& parent, const layout::Area& area, Stage::Difficulty difficulty);
    static const char* TextKey(Stage::Difficulty difficulty);  // none for TUTORIAL
    static std::string Picture(Stage::Difficulty difficulty);

    // The click: the story difficulty becomes the tab's, if the difficulty module is ready.
    void ChangeDifficulty();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowSelected(bool isSelected);
};

}  // namespace arvolt
