// Frames of the quest page with a bag-sized list of 200 quests while it scrolls from top to bottom and back, drawn
// by the software renderer at 1920x1080 under the offscreen video driver (and once without drawing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/GameScenes.h"
#include "app/ModuleSet.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "menu/ui/MainScene.h"
#include "quests/ui/SelectedQuestHandler.h"
#include "shell/Prefs.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;
constexpr int ENTRIES = 200;
constexpr float SCROLL_STEP = 0.005f;  // of the list's height per frame: 200 frames from top to bottom

class QuestListFrame {
public:
    explicit QuestListFrame(bool render) {
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        data =
            std::filesystem::temp_directory_path() / ("arvolt-bench-quests-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data);
        Paths::SetPersistentDataPath(data);
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        modules = std::make_unique<ModuleSet>();
        loader = std::make_unique<SingletonsWrapper>();
        modules->Wire(*loader);
        loader->Init();
        loader->LoadAll();
        for (int frame = 0; frame < 10000 && !loader->loaded; ++frame) loader->Step();
        if (!modules->playerManager->playerStats) modules->playerManager->SaveNewPlayerStats();
        modules->tutorialManager->SetTutorialComplete();
        // Every quest of the data in turn until the list holds 200, a third of them ready to collect.
        PlayerStats& stats = *modules->playerManager->playerStats;
        const auto& quests = modules->questManager->allQuests;
        stats.dailyQuests.clear();
        stats.dailyQuestsDone.clear();
        stats.dailyQuestsDoneAndTaken.clear();
        for (int i = 0; i < ENTRIES; ++i) {
            stats.dailyQuests.push_back(quests[static_cast<size_t>(i) % quests.size()].questId);
        }
        modules->questManager->currentPage = QuestManager::QuestPage::DAILY;
        if (render) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::string error;
            sdl = SdlRenderer::Create({.width = 1920, .height = 1080}, error);
        }
        engine = std::make_unique<Engine>();
        if (sdl) engine->SetRenderer(sdl.get());
        RegisterGameScenes(engine->scenes);
        engine->scenes.LoadScene(MainScene::NAME);
        for (int i = 0; i < 30; ++i) engine->Step(STEP);
        MainScene* menu = engine->scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>();
        menu->HandleMenuButton(MainScene::MainButton::QUESTS);
        for (int i = 0; i < 60; ++i) engine->Step(STEP);
        list = menu->questList;
        entries = static_cast<int>(list->Entries().size());
    }
    ~QuestListFrame() {
        engine.reset();
        sdl.reset();
        loader.reset();
        modules.reset();
        Prefs::SetStore(nullptr);
        Paths::ResetOverrides();
        std::error_code error;
        std::filesystem::remove_all(data, error);
    }
    bool Drawing() const { return sdl != nullptr; }
    void Frame() {
        position += down ? -SCROLL_STEP : SCROLL_STEP;
        if (position <= 0 || position >= 1) down = !down;
        list->scrollRect->SetVerticalNormalizedPosition(position);
        engine->Step(STEP, sdl != nullptr);
    }
    int entries = 0;

private:
    std::filesystem::path data;
    std::unique_ptr<ModuleSet> modules;
    std::unique_ptr<SingletonsWrapper> loader;
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<Engine> engine;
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
