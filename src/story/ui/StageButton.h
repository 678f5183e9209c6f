#pragma once
// One stage on the story map: its enemy's picture in a round frame tinted by the story difficulty, the padlock while
// the stage is closed at that difficulty, and one marker (a quest still to win, today's daily quest on it still
// open, or the check of a stage won). It draws itself again whenever the story difficulty changed, and a click
// opens the stage detail with the stage and whether it is locked.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "engine/core/Component.h"
#include "rules/story/Stage.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
struct PlayerStats;

class StageButton : public Component {
public:
    // The frame's tint per difficulty: the game's colour code for the three ways of playing a stage.
    static constexpr Color EASY_TINT{1, 1, 1, 1};
    static constexpr Color MEDIUM_TINT{0, 0.5f, 1, 1};
    static constexpr Color HARD_TINT{1, 0.5f, 0, 1};

    std::optional<Stage> stage;
    Button* button = nullptr;
    Image* backgroundImage = nullptr;
    Image* monsterImage = nullptr;
    Image* questImage = nullptr;
    Image* lockedImage = nullptr;
    Image* frameImage = nullptr;
    std::string checkSprite = "marker_check";
    std::string questSprite = "marker_quest";
    std::string dailySprite = "marker_daily";
    Stage::Difficulty difficulty = Stage::Difficulty::EASY;  // what it was drawn for last
    int draws = 0;                                           // how often InitStageButton drew it
    // The click: the detail dialog with the stage and whether it is locked.
    std::function<void(const Stage&, bool locked)> stageDetailDialog;

    // A button of the given size centred on `centre` of the parent (in the parent's units from its top-left).
    static StageButton& Build(GameObject& parent, const Stage& stage, Vec2 centre, float size);

    static Color Tint(Stage::Difficulty difficulty);
    // The marker a stage shows: not won at the difficulty → the quest marker; won, and the first of today's daily
    // quests on this stage at this difficulty is still open → the daily marker; otherwise the check.
    enum class Marker { QUEST = 0, DAILY = 1, CHECK = 2 };
    static Marker MarkerFor(const Stage& stage, Stage::Difficulty difficulty, const PlayerStats& stats);

    // Draws the button for the current story difficulty and profile.
    void InitStageButton();
    bool IsStageUnlocked(const std::vector<std::string>& stagesPlayed) const;
    bool IsLocked() const;
    void OpenStageDialog();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace arvolt
