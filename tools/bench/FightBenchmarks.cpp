// Frames of the match scene while a capture chain plays: the board full of cards, both hands, the attacker
// leaning over, slashes, the defender squeezed flat and turned. Without rendering, and drawn by the software
// renderer at 1920x1080 under the offscreen video driver.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/FramePacer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CachedLayer.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "app/ModuleSet.h"
#include "shell/Prefs.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;

// CPU seconds of every thread of the process, the GL driver's and the audio's included.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The attack steps of a long chain across the board, played again and again as the match plays them.
Task<> CaptureChain(std::array<CardUiManager*, FightManager::PLACEMENTS> fields) {
    constexpr int CHAIN[] = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12};
    while (true) {
        for (size_t i = 0; i + 1 < std::size(CHAIN); ++i) {
            CardUiManager& attacker = *fields[static_cast<size_t>(CHAIN[i])];
            CardUiManager& defender = *fields[static_cast<size_t>(CHAIN[i + 1])];
            co_await attacker.StartDirectionAttackAnimation(Card::Direction::DIRECTION_E, false);
            co_await defender.StartAttackAnimation(false);
            co_await defender.StartCaptureAnimation(false);
        }
    }
}

class FightFrame {
public:
    explicit FightFrame(bool render, bool chain = true) {
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        data = std::filesystem::temp_directory_path() / ("arvolt-bench-fight-" + std::to_string(std::random_device{}()));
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
        modules->fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NORMAL);
        if (render) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::string error;
            sdl = SdlRenderer::Create({.width = 1920, .height = 1080}, error);
        }
        engine = std::make_unique<Engine>();
        if (sdl) engine->SetRenderer(sdl.get());
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        engine->Step(STEP);
        FightManager& fight = *engine->scenes.ActiveScene().Find("Canvas/Content")->GetComponent<FightManager>();
        fight.StopAllTasks();  // the chain below stands in for the match flow
        for (int field = 0; field < FightManager::PLACEMENTS; ++field) {
            CardUiManager& view = *fight.gameFieldCards[static_cast<size_t>(field)];
            auto card = modules->cardInstanceManager->GetInstanceOfCard(std::to_string(field % 6 + 1) + "_1");
            if (card) card->playerCard = field % 2 ? Card::Owner::PLAYER_CARD : Card::Owner::ENEMY_CARD;
            view.SetCard(std::move(card), false, false);
            view.ChangeUiBasedOnCard();
        }
        if (chain) fight.Run(CaptureChain(fight.gameFieldCards));
        for (int i = 0; i < 30; ++i) engine->Step(STEP);
    }
    ~FightFrame() {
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
    // Objects of the scene that take part in the frame.
    int ActiveObjects() const {
        int count = 0;
        auto visit = [&count](auto& self, const GameObject& object) -> void {
            if (!object.activeInHierarchy()) return;
            ++count;
            for (const auto& child : object.Children()) self(self, *child);
        };
        for (const auto& root : engine->scenes.ActiveScene().Roots()) visit(visit, *root);
        return count;
    }
    void Frame() { engine->Step(STEP, sdl != nullptr); }
    // One frame on real time, as the game's loop runs it.
    void RealFrame() { engine->RunFrame(); }
    // How often the still backdrop was drawn anew rather than copied from its kept picture.
    int BackdropRedraws() const {
        return engine->scenes.ActiveScene().Find("Canvas/Background")->GetComponent<CachedLayer>()->redraws();
    }

private:
    std::filesystem::path data;
    std::unique_ptr<ModuleSet> modules;
    std::unique_ptr<SingletonsWrapper> loader;
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<Engine> engine;
};

void BM_FightFrame(benchmark::State& state) {
    FightFrame scene(false);
    for (auto _ : state) scene.Frame();
    state.counters["objects"] = scene.ActiveObjects();
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond);

void BM_FightFrameRender(benchmark::State& state) {
    FightFrame scene(true);
    if (!scene.Drawing()) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    const int redrawsBefore = scene.BackdropRedraws();
    for (auto _ : state) scene.Frame();
    state.counters["backdropRedraws"] = scene.BackdropRedraws() - redrawsBefore;
}
BENCHMARK(BM_FightFrameRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
// The CPU the match screen takes per second of wall time when it runs as the game runs it: drawn by the software
// renderer offscreen, on real time, paced to 60 frames a second, on a still board (0) and during a capture chain (1).
// cpuPerWall is the share of one core (goal for the still board: at most 0.05).
void BM_FightPacedCpu(benchmark::State& state) {
    FightFrame scene(true, state.range(0) == 1);
    if (!scene.Drawing()) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    constexpr int FRAMES = 120;  // two seconds at 60 frames a second
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        FramePacer pacer(60);
        const double cpuStart = ProcessCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (int frame = 0; frame < FRAMES; ++frame) {
            scene.RealFrame();
            pacer.Wait();
        }
        cpu += ProcessCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["cpuPerWall"] = wall > 0 ? cpu / wall : 0;
    state.counters["fps"] = wall > 0 ? FRAMES * static_cast<double>(state.iterations()) / wall : 0;
}
BENCHMARK(BM_FightPacedCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace arvolt
