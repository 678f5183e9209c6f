#pragma once
// A fresh module set per test: every module object newly made and not yet loaded, in-memory preferences, a
// temporary persistent data folder, small fixture content, a fixed clock, and every module instance reset
// before and after the test. Tests load single modules with LoadModule or the whole set with LoadAll.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "cards/modules/CardInstanceManager.h"
#include "collection/BagManager.h"
#include "engine/platform/Paths.h"
#include "fight/FightSettings.h"
#include "online/GameServicesManager.h"
#include "online/NakamaManager.h"
#include "online/OnlineManager.h"
#include "player/FileTime.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "quests/QuestManager.h"
#include "shell/Prefs.h"
#include "shell/SingletonsWrapper.h"
#include "shell/TutorialManager.h"
#include "shop/AdManager.h"
#include "shop/ShopManager.h"

namespace arvolt {

class ModuleFixture : public ::testing::Test {
protected:
    // 2026-01-01 00:00 UTC as a file time; tests move the clock with `now`.
    static constexpr int64_t START_TIME = 134'116'992'000'000'000;

    ModuleFixture() {
        ResetInstances();
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        now = START_TIME;
        FileTime::SetClockForTest([this] { return now; });
        std::random_device seed;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("arvolt-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(dataFolder);
        Paths::SetPersistentDataPath(dataFolder);

        cardInstanceManager->cardDataPath = FixturePath("rules/cards.json");
        questManager->dataFile = FixturePath("quests/quests.json");
        playerManager->persistentDataPath = dataFolder;
    }

    ~ModuleFixture() override {
        loader.reset();
        shopManager.reset();
        bagManager.reset();
        puzzleManager.reset();
        fightSettings.reset();
        playerManager.reset();
        onlineManager.reset();
        nakamaManager.reset();
        questManager.reset();
        tutorialManager.reset();
        cardInstanceManager.reset();
        adManager.reset();
        gameServicesManager.reset();
        ResetInstances();
        FileTime::SetClockForTest({});
        Prefs::SetStore(nullptr);
        Paths::ResetOverrides();
        std::error_code error;
        std::filesystem::remove_all(dataFolder, error);
    }

    static std::filesystem::path FixturePath(const std::string& relative) {
        return std::filesystem::path(ARVOLT_TEST_FIXTURES) / relative;
    }

    static void ResetInstances() {
        SingletonsWrapper::instance = nullptr;
        GameServicesManager::ResetInstanceForTest();
        AdManager::ResetInstanceForTest();
        CardInstanceManager::ResetInstanceForTest();
        TutorialManager::ResetInstanceForTest();
        QuestManager::ResetInstanceForTest();
        NakamaManager::ResetInstanceForTest();
        OnlineManager::ResetInstanceForTest();
        PlayerManager::ResetInstanceForTest();
        FightSettings::ResetInstanceForTest();
        PuzzleManager::ResetInstanceForTest();
        BagManager::ResetInstanceForTest();
        ShopManager::ResetInstanceForTest();
    }

    // Loads one module the way the loader does, stepping an asynchronous one until it is ready; false when it
    // does not become ready within maxFrames.
    static bool LoadModule(ISingleton& module, int maxFrames = 100) {
        module.Load();
        for (int frame = 0; frame < maxFrames && !module.GetIsReady(); ++frame) {
            module.LoadOnUpdate();
        }
        return module.GetIsReady();
    }

    // Builds the loader over every module of the set, in the loader's order.
    SingletonsWrapper& Loader() {
        if (!loader) {
            loader = std::make_unique<SingletonsWrapper>();
            loader->gameServicesManager = gameServicesManager.get();
            loader->adMobsManager = adManager.get();
            loader->cardInstanceManager = cardInstanceManager.get();
            loader->tutorialManager = tutorialManager.get();
            loader->questManager = questManager.get();
            loader->nakamaManager = nakamaManager.get();
            loader->onlineManager = onlineManager.get();
            loader->playerManager = playerManager.get();
            loader->fightSettings = fightSettings.get();
            loader->puzzleManager = puzzleManager.get();
            loader->bagManager = bagManager.get();
            loader->shopManager = shopManager.get();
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

    std::unique_ptr<GameServicesManager> gameServicesManager = std::make_unique<GameServicesManager>();
    std::unique_ptr<AdManager> adManager = std::make_unique<AdManager>();
    std::unique_ptr<CardInstanceManager> cardInstanceManager = std::make_unique<CardInstanceManager>();
    std::unique_ptr<TutorialManager> tutorialManager = std::make_unique<TutorialManager>();
    std::unique_ptr<QuestManager> questManager = std::make_unique<QuestManager>();
    std::unique_ptr<NakamaManager> nakamaManager = std::make_unique<NakamaManager>();
    std::unique_ptr<OnlineManager> onlineManager = std::make_unique<OnlineManager>();
    std::unique_ptr<PlayerManager> playerManager = std::make_unique<PlayerManager>();
    std::unique_ptr<FightSettings> fightSettings = std::make_unique<FightSettings>();
    std::unique_ptr<PuzzleManager> puzzleManager = std::make_unique<PuzzleManager>();
    std::unique_ptr<BagManager> bagManager = std::make_unique<BagManager>();
    std::unique_ptr<ShopManager> shopManager = std::make_unique<ShopManager>();
    std::unique_ptr<SingletonsWrapper> loader;
};

}  // namespace arvolt
