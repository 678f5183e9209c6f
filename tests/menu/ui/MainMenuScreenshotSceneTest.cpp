// The main menu, a section still being written, the settings, the options and the credits in every screenshot
// setting: each passes the layout check, and the shots are kept as artefacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "MainMenuFixture.h"
#include "app/GameScenes.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "menu/ui/MainScene.h"
#include "menu/ui/TutorialMenuHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "settings/ui/OptionsHandler.h"
#include "story/ui/StoryOverlayHandler.h"
#include "support/SceneShots.h"
#include "ui/DialogShell.h"

namespace arvolt {
namespace {

class MainMenuScreenshots : public test::MainMenuFixture {};

TEST_F(MainMenuScreenshots, TheBookAndItsDialogsPassTheLayoutCheck) {
    PrepareShots();
    ASSERT_FALSE(HasFatalFailure());
    test::ForEachSceneShot(
        BookShots(),
        [&](test::SceneShot& shot) {
            test::UiDriver& ui = shot.ui;
            MainScene& menu = shot.Get<MainScene>("Canvas");
            shot.Shoot("main_menu");
            ui.Click(*menu.sectionButtons[5]);  // the shop
            shot.Shoot("main_menu_shop");
            ui.Click(*menu.backButton);
            ui.Escape();
            shot.Shoot("main_menu_settings");
            ui.Click(*menu.settingsDialog->helpButton);
            shot.Shoot("main_menu_settings_help");
            ui.Click(*menu.settingsDialog->backButton);
            ui.Click(*menu.settingsDialog->optionButton);
            shot.Shoot("main_menu_options");
            ui.Click(*menu.settingsDialog->optionsDialog->creditsButton);
            shot.Shoot("main_menu_credits");
            ui.Escape();  // back to the options
            ui.Escape();  // back to the settings
            ui.Escape();  // closed
            EXPECT_FALSE(menu.settingsActive);
            // The two tutorial scenes, each at a line of the farmer and one of the farmhand, typed out.
            auto tell = [&](StoryOverlayHandler& scene, bool withCancel, std::initializer_list<size_t> shown,
                            const std::string& name) {
                scene.OpenDialog([] {}, withCancel ? std::function<void()>([] {}) : nullptr);
                for (size_t line = 0; line < scene.textJsons.size(); ++line) {
                    ASSERT_TRUE(
                        ui.StepUntil([&] { return scene.nextStepButton->gameObject().activeInHierarchy(); }, 1200));
                    if (std::find(shown.begin(), shown.end(), line) != shown.end())
                        shot.Shoot(name + "_" + std::to_string(line));
                    ui.Click(*scene.nextStepButton);
                }
                ASSERT_TRUE(ui.StepUntil([&] { return !scene.gameObject().activeSelf(); }, 300));
            };
            tell(*menu.tutorialHandler->fightTutorialCancel, true, {1, 2}, "main_menu_tutorial_offer");
            tell(*menu.tutorialHandler->storyOverlayHandlerFightDone, false, {2, 4}, "main_menu_tutorial_done");
        });
}

}  // namespace
}  // namespace arvolt
