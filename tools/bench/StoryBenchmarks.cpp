// Frames of the story map while it scrolls: the map moves by a fixed step every frame from one end to the other
// and back, so every frame draws a new part of the landscapes, the road and the stage buttons. Without rendering,
// and drawn by the software renderer at 1920x1080 under the offscreen video driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "GameBench.h"
#include "app/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "menu/ui/MainScene.h"
#include "shell/Prefs.h"
#include "story/ui/StageMapHandler.h"

namespace arvolt {
namespace {

constexpr float SCROLL_STEP = 0.004f;  // of the map's range per frame: about four seconds from end to end

class StageMapFrame {
public:
    explicit StageMapFrame(bool render)
        : game({.folder = "arvolt-bench-story",
                .render = render,
                .prefs = [] { Prefs::SetString(MainScene::PREF_CURRENT_MENU, "STORY"); },
                .profile =
                    [](ModuleSet& modules) {
                        modules.playerManager->playerStats->stagesPlayed = {"1_1_EASY", "1_2_EASY", "1_3_EASY",
                                                                            "1_4_EASY"};
                        modules.tutorialManager->SetTutorialComplete();
                    },
                .registerScenes = RegisterGameScenes,
                .scene = MainScene::NAME,
                .frames = 60}) {
        map = game.GetEngine().scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>()->stageMap;
    }
    bool Drawing() const { return game.Drawing(); }
    bool Shown() const { return map && !map->stageButtons.empty(); }
    void Frame() {
        position += direction * SCROLL_STEP;
        if (position >= 1 || position <= 0) {
            position = std::clamp(position, 0.0f, 1.0f);
            direction = -direction;
            ++turns;
        }
        const float range = map->map->transform.Size().x - map->scrollRect->gameObject().transform.Size().x;
        map->scrollRect->SetHorizontalNormalizedPosition(std::round(position * range) / range);
        game.Frame();
    }
    int turns = 0;

private:
    GameBench game;
    StageMapHandler* map = nullptr;
    float position = 0;
    float direction = 1;
};

void BM_StageMapFrame(benchmark::State& state) {
    StageMapFrame scene(false);
    if (!scene.Shown()) {
        state.SkipWithError("the story map did not open");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["turns"] = scene.turns;
}
BENCHMARK(BM_StageMapFrame)->Unit(benchmark::kMillisecond);

void BM_StageMapFrameRender(benchmark::State& state) {
    StageMapFrame scene(true);
    if (!scene.Drawing()) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    if (!scene.Shown()) {
        state.SkipWithError("the story map did not open");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["turns"] = scene.turns;
}
BENCHMARK(BM_StageMapFrameRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace arvolt
