// Frames of the story map while it scrolls: the map moves by a fixed step every frame from one end to the other
// and back, so every frame draws a new part of the landscapes, the road and the stage buttons. Without rendering,
// and drawn by the software renderer at 1920x1080 under the offscreen video driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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
#include "shell/Prefs.h"
#include "story/ui/StageMapHandler.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;
constexpr float SCROLL_STEP = 0.004f;  // of the map's range per frame: about four seconds from end to end

class StageMapFrame {
public:
    explicit StageMapFrame(bool render) {
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        data =
            std::filesystem::temp_directory_path() / ("arvolt-bench-story-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data);
        Paths::SetPersistentDataPath(data);
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        Prefs::SetString(MainScene::PREF_CURRENT_MENU, "STORY");
        modules = std::make_unique<ModuleSet>();
        loader = std::make_unique<SingletonsWrapper>();
        modules->Wire(*loader);
        loader->Init();
        loader->LoadAll();
        for (int frame = 0; frame < 10000 && !loader->loaded; ++frame) loader->Step();
        if (!modules->playerManager->playerStats) modules->playerManager->SaveNewPlayerStats();
        modules->playerManager->playerStats->stagesPlayed = {"1_1_EASY", "1_2_EASY", "1_3_EASY", "1_4_EASY"};
        modules->tutorialManager->SetTutorialComplete();
        if (render) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::string error;
            sdl = SdlRenderer::Create({.width = 1920, .height = 1080}, error);
        }
        engine = std::make_unique<Engine>();
        if (sdl) engine->SetRenderer(sdl.get());
        RegisterGameScenes(engine->scenes);
        engine->scenes.LoadScene(MainScene::NAME);
        for (int i = 0; i < 60; ++i) engine->Step(STEP);
        map = engine->scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>()->stageMap;
    }
    ~StageMapFrame() {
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
        engine->Step(STEP, sdl != nullptr);
    }
    int turns = 0;

private:
    std::filesystem::path data;
    std::unique_ptr<ModuleSet> modules;
    std::unique_ptr<SingletonsWrapper> loader;
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<Engine> engine;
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
