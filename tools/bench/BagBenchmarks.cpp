// Frames of the bag page with 2,000 cards in the bag: the deck and a trunk page of nine shown, the trunk turning to
// its next page every tenth frame (back to the first after the last), so both still frames and page turns are
// timed, with the trunk filtered (ranges narrowed, one attack type) and sorted (rarity, descending), after one look through every page (the pictures loaded, as they are for a player who has opened the bag). Without rendering, and drawn by the software renderer at 1920x1080 under the offscreen video driver.
#include <benchmark/benchmark.h>

#include <string>

#include "GameBench.h"
#include "app/GameScenes.h"
#include "collection/TrunkFilter.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/CardTrunkInitManager.h"
#include "engine/core/GameObject.h"
#include "menu/ui/MainScene.h"

namespace arvolt {
namespace {

constexpr int BAG_CARDS = 2000;
constexpr int TURN_EVERY = 10;  // frames

class BagFrame {
public:
    explicit BagFrame(bool render)
        : game({.folder = "arvolt-bench-bag",
                .render = render,
                .prefs = {},
                .profile =
                    [](ModuleSet& modules) {
                        PlayerStats& stats = *modules.playerManager->playerStats;
                        stats.cardsInBag.clear();
                        const char* levels[] = {"_1", "_2A", "_2B", "_3A1", "_3B2", "_4A", "_4B"};
                        for (int i = 0; i < BAG_CARDS; ++i)
                            stats.cardsInBag.push_back(std::to_string(i % 100 + 1) + levels[i % 7]);
                        modules.tutorialManager->SetTutorialComplete();
                        modules.tutorialManager->CompleteBagHelpShown();
                    },
                .registerScenes = RegisterGameScenes,
                .scene = MainScene::NAME,
                .frames = 30}) {
        MainScene* menu = game.GetEngine().scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>();
        menu->GotoBag();
        trunk = menu->bag->trunk;
        for (int i = 0; i < 30; ++i) game.Frame();
        TrunkFilter& filter = menu->bag->filter;
        filter.rarityMin = 5;
        filter.attackMin = 1;
        filter.phyDefMax = 8;
        filter.attackType = Card::AttackType::CARD_ATTACK_TYPE_PHY;
        filter.SortByIndex(0);
        filter.SortByIndex(0);
        trunk->CalculateFilterCards(true);
        // Every page shown once first, so the timed frames find the card pictures loaded and scaled as a player
        // who has looked through the bag does; what stays is the cost of the page itself and of its turns.
        for (int page = 1; page < trunk->maxPages; ++page) {
            trunk->IncreaseCurrentPage();
            game.Frame();
        }
        trunk->ResetPage(true);
        game.Frame();
    }
    bool Drawing() const { return game.Drawing(); }
    void Frame() {
        if (++frames % TURN_EVERY == 0) {
            if (trunk->currentPage >= trunk->maxPages) {
                trunk->ResetPage(true);
            } else {
                trunk->IncreaseCurrentPage();
            }
            ++turns;
        }
        game.Frame();
    }
    int turns = 0;
    int pages() const { return trunk->maxPages; }

private:
    GameBench game;
    CardTrunkInitManager* trunk = nullptr;
    int frames = 0;
};

void BM_BagFrame(benchmark::State& state) {
    BagFrame scene(false);
    for (auto _ : state) scene.Frame();
    state.counters["turns"] = scene.turns;
    state.counters["pages"] = scene.pages();
}
BENCHMARK(BM_BagFrame)->Unit(benchmark::kMillisecond);

void BM_BagFrameRender(benchmark::State& state) {
    BagFrame scene(true);
    if (!scene.Drawing()) {
        state.SkipWithError("no offscreen video driver");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["turns"] = scene.turns;
    state.counters["pages"] = scene.pages();
}
BENCHMARK(BM_BagFrameRender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace arvolt
