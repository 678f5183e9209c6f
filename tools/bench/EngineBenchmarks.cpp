// Engine frame and hit-test costs on a screen-sized UI tree: 2,000 objects in 20 panels, 500 of them with a
// running tween and 1,000 tasks waiting (half on time, half on a condition).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/task/WaitUntil.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace arvolt {
namespace {

constexpr int PANELS = 20;
constexpr int PER_PANEL = 100;  // the panel itself and 99 items
constexpr int TWEENED = 500;
constexpr int TASKS = 1000;

class Waiter : public Component {
public:
    Task<> WaitLong() { co_await WaitForSeconds(1e9); }
    // The flag is held by reference across every suspension, so the caller must pass a variable
    // that outlives the task, as the tree's own member does; a temporary would dangle.
    Task<> WaitFor(const bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
    }
};

struct UiTree {
    Engine engine;
    bool never = false;

    UiTree() {
        Scene& scene = engine.scenes.ActiveScene();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.transform.Stretch();
        // The canvas counts as the first object, so the total ends at exactly 2,000: the last
        // panel brings the count from 1,901 to 1,902 and takes 98 items instead of 99.
        int made = 1, tweened = 0, tasks = 0;
        for (int p = 0; p < PANELS; ++p) {
            GameObject& panel = canvas.CreateChild("Panel " + std::to_string(p));
            panel.transform.SetAnchors({0, 0}, {0, 0});
            panel.transform.SetPivot({0, 0});
            panel.transform.SetSize({380, 200});
            // Five columns of 384 and four rows of 270 cover 1920x1080; panel 7 falls in column 2,
            // row 1, at (768, 270).
            panel.transform.SetAnchoredPosition({(p % 5) * 384.0f, (p / 5) * 270.0f});
            panel.AddComponent<Image>("dialog_panel");
            ++made;
            for (int i = 0; i < PER_PANEL - 1 && made < PANELS * PER_PANEL; ++i, ++made) {
                GameObject& item = panel.CreateChild("Item " + std::to_string(i));
                item.transform.SetAnchors({0, 0}, {0, 0});
                item.transform.SetSize({36, 18});
                item.transform.SetAnchoredPosition({20.0f + (i % 9) * 40, 10.0f + (i / 9) * 18});
                item.AddComponent<Image>("", Color::White());
                // i = 0, 4, ... 96 gives 25 tweens a panel, which reaches 500 in the last of the
                // 20 panels. Durations from 1.0 to 1.6 seconds keep them from all turning in the
                // same frame.
                if (tweened < TWEENED && i % 4 == 0) {
                    Tween::MoveX(item, item.transform.anchoredPosition().x + 10, 1.0f + (i % 7) * 0.1f)
                        .SetLoops(-1, Tween::LoopType::YOYO)
                        .SetEase(Ease::Type::IN_OUT_SINE);
                    ++tweened;
                }
                if (tasks < TASKS && i % 2 == 1) {
                    auto& waiter = item.AddComponent<Waiter>();
                    // Alternates the two kinds of wait. Neither ends during a run: 1e9 seconds are
                    // 60 billion frames of this step, and the flag stays false.
                    if (tasks % 2)
                        waiter.Run(waiter.WaitLong());
                    else
                        waiter.Run(waiter.WaitFor(never));
                    ++tasks;
                }
            }
        }
        engine.Step(1.0f / 60, false);  // Start and first Update out of the way
    }
};

void BM_EngineFrame(benchmark::State& state) {
    UiTree tree;
    for (auto _ : state) tree.engine.Step(1.0f / 60, false);
    state.counters["objects"] = PANELS * PER_PANEL;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    // Built before the timed loop and not stepped in it, so every ray meets the same layout.
    UiTree tree;
    int i = 0;
    GameObject* last = nullptr;
    for (auto _ : state) {
        // A fixed walk over the screen: (0, 0), (97, 61), and by i = 20, with both axes wrapped,
        // (20, 140).
        Vec2 p{static_cast<float>((i * 97) % 1920), static_cast<float>((i * 61) % 1080)};
        last = tree.engine.events.Raycast(p);
        benchmark::DoNotOptimize(last);
        ++i;
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arvolt
