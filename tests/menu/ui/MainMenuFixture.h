#pragma once
// The module set with the game's own content, a profile, the tutorial played, and an engine showing the main menu
// through the app's scene list; a headless display with two refresh rates of one size stands in for the window.
#include <functional>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "engine/app/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/NullRenderer.h"
#include "engine/task/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/ui/MainScene.h"
#include "shop/AdManager.h"
#include "support/ModuleFixture.h"
#include "support/SceneShots.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt::test {

class MainMenuFixture : public ModuleFixture {
protected:
    MainMenuFixture() {
        Paths::SetStreamingAssetsPath(GameContentDir());
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        Time::Reset();
        display.modes = {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}, {1920, 1080, 144}};
        display.current = {1920, 1080, 60};
        Display::Install(&display);
    }
    ~MainMenuFixture() override {
        engine.reset();
        Display::Uninstall(&display);
        Paths::ResetOverrides();
    }

    // Loads every module (a new profile with `money` coins, the tutorial played unless told otherwise), then
    // opens the main menu and lets it settle.
    void StartMenu(int money = 120, bool tutorialPlayed = true) {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        playerManager->playerStats->money = money;
        if (tutorialPlayed) tutorialManager->SetTutorialComplete();
        OpenMenu();
    }
    // The main menu anew (a return from another scene), modules as they are.
    void OpenMenu() {
        engine.reset();  // engines nest: the old one goes before the new one is made
        engine = std::make_unique<Engine>();
        engine->SetRenderer(drawWith ? drawWith : &renderer);
        RegisterGameScenes(engine->scenes);
        engine->scenes.LoadScene(MainScene::NAME);
        Ui().Frames(60);
    }

    // The modules as the screenshots show them: a profile with 1,250 coins, the tutorial played and the bag's
    // help seen. A caller checks HasFatalFailure() after it.
    void PrepareShots() {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        playerManager->playerStats->money = 1250;
        tutorialManager->SetTutorialComplete();
        tutorialManager->CompleteBagHelpShown();
    }
    // The main menu shot in every setting, opened at its main page; alsoPrepare runs before each build too.
    static SceneShotOptions BookShots(std::function<void()> alsoPrepare = {}) {
        return {.scene = MainScene::NAME,
                .registerScenes = RegisterGameScenes,
                .prepare = [alsoPrepare] {
                    Prefs::SetString(MainScene::PREF_CURRENT_MENU, "MAIN");
                    if (alsoPrepare) alsoPrepare();
                }};
    }

    UiDriver Ui() { return UiDriver(*engine); }
    MainScene& Menu() { return *engine->scenes.ActiveScene().Find("Canvas")->GetComponent<MainScene>(); }
    Button& SectionButton(const std::string& name) {
        GameObject* o = engine->scenes.ActiveScene().Find("Canvas/Book/ContentContainer/" + name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Button>();
    }
    std::string Stored() const { return Prefs::GetString(MainScene::PREF_CURRENT_MENU, "(none)"); }

    HeadlessDisplay display;
    NullRenderer renderer;
    Renderer* drawWith = nullptr;  // a test that looks at the screens draws with its own renderer
    std::unique_ptr<Engine> engine;
};

}  // namespace arvolt::test
