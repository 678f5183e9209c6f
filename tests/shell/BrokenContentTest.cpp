// Broken content stops the start at the module that reads it: the module reports FAILED with the file, entry and
// field, and the loader stops in that step instead of waiting for a module that can never get ready.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "base/Log.h"
#include "support/ContentCopy.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

class BrokenContent : public ModuleFixture {
protected:
    // The content member is built before this body runs, so its path can be used here. English is
    // fixed so that localizedText_en.json, which tests below break or remove, is the text file in
    // use.
    BrokenContent() {
        Paths::SetStreamingAssetsPath(content.path);
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, LocalizationManager::LANGUAGE_ENGLISH);
        soundManager->UseGameClips();
    }

    // Loader frames until it failed or loaded; -1 after maxFrames.
    int RunLoader(int maxFrames = 1000) {
        SingletonsWrapper& wrapper = Loader();
        wrapper.LoadAll();
        // Frames count from 1, so a result above 0 means the loader came to an end, in failure as
        // well as in success; callers tell the two apart with Failed() and loaded.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            wrapper.Step();
            if (wrapper.Failed() || wrapper.loaded) return frame;
        }
        return -1;
    }

    AudioSystem silent;
    test::ContentCopy content;
};

TEST_F(BrokenContent, TheGamesContentLoadsWithEveryModuleReady) {
    ASSERT_GT(RunLoader(), 0);
    EXPECT_TRUE(Loader().loaded) << Loader().GetLoadError();
    EXPECT_FALSE(Loader().Failed());
    for (ISingleton* module : Loader().singletons) {
        EXPECT_EQ(module->GetLoadState(), ISingleton::LoadState::READY);
        EXPECT_EQ(module->GetLoadError(), "");
    }
}

TEST_F(BrokenContent, EachBrokenFileFailsItsModuleAndStopsTheLoaderThere) {
    struct Case {
        const char* file;
        std::string from;
        std::string to;
        int module;  // 1-based position in the loading order
        std::string error;
    };
    // The breaks differ in kind: a duplicate key, text in place of a number, a value out of range
    // (12 where 0..9 is allowed) and a reference to a card that does not exist. The duplicate is
    // inserted right after the original, so items[13] is the copy and items[12] the original.
    const Case cases[] = {
        {"localizedText_en.json", R"({"key": "continue", "value": "Continue"},)",
         R"({"key": "continue", "value": "Continue"}, {"key": "continue", "value": "Again"},)", 1,
         "localizedText_en.json: items[13]: key: 'continue' is already defined in items"},
        {"stages.json", R"("stageMoney": 20,)", R"("stageMoney": "twenty",)", 5,
         "stages.json: stage 1_1: stageMoney: must be an integer"},
        {"cards.json", R"("attackPower": 2,)", R"("attackPower": 12,)", 6,
         "cards.json: card 1: values[0].attackPower: must be 0..9"},
        {"quests.json", R"("questType": "STAGE", "daily": true, "goal": -1)",
         R"("questType": "STAGE", "daily": true, "goal": "many")", 8,
         "quests.json: quest QD_E_STAGE_1_3: goal: must be an integer"},
        {"puzzles.json", R"("54_1")", R"("54_7Z")", 13, "puzzles.json: puzzle PE_2: enemyCardIds[1]: no card '54_7Z'"},
        {"shop.json", R"("neededGameMoney": 250)", R"("neededGameMoney": "lots")", 15,
         "shop.json: deals[0]: neededGameMoney: must be an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case needs modules that have not started, as the checks below compare the loaded
        // count and look for NOT_STARTED. What the constructor set on soundManager is set again
        // afterwards.
        Restart();
        soundManager->UseGameClips();
        test::ContentCopy broken;
        broken.Edit(c.file, c.from, c.to);
        Paths::SetStreamingAssetsPath(broken.path);
        LogCapture log;
        const int frames = RunLoader();
        ASSERT_GT(frames, 0);
        SingletonsWrapper& wrapper = Loader();
        ASSERT_TRUE(wrapper.Failed());
        EXPECT_FALSE(wrapper.loaded);
        // module counts from 1 and singletons from 0. For stages.json, module 5, four modules have
        // loaded, the failed one is singletons[4] and the loop below starts at singletons[5].
        EXPECT_EQ(wrapper.loadedModules, c.module - 1);
        EXPECT_EQ(wrapper.failedModule, wrapper.singletons[static_cast<size_t>(c.module - 1)]);
        EXPECT_EQ(wrapper.failedModule->GetLoadState(), ISingleton::LoadState::FAILED);
        // rfind at position 0 tests for a prefix, so the error may go on with more text after the
        // first problem.
        EXPECT_EQ(wrapper.GetLoadError().rfind(c.error, 0), 0u) << wrapper.GetLoadError();
        EXPECT_TRUE(log.Contains(c.error));
        // Stopped in the step that loaded it: no frame spent waiting, and nothing after it started.
        EXPECT_LE(frames, 2 * c.module);
        for (size_t later = static_cast<size_t>(c.module); later < wrapper.singletons.size(); ++later) {
            EXPECT_EQ(wrapper.singletons[later]->GetLoadState(), ISingleton::LoadState::NOT_STARTED);
        }
    }
}

TEST_F(BrokenContent, AMissingSoundFailsTheLastModuleNamingTheFile) {
    content.Remove("sounds/coin_2.ogg");
    LogCapture log;
    ASSERT_GT(RunLoader(), 0);
    ASSERT_TRUE(Loader().Failed());
    EXPECT_EQ(Loader().failedModule, soundManager.get());
    // The sound manager is sixteenth in the loading order, right after the module that reads
    // shop.json.
    EXPECT_EQ(Loader().loadedModules, 15);
    const std::string error = Loader().GetLoadError();
    EXPECT_EQ(error.rfind("Audio clip \"sounds/coin_2\" not loaded: cannot open ", 0), 0u) << error;
    // The .ogg was removed, yet the path looked for in the message is that of the .wav.
    EXPECT_NE(error.find("sounds/coin_2.wav"), std::string::npos) << error;
}

TEST_F(BrokenContent, AMissingTextFileStillLeavesTheModuleReadyWithAnEmptyTable) {
    // A missing text file is no failure, unlike a broken one: the table stays empty and a lookup
    // returns the fixed text checked below.
    content.Remove("localizedText_en.json");
    ASSERT_GT(RunLoader(), 0);
    EXPECT_TRUE(Loader().loaded) << Loader().GetLoadError();
    EXPECT_EQ(localizationManager->GetLocalizedValue("continue"), "Localized text not found");
}

}  // namespace
}  // namespace arvolt
