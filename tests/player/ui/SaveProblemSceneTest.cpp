/*
 * Checks the notice that tells the player about a failed save or an unreadable profile. The tests
 * start the menu through MainMenuFixture, create SaveProblemHandler in the persistent scene and
 * cause the problem through the file system and playerManager. Some frames run between the cause
 * and the check, as the notice follows the manager's state while the engine updates. Text,
 * duration, click-through and layout are then read from the live handler.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/task/Time.h"
#include "menu/ui/MainMenuFixture.h"
#include "player/PlayerManager.h"
#include "player/PlayerStatsStore.h"
#include "player/ui/SaveProblemHandler.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"

namespace arvolt {
namespace {

class SaveProblem : public test::MainMenuFixture {
protected:
    // The data folder turned into a path under a plain file, so every save fails as on a read-only disk.
    void BlockTheDataFolder() {
        // No folder can be created below a plain file, whatever rights the user has, so the save
        // fails even where permission bits are ignored.
        const std::filesystem::path blocked = dataFolder / "blocked";
        std::ofstream(blocked) << "a file where the data folder should be";
        playerManager->persistentDataPath = blocked / "data";
    }
    // Looks the handler up anew at each call, since the screenshot test replaces the engine and a
    // stored reference would dangle. SaveProblemHandler::Create must have run first.
    SaveProblemHandler& Notice() {
        return *engine->scenes.PersistentScene().Find("SaveProblem")->GetComponent<SaveProblemHandler>();
    }
};

TEST_F(SaveProblem, AFailedSaveShowsItsReasonOverTheMenuForAWhileAndLetsPressesThrough) {
    StartMenu();
    // An ASSERT that fails inside StartMenu leaves just that function, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    SaveProblemHandler::Create(engine->scenes.PersistentScene());
    Ui().Frames(2);
    EXPECT_FALSE(Notice().IsShown());

    BlockTheDataFolder();
    playerManager->SaveMoney();
    Ui().Frames(1);
    ASSERT_TRUE(Notice().IsShown());
    ASSERT_FALSE(playerManager->lastSaveError.empty());
    EXPECT_EQ(Notice().message->text, localizationManager->GetLocalizedValue(
                                          SaveProblemHandler::TEXT_KEY, {{"reason", playerManager->lastSaveError}}));
    // The comparison above would also hold if the localized text had no place for the reason; this
    // shows that the reason really reaches the player.
    EXPECT_NE(Notice().message->text.find(playerManager->lastSaveError), std::string::npos);
    // Nothing under the notice loses its presses.
    const Vec2 centre = Notice().box->transform.WorldBounds().Center();
    GameObject* hit = engine->events.Raycast(centre);
    // Hitting nothing or a menu object is fine; hitting the notice or one of its children would
    // mean it swallows the press.
    EXPECT_TRUE(hit == nullptr || !hit->IsChildOf(Notice().gameObject())) << (hit ? hit->name : "");

    // Checks both sides of the limit: one second before SHOW_SECONDS the notice is still up, and
    // 1.5 seconds later, half a second past it, it is gone.
    Ui().Seconds(SaveProblemHandler::SHOW_SECONDS - 1);
    EXPECT_TRUE(Notice().IsShown());
    Ui().Seconds(1.5f);
    EXPECT_FALSE(Notice().IsShown());

    // A save that works again shows nothing.
    playerManager->persistentDataPath = dataFolder;
    playerManager->SaveMoney();
    Ui().Frames(1);
    EXPECT_FALSE(Notice().IsShown());
}

TEST_F(SaveProblem, AnUnreadableProfileAndBackupAreToldWithTheFolderTheyAreKeptIn) {
    // Both files are spoiled before StartMenu, because the profile is loaded during the start.
    const std::filesystem::path file = playerManager->LocalFilePath();
    std::ofstream(file) << "not a profile";
    std::ofstream(PlayerStatsStore(file).BackupFile()) << "nor a backup";
    StartMenu();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(playerManager->unreadableProfileKept.size(), 2u);
    for (const std::filesystem::path& kept : playerManager->unreadableProfileKept) {
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
        EXPECT_NE(kept.string().find(PlayerStatsStore::BROKEN_SUFFIX), std::string::npos) << kept;
    }
    // The handler is created after the failed load, so it has to pick up the problem already
    // recorded in playerManager and cannot rely on being told when it happens.
    SaveProblemHandler::Create(engine->scenes.PersistentScene());
    Ui().Frames(2);
    ASSERT_TRUE(Notice().IsShown());
    EXPECT_EQ(Notice().message->text,
              localizationManager->GetLocalizedValue(SaveProblemHandler::UNREADABLE_KEY,
                                                     {{"folder", file.parent_path().string()}}));
}

TEST_F(SaveProblem, Screenshots) {
    StartMenu();
    ASSERT_FALSE(HasFatalFailure());
    BlockTheDataFolder();
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        // The old engine is destroyed first; assigning the new one directly would construct it
        // while the old one still exists.
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->SetRenderer(&sdl);
        RegisterGameScenes(engine->scenes);
        SaveProblemHandler::Create(engine->scenes.PersistentScene());
        engine->scenes.LoadScene(MainScene::NAME);
        test::UiDriver ui(*engine);
        ui.Settle(30);
        // The new handler has no notice to show until a save fails again, and the data folder is
        // still blocked from above.
        playerManager->SaveMoney();
        ui.Settle(30);
        ASSERT_TRUE(Notice().IsShown());
        test::ExpectCleanLayout(Notice().gameObject(), sdl);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("save_failed_notice")));
        // The engine holds a pointer to this setting's renderer, so it goes before the callback
        // returns.
        engine.reset();
    });
}

}  // namespace
}  // namespace arvolt
