// Frames of the match scene while a capture chain plays: the board full of cards, both hands, the attacker
// leaning over, slashes, the defender squeezed flat and turned. Without rendering, and drawn by the software
// renderer at 1920x1080 under the offscreen video driver.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "GameBench.h"
#include "cards/view/CardUiManager.h"
#include "engine/app/FramePacer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CachedLayer.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"

namespace arvolt {
namespace {

// CPU seconds of every thread of the process, the GL driver's and the audio's included.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The attack steps of a long chain across the board, played again and again as the match plays them.
Task<> CaptureChain(std::array<CardUiManager*, FightManager::PLACEMENTS> fields) {
    // A winding path over a board four fields wide, so each field attacks a direct neighbour:
    // after 3 comes 7 below it, then 6, 5 and 4 back along the row. Its 16 fields make 15 attacks
    // per round.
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
    // With chain, the board is filled and the chain below plays in place of the match; without, the match plays
    // on its own until it waits for the player (who-starts done, the opponent's move made, the turn glow rested).
    explicit FightFrame(bool render, bool chain = true)
        : game({.folder = "arvolt-bench-fight",
                .render = render,
                .prefs = {},
                .profile =
                    [](ModuleSet& modules) {
                        modules.fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NORMAL);
                    },
                .registerScenes = FightScene::Register,
                .scene = FightScene::NAME,
                .frames = 1}) {
        Engine& engine = game.GetEngine();
        FightManager& fight = *engine.scenes.ActiveScene().Find("Canvas/Content")->GetComponent<FightManager>();
        if (!chain) {
            for (int i = 0; i < STILL_AFTER_FRAMES; ++i) engine.Step(GameBench::STEP);
            return;
        }
        fight.StopAllTasks();  // the chain below stands in for the match flow
        for (int field = 0; field < FightManager::PLACEMENTS; ++field) {
            CardUiManager& view = *fight.gameFieldCards[static_cast<size_t>(field)];
            auto card = game.Modules().cardInstanceManager->GetInstanceOfCard(std::to_string(field % 6 + 1) + "_1");
            if (card) card->playerCard = field % 2 ? Card::Owner::PLAYER_CARD : Card::Owner::ENEMY_CARD;
            view.SetCard(std::move(card), false, false);
            view.ChangeUiBasedOnCard();
        }
        if (chain) fight.Run(CaptureChain(fight.gameFieldCards));
        for (int i = 0; i < 30; ++i) engine.Step(GameBench::STEP);
    }
    bool Drawing() const { return game.Drawing(); }
    // Objects of the scene that take part in the frame.
    int ActiveObjects() const {
        int count = 0;
        auto visit = [&count](auto& self, const GameObject& object) -> void {
            if (!object.activeInHierarchy()) return;
            ++count;
            for (const auto& child : object.Children()) self(self, *child);
        };
        for (const auto& root : game.GetEngine().scenes.ActiveScene().Roots()) visit(visit, *root);
        return count;
    }
    void Frame() { game.Frame(); }
    int DrawnFrames() const { return game.GetEngine().DrawnFrames(); }
    // One frame on real time, as the game's loop runs it.
    void RealFrame() { game.GetEngine().RunFrame(); }
    // How often the still backdrop was drawn anew rather than copied from its kept picture.
    int BackdropRedraws() const {
        return game.GetEngine().scenes.ActiveScene().Find("Canvas/Background")->GetComponent<CachedLayer>()->redraws();
    }

private:
    static constexpr int STILL_AFTER_FRAMES = 20 * 60;
    GameBench game;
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
    // Taken after the warm-up, so the counter shows just the redraws that fall within the timed
    // frames.
    const int redrawsBefore = scene.BackdropRedraws();
    for (auto _ : state) scene.Frame();
    state.counters["backdropRedraws"] = scene.BackdropRedraws() - redrawsBefore;
}
BENCHMARK(BM_FightFrameRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
// The CPU the match screen takes per second of wall time when it runs as the game runs it: drawn by the software
// renderer offscreen, on real time, paced to 60 frames a second, on a still board waiting for the player (0) and
// during a capture chain (1). cpuPerWall is the share of one core (goal for the still board: at most 0.05); drawn
// counts the frames that were drawn rather than left out as unchanged.
void BM_FightPacedCpu(benchmark::State& state) {
    FightFrame scene(true, state.range(0) == 1);
    if (!scene.Drawing()) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    constexpr int FRAMES = 120;  // two seconds at 60 frames a second
    double cpu = 0;
    double wall = 0;
    const int drawnBefore = scene.DrawnFrames();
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
    state.counters["drawn"] = scene.DrawnFrames() - drawnBefore;
}
BENCHMARK(BM_FightPacedCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace arvolt
