#pragma once
// The path on the story map: one line from every stage to each stage it unlocks, laid between the stage buttons'
// centres when the map is first shown, so the road follows the buttons wherever the layout puts them. A stretch the
// player has already walked (its first stage won at the story difficulty) shines in gold, the road ahead stays dark.
// A stretch from one group to the next is not drawn: it would cross the ground between the two landscapes, whose
// painted roads already run from those stages to the border.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "rules/story/Stage.h"

namespace arvolt {

class GameObject;
class LineRenderer;
class StageButton;

class StageLineDrawer : public Component {
public:
    static constexpr float LINE_WIDTH = 6;
    static constexpr float WALKED_WIDTH = 5;
    static constexpr float ROAD_ALPHA = 0.45f;  // the road ahead: a trace over the landscape's own painted road

    // The stage buttons in path order; a stretch joins two of them by index.
    std::vector<StageButton*> stages;
    std::vector<std::pair<size_t, size_t>> stretches;
    std::vector<LineRenderer*> lines;  // one per stretch
    Stage::Difficulty drawnFor = Stage::Difficulty::TUTORIAL;
    std::vector<std::string> drawnWith;

    // Adds the stretches between every stage and those it unlocks (the unlock lists name stages of the list).
    static StageLineDrawer& Build(GameObject& parent, std::vector<StageButton*> stageButtons);
    // Puts each line's points on its buttons' centres.
    void PlaceLines();
    // Gold for the stretches whose first stage is won at the difficulty.
    void Colour(Stage::Difficulty difficulty, const std::vector<std::string>& stagesPlayed);
    bool IsWalked(size_t stretch) const;
    // The stretch joins two stages of one group, so it is drawn.
    bool IsDrawn(size_t stretch) const;

protected:
    void Update() override;

private:
    bool placed = false;
    std::vector<bool> walked;
};

}  // namespace arvolt
