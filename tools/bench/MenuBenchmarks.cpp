// Frames of the main menu book while the coin counter counts: the money goes up and down by 500 in turn, so every
// frame shows a step of the count and the bouncing coin. Without rendering, and drawn by the software renderer at
// 1920x1080 under the offscreen video driver.
#include <benchmark/benchmark.h>

#include "GameBench.h"
#include "app/GameScenes.h"
#include "engine/core/GameObject.h"
#include "menu/ui/MainScene.h"

namespace arvolt {
namespace {

constexpr int SWING = 500;  // fifty steps of ten

class MainMenuFrame {
public:
    explicit MainMenuFrame(bool render)
        : game({.folder = "arvolt-bench-menu",
                .render = render,
                .prefs = {},
                .profile =
                    [](ModuleSet& modules) {
                        modules.playerManager->playerStats->money = 1000;
                        modules.tutorialManager->SetTutorialComplete();
                    },
                .registerScenes = RegisterGameScenes,
                .scene = MainScene::NAME,
                .frames = 60}) {
        menu = game.GetEngine().scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>();
    }
    bool Drawing() const { return game.Drawing(); }
    // A new amount whenever the counter has reached the last one, so it never rests.
    void Frame() {
        PlayerManager& player = *game.Modules().playerManager;
        if (menu->currentMoney == player.playerStats->money) {
            if (up) {
                player.IncreaseMoney(SWING);
            } else {
                player.DecreaseMoney(SWING);
            }
            up = !up;
            ++counts;
        }
        game.Frame();
    }
    int counts = 0;

private:
    GameBench game;
    MainScene* menu = nullptr;
    bool up = true;
};

void BM_MainMenuFrame(benchmark::State& state) {
    MainMenuFrame scene(false);
    for (auto _ : state) scene.Frame();
    state.counters["counts"] = scene.counts;
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrameRender(benchmark::State& state) {
    MainMenuFrame scene(true);
    if (!scene.Drawing()) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["counts"] = scene.counts;
}
BENCHMARK(BM_MainMenuFrameRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace arvolt
