// Frames of the quest page with a bag-sized list of 200 quests while it scrolls from top to bottom and back, drawn
// by the software renderer at 1920x1080 under the offscreen video driver (and once without drawing).
#include <benchmark/benchmark.h>

#include "GameBench.h"
#include "app/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "menu/ui/MainScene.h"
#include "quests/ui/SelectedQuestHandler.h"

namespace arvolt {
namespace {

constexpr int ENTRIES = 200;
constexpr float SCROLL_STEP = 0.005f;  // of the list's height per frame: 200 frames from top to bottom

class QuestListFrame {
public:
    explicit QuestListFrame(bool render)
        : game({.folder = "arvolt-bench-quests",
                .render = render,
                .prefs = {},
                .profile =
                    [](ModuleSet& modules) {
                        modules.tutorialManager->SetTutorialComplete();
                        // Every quest of the data in turn until the list holds 200, a third of them ready to collect.
                        PlayerStats& stats = *modules.playerManager->playerStats;
                        const auto& quests = modules.questManager->allQuests;
                        stats.dailyQuests.clear();
                        stats.dailyQuestsDone.clear();
                        stats.dailyQuestsDoneAndTaken.clear();
                        for (int i = 0; i < ENTRIES; ++i) {
                            stats.dailyQuests.push_back(quests[static_cast<size_t>(i) % quests.size()].questId);
                        }
                        modules.questManager->currentPage = QuestManager::QuestPage::DAILY;
                    },
                .registerScenes = RegisterGameScenes,
                .scene = MainScene::NAME,
                .frames = 30}) {
        Engine& engine = game.GetEngine();
        MainScene* menu = engine.scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>();
        menu->HandleMenuButton(MainScene::MainButton::QUESTS);
        for (int i = 0; i < 60; ++i) engine.Step(GameBench::STEP);
        list = menu->questList;
        entries = static_cast<int>(list->Entries().size());
    }
    bool Drawing() const { return game.Drawing(); }
    void Frame() {
        position += down ? -SCROLL_STEP : SCROLL_STEP;
        if (position <= 0 || position >= 1) down = !down;
        list->scrollRect->SetVerticalNormalizedPosition(position);
        game.Frame();
    }
    int entries = 0;

private:
    GameBench game;
    SelectedQuestHandler* list = nullptr;
    float position = 1;
    bool down = true;
};

void BM_QuestListFrame(benchmark::State& state) {
    QuestListFrame scene(false);
    for (auto _ : state) scene.Frame();
    state.counters["entries"] = scene.entries;
}
BENCHMARK(BM_QuestListFrame)->Unit(benchmark::kMillisecond);

void BM_QuestListFrameRender(benchmark::State& state) {
    QuestListFrame scene(true);
    if (!scene.Drawing()) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["entries"] = scene.entries;
}
BENCHMARK(BM_QuestListFrameRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace arvolt
