// The main menu, each section of the book, the settings, their help, the options and the credits in every
// screenshot setting and the small windows: each passes the layout check, and the shots are kept as artefacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>

#include "MainMenuFixture.h"
#include "app/GameScenes.h"
#include "dictionary/ui/DictionaryItem.h"
#include "dictionary/ui/DictionaryItemHandler.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "menu/ui/MainScene.h"
#include "menu/ui/TutorialMenuHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "settings/ui/OptionsHandler.h"
#include "story/ui/StoryOverlayHandler.h"
#include "support/SceneShots.h"
#include "ui/DialogShell.h"

namespace arvolt {
namespace {

class MainMenuScreenshots : public test::MainMenuFixture {
protected:
    void ShootTheBook(std::span<const test::ScreenshotSetting> settings);
    void ShootTheLongNames(test::SceneShot& shot);
};

// The dictionary scrolled to the row of its longest German name, whose plate breaks it over two lines.
void MainMenuScreenshots::ShootTheLongNames(test::SceneShot& shot) {
    constexpr size_t LONG_NAMED = 61;  // "Skelettbogenschütze"
    auto& page = shot.Get<DictionaryItemHandler>("Canvas/Book/ContentContainer/Right/DictionaryRight");
    ASSERT_GT(page.items.size(), LONG_NAMED);
    const RectTransform& item = page.items[LONG_NAMED]->gameObject().transform;
    const float view = page.scrollRect->gameObject().transform.Size().y;
    const float reach = page.content->transform.Size().y - view;
    ASSERT_GT(reach, 0);
    const float centre = item.anchoredPosition().y + item.LocalRect().y + item.LocalRect().h / 2;
    page.scrollRect->SetVerticalNormalizedPosition(1 - std::clamp(centre - view / 2, 0.0f, reach) / reach);
    shot.Shoot("main_menu_dictionary_long_names");
    page.scrollRect->SetVerticalNormalizedPosition(1);
}

// The large and the small windows are two tests, so a parallel run shoots them side by side.
TEST_F(MainMenuScreenshots, TheBookAndItsDialogsPassTheLayoutCheck) { ShootTheBook(test::SCREENSHOT_SETTINGS); }

TEST_F(MainMenuScreenshots, TheBookAndItsDialogsPassTheLayoutCheckInTheSmallWindows) {
    ShootTheBook(test::SMALL_WINDOW_SETTINGS);
}

void MainMenuScreenshots::ShootTheBook(std::span<const test::ScreenshotSetting> settings) {
    PrepareShots();
    ASSERT_FALSE(HasFatalFailure());
    test::SceneShotOptions options = BookShots();
    options.settings = settings;
    test::ForEachSceneShot(
        options,
        [&](test::SceneShot& shot) {
            test::UiDriver& ui = shot.ui;
            MainScene& menu = shot.Get<MainScene>("Canvas");
            shot.Shoot("main_menu");
            // The sections by the main page's buttons (their place on the page given), each left by the back button.
            struct Section {
                size_t button;
                MainScene::MainButton section;
                const char* name;
            };
            const Section sections[] = {{2, MainScene::MainButton::PUZZLE, "puzzles"},
                                        {3, MainScene::MainButton::DICTIONARY, "dictionary"},
                                        {4, MainScene::MainButton::BAG, "bag"},
                                        {5, MainScene::MainButton::SHOP, "shop"},
                                        {6, MainScene::MainButton::QUESTS, "quests"}};
            for (const Section& s : sections) {
                SCOPED_TRACE(s.name);
                ui.Click(*menu.sectionButtons[s.button]);
                EXPECT_EQ(menu.currentMenu, s.section);
                shot.Shoot(std::string("main_menu_") + s.name);
                if (s.section == MainScene::MainButton::DICTIONARY) ShootTheLongNames(shot);
                ui.Click(*menu.backButton);
                EXPECT_EQ(menu.currentMenu, MainScene::MainButton::MAIN);
            }
            // Signed out, the online button asks for an account.
            ui.Click(*menu.sectionButtons[1]);
            ASSERT_TRUE(menu.noAccountDialog->IsOpen());
            shot.Shoot("main_menu_online_no_account");
            ui.Escape();
            ui.Settle(30);
            ASSERT_FALSE(menu.noAccountDialog->IsOpen());
            // The story's stage map opens over the book.
            ui.Click(*menu.sectionButtons[0]);
            ASSERT_TRUE(menu.storyDialog->IsOpen());
            shot.Shoot("main_menu_story");
            ui.Escape();
            ui.Settle(30);
            ASSERT_FALSE(menu.storyDialog->IsOpen());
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
