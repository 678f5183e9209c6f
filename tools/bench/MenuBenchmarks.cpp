// Frames of the main menu book while the coin counter counts: the money goes up and down by 500 in turn, so every
// frame shows a step of the count and the bouncing coin. Without rendering, and drawn by the software renderer at
// 1920x1080 under the offscreen video driver.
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
#include "menu/ui/MainScene.h"
#include "shell/Prefs.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;
constexpr int SWING = 500;  // fifty steps of ten

class MainMenuFrame {
public:
    explicit MainMenuFrame(bool render) {
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        data = std::filesystem::temp_directory_path() / ("arvolt-bench-menu-" + std::to_string(std::random_device{}()));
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
        modules->playerManager->playerStats->money = 1000;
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
        menu = engine->scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>();
    }
    ~MainMenuFrame() {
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
    // A new amount whenever the counter has reached the last one, so it never rests.
    void Frame() {
        PlayerManager& player = *modules->playerManager;
        if (menu->currentMoney == player.playerStats->money) {
            if (up) {
                player.IncreaseMoney(SWING);
            } else {
                player.DecreaseMoney(SWING);
            }
            up = !up;
            ++counts;
        }
        engine->Step(STEP, sdl != nullptr);
    }
    int counts = 0;

private:
    std::filesystem::path data;
    std::unique_ptr<ModuleSet> modules;
    std::unique_ptr<SingletonsWrapper> loader;
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<Engine> engine;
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
