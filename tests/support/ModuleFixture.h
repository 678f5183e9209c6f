#pragma once
// A fresh module set per test: all sixteen modules newly made and not yet loaded, in-memory preferences, a
// temporary persistent data folder, a fixed clock, and every module instance reset before and after the test.
// The modules read the game's content; UseFixtureContent switches the card catalogue and the quests to the small
// hand-made sets (for tests of single modules: the other modules' content refers to the game's cards). Tests load
// single modules with LoadModule or the whole set, in the loader's order, with LoadAll.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/platform/Paths.h"
#include "base/FileTime.h"
#include "app/ModuleSet.h"
#include "shell/Prefs.h"
#include "support/TestPaths.h"

namespace arvolt {

class ModuleFixture : public ::testing::Test {
protected:
    // 2026-01-01 00:00 UTC as a file time; tests move the clock with `now`.
    static constexpr int64_t START_TIME = 134'116'992'000'000'000;

    ModuleFixture() {
        ModuleSet::ResetInstances();
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        FileTime::SetClockForTest([this] { return now; });
        std::random_device seed;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("arvolt-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(dataFolder);
        Paths::SetPersistentDataPath(dataFolder);
    }

    ~ModuleFixture() override {
        loader.reset();
        modules.Destroy();
        ModuleSet::ResetInstances();
        FileTime::SetClockForTest({});
        Prefs::SetStore(nullptr);
        Paths::ResetOverrides();
        std::error_code error;
        std::filesystem::remove_all(dataFolder, error);
    }

    static std::filesystem::path FixturePath(const std::string& relative) {
        return arvolt::test::FixturesDir() / relative;
    }

    // The small card set and quest list of the fixtures.
    void UseFixtureContent() {
        cardInstanceManager->cardDataPath = FixturePath("rules/cards.json");
        questManager->dataFile = FixturePath("quests/quests.json");
    }

    // A new start of the app over the same stored preferences and data folder: fresh, unloaded modules.
    void Restart() {
        loader.reset();
        modules.Destroy();
        ModuleSet::ResetInstances();
        modules.Rebuild();
    }

    // Loads one module the way the loader does, stepping an asynchronous one until it is ready or failed; false
    // when it is not ready within maxFrames.
    static bool LoadModule(ISingleton& module, int maxFrames = 100) {
        module.Load();
        for (int frame = 0; frame < maxFrames && module.GetLoadState() == ISingleton::LoadState::LOADING; ++frame) {
            module.LoadOnUpdate();
        }
        return module.GetIsReady();
    }

    // The loader over every module of the set, in its order.
    SingletonsWrapper& Loader() {
        if (!loader) {
            loader = std::make_unique<SingletonsWrapper>();
            modules.Wire(*loader);
            loader->Init();
        }
        return *loader;
    }

    // Runs loader frames until every module is ready; the number of frames, or -1 after maxFrames.
    int LoadAll(int maxFrames = 10000) {
        SingletonsWrapper& wrapper = Loader();
        wrapper.LoadAll();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            wrapper.Step();
            if (wrapper.loaded) {
                return frame;
            }
        }
        return -1;
    }

    int64_t now = START_TIME;
    std::filesystem::path dataFolder;
    ModuleSet modules;
    std::unique_ptr<SingletonsWrapper> loader;

    // Short names for the modules of the set.
    std::unique_ptr<LocalizationManager>& localizationManager = modules.localizationManager;
    std::unique_ptr<GameServicesManager>& gameServicesManager = modules.gameServicesManager;
    std::unique_ptr<AdManager>& adManager = modules.adManager;
    std::unique_ptr<StageDifficultyManager>& stageDifficultyManager = modules.stageDifficultyManager;
    std::unique_ptr<StageCardManager>& stageCardManager = modules.stageCardManager;
    std::unique_ptr<CardInstanceManager>& cardInstanceManager = modules.cardInstanceManager;
    std::unique_ptr<TutorialManager>& tutorialManager = modules.tutorialManager;
    std::unique_ptr<QuestManager>& questManager = modules.questManager;
    std::unique_ptr<NakamaManager>& nakamaManager = modules.nakamaManager;
    std::unique_ptr<OnlineManager>& onlineManager = modules.onlineManager;
    std::unique_ptr<PlayerManager>& playerManager = modules.playerManager;
    std::unique_ptr<FightSettings>& fightSettings = modules.fightSettings;
    std::unique_ptr<PuzzleManager>& puzzleManager = modules.puzzleManager;
    std::unique_ptr<BagManager>& bagManager = modules.bagManager;
    std::unique_ptr<ShopManager>& shopManager = modules.shopManager;
    std::unique_ptr<SoundManager>& soundManager = modules.soundManager;
};

}  // namespace arvolt
