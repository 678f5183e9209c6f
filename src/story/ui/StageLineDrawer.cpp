/*
 * Turns the stages' unlock rules into lines between their buttons. Build derives the stretches
 * once, as index pairs into stages; Update then places the points a single time and calls Colour
 * whenever the difficulty or the list of won stages differs from what was last drawn. The lists
 * stretches, lines and walked run in parallel, so one index means the same stretch in each. The
 * buttons are held as plain pointers and each needs its stage set before Build.
 */
#include "story/ui/StageLineDrawer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LineRenderer.h"
#include "player/PlayerManager.h"
#include "story/StageDifficultyManager.h"
#include "story/ui/StageButton.h"
#include "ui/Theme.h"

namespace arvolt {

StageLineDrawer& StageLineDrawer::Build(GameObject& parent, std::vector<StageButton*> stageButtons) {
    GameObject& o = layout::Child(parent, "Path", layout::Full());
    auto& drawer = o.AddComponent<StageLineDrawer>();
    drawer.stages = std::move(stageButtons);
    for (size_t to = 0; to < drawer.stages.size(); ++to) {
        const Stage& stage = *drawer.stages[to]->stage;
        // The path is laid out from the EASY rules alone and stays the same at other difficulties.
        // If the stage at index 2 needs those at 0 and 1, the stretches are (0, 2) and (1, 2). A
        // required id that no button carries gives no stretch.
        for (const std::string& playedId : stage.GetStagesToUnlock(Stage::Difficulty::EASY)) {
            for (size_t from = 0; from < drawer.stages.size(); ++from) {
                if (drawer.stages[from]->stage->GetStageID(Stage::Difficulty::EASY) == playedId)
                    drawer.stretches.emplace_back(from, to);
            }
        }
    }
    const Theme& theme = Theme::Standard();
    // Each stretch: a dark road and the gold trail on it, which shows once the stretch is walked.
    for (size_t i = 0; i < drawer.stretches.size(); ++i) {
        GameObject& road = layout::Child(o, "Road_" + std::to_string(i), layout::Full());
        auto& roadLine = road.AddComponent<LineRenderer>();
        roadLine.width = LINE_WIDTH;
        roadLine.color = theme.colors.stage.WithAlpha(ROAD_ALPHA);
        // A stretch between two stage groups keeps its place in the lists with its road switched
        // off, so the indexes stay aligned.
        road.SetActive(drawer.IsDrawn(i));
        GameObject& trail = layout::Child(road, "Trail", layout::Full());
        auto& trailLine = trail.AddComponent<LineRenderer>();
        trailLine.width = WALKED_WIDTH;
        trailLine.color = theme.colors.gold;
        trail.SetActive(false);
        drawer.lines.push_back(&trailLine);
    }
    drawer.walked.assign(drawer.stretches.size(), false);
    return drawer;
}

void StageLineDrawer::PlaceLines() {
    for (size_t i = 0; i < stretches.size(); ++i) {
        // Only the trail's renderer is stored; the road is reached as its parent, which depends on
        // the nesting made in Build.
        GameObject& trail = lines[i]->gameObject();
        GameObject& road = *trail.parent();
        const auto [from, to] = stretches[i];
        for (GameObject* line : {&road, &trail}) {
            auto* renderer = line->GetComponent<LineRenderer>();
            // Both ends go through world space into the line's own units, since buttons and lines
            // have different parents.
            renderer->points = {line->transform.WorldToLocalPoint(stages[from]->gameObject().transform.WorldPosition()),
                                line->transform.WorldToLocalPoint(stages[to]->gameObject().transform.WorldPosition())};
        }
    }
}

void StageLineDrawer::Colour(Stage::Difficulty difficulty, const std::vector<std::string>& stagesPlayed) {
    // Remembered for the comparison in Update; without it the trails would be set again on each
    // frame.
    drawnFor = difficulty;
    drawnWith = stagesPlayed;
    for (size_t i = 0; i < stretches.size(); ++i) {
        // The start of the stretch decides: (0, 2) lights up once stage 0 is won at this
        // difficulty, whether or not stage 2 is.
        const std::optional<std::string> id = stages[stretches[i].first]->stage->GetStageID(difficulty);
        walked[i] = id && std::find(stagesPlayed.begin(), stagesPlayed.end(), *id) != stagesPlayed.end();
        lines[i]->gameObject().SetActive(walked[i]);
    }
}

bool StageLineDrawer::IsDrawn(size_t stretch) const {
    if (stretch >= stretches.size()) return false;
    const auto [from, to] = stretches[stretch];
    return stages[from]->stage->stageGroup == stages[to]->stage->stageGroup;
}

bool StageLineDrawer::IsWalked(size_t stretch) const {
    return stretch < walked.size() && walked[stretch];
}

void StageLineDrawer::Update() {
    // The points are laid once the map has a size on the canvas: the page grows from nothing when it opens, and a
    // map of size 0 has no way back from the canvas to its own units.
    if (!placed && gameObject().transform.WorldBounds().w > 0) {
        PlaceLines();
        placed = true;
    }
    const StageDifficultyManager* difficulty = StageDifficultyManager::instance;
    const PlayerManager* player = PlayerManager::instance;
    if (!difficulty || !player || !player->playerStats) return;
    // The whole list is compared, so a win is noticed without any signal from the player module.
    if (difficulty->difficulty != drawnFor || player->playerStats->stagesPlayed != drawnWith)
        Colour(difficulty->difficulty, player->playerStats->stagesPlayed);
}

}  // namespace arvolt
