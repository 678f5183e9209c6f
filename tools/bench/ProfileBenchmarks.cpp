// Saving and loading the local profile, and bringing up the whole module set headless.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "player/PlayerStatsStore.h"
#include "app/ModuleSet.h"
#include "shell/Prefs.h"

namespace arvolt {
namespace {

// A long-played profile: 2,000 cards in the bag and 500 seen card ids.
PlayerStats LargeProfile() {
    PlayerStats stats(133'000'000'000'000'000);
    stats.cardsInBag.clear();
    for (int i = 0; i < 2000; ++i) {
        stats.cardsInBag.push_back(std::to_string(1 + i % 120) + (i % 3 == 0 ? "_3A1" : "_2B"));
    }
    stats.cardsSeen.clear();
    for (int i = 0; i < 500; ++i) {
        stats.cardsSeen.push_back(std::to_string(1 + i / 4) + (i % 2 == 0 ? "_4A" : "_3B2"));
    }
    stats.stagesPlayed = {"1_1_EASY", "1_2_EASY", "1_3_EASY", "2_1_MEDIUM"};
    return stats;
}

// The benchmark's own folder next to the other temporary files, removed afterwards.
class BenchFolder {
public:
    BenchFolder() : path(std::filesystem::temp_directory_path() / ("arvolt-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

void BM_ProfileSave(benchmark::State& state) {
    BenchFolder folder;
    PlayerStatsStore store(folder.path / "unimportantFileYouCanDeleteIt.not");
    PlayerStats stats = LargeProfile();
    for (auto _ : state) {
        ++stats.lastSave;
        store.Save(stats);
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMillisecond);

void BM_ProfileLoad(benchmark::State& state) {
    BenchFolder folder;
    PlayerStatsStore store(folder.path / "unimportantFileYouCanDeleteIt.not");
    store.Save(LargeProfile());
    for (auto _ : state) {
        auto stats = store.Load();
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond);

// From a fresh set of the sixteen modules to the loader's `loaded`, reading the game's content; every module of a
// headless start is ready within its frame, so no frame waits.
void BM_ModuleLoad(benchmark::State& state) {
    BenchFolder folder;
    Paths::SetPersistentDataPath(folder.path);
    Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
    Prefs::SetInt("PREF_PERSONAL_ADS_ASKED", 1);
    Debug::SetMinimumLevel(Debug::Level::ERROR);
    for (auto _ : state) {
        auto modules = std::make_unique<ModuleSet>();
        SingletonsWrapper loader;
        modules->Wire(loader);
        loader.Init();
        loader.LoadAll();
        while (!loader.loaded) {
            loader.Step();
        }
        state.PauseTiming();
        modules.reset();
        ModuleSet::ResetInstances();
        state.ResumeTiming();
    }
    Debug::SetMinimumLevel(Debug::Level::INFO);
    Prefs::SetStore(nullptr);
    Paths::ResetOverrides();
}
BENCHMARK(BM_ModuleLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arvolt
