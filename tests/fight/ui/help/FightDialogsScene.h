/*
 * Puts the settings and help dialogs on a canvas and gives the tests a fixture that loads this
 * scene and drives it by frames, clicks and keys. BuildDialogsScene links the handlers to each
 * other and fills the help pages from a builder passed in, so a test chooses between plain objects
 * and real illustrations. The fixture loads the modules before it loads the scene, and its
 * accessors look the dialogs up anew on each call.
 */
#pragma once
// The settings and help dialogs as the match shows them over a stand-in board, driven by the event system, for the scene
// tests of the dialogs and of the help illustrations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventHandlers.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/MatchSettingsHandler.h"
#include "fight/ui/help/HelpDialogHandler.h"
#include "settings/ui/MainSettingsDialogHandler.h"
#include "settings/ui/OptionsHandler.h"
#include "shell/DialogBackgroundManager.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt {


// Stands in for the match controller, which opens the settings on Escape while they are closed.
class EscapeOpensSettings : public Component, public ICancelHandler {
public:
    // Not owned. It stays null until the end of BuildDialogsScene, and OnCancel uses it unchecked,
    // so it must be set before the first Escape.
    MatchSettingsHandler* settings = nullptr;
    bool OnCancel() override {
        settings->Toggle();
        return true;
    }
};

// The pages' illustrations; the plain objects stand in for them where only the paging is looked at.
using PagesBuilder = std::function<std::vector<GameObject*>(GameObject& area)>;
// One empty child per battle page, in page order, because the tests index the list by the dialog's
// step.
inline std::vector<GameObject*> PlainPages(GameObject& area) {
    std::vector<GameObject*> pages;
    for (int page = 0; page < HelpDialogHandler::FIGHT_PAGES; ++page) {
        pages.push_back(&area.CreateChild("Page " + std::to_string(page)));
    }
    return pages;
}

inline void BuildDialogsScene(Scene& scene, const PagesBuilder& pages) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.SetAnchors({0, 0}, {0, 0});
    canvas.transform.SetPivot({0, 0});
    canvas.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
    canvas.AddComponent<Image>("", Color::FromRgb(0x1B2340));
    GameObject& board = DialogBackgroundManager::Place(canvas, "Board", {560, 140, 800, 800});
    board.AddComponent<Image>("board_frame");
    auto& escape = canvas.AddComponent<EscapeOpensSettings>();
    MatchSettingsHandler& settings = MatchSettingsHandler::Build(canvas, nullptr);
    HelpDialogHandler& help = HelpDialogHandler::Build(canvas);  // above the settings
    settings.helpDialog = &help;
    // Filled only now, because the illustration area exists only once the help dialog is built.
    help.fightHelpAnimations = pages(*help.illustrationArea);
    escape.settings = &settings;
}

class FightDialogs : public ModuleFixture {
protected:
    // Checks with EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow.
    explicit FightDialogs(PagesBuilder pages = &PlainPages) {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        EXPECT_TRUE(LoadModule(*localizationManager));
        EXPECT_TRUE(LoadModule(*cardInstanceManager));
        EXPECT_TRUE(LoadModule(*tutorialManager));
        EXPECT_TRUE(LoadModule(*fightSettings));
        engine.SetRenderer(&renderer);
        // The builder is captured by value, as the registered function outlives the constructor's
        // parameter.
        engine.scenes.Register("Dialogs", [pages](Scene& scene) { BuildDialogsScene(scene, pages); });
        engine.scenes.LoadScene("Dialogs");
        Frames(2);
    }
    // The path override is static, so it would otherwise carry over into later tests.
    ~FightDialogs() override { Paths::ResetOverrides(); }

    // Takes a path below the canvas. Inactive objects are found too, which the checks on closed
    // dialogs rely on.
    GameObject& Object(const std::string& path) {
        GameObject* o = engine.scenes.ActiveScene().Find("Canvas/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    MatchSettingsHandler& Match() { return *Object(MainSettingsDialogHandler::NAME).GetComponent<MatchSettingsHandler>(); }
    MainSettingsDialogHandler& Settings() { return *Match().settings; }
    OptionsHandler& Options() { return *Settings().optionsDialog; }
    HelpDialogHandler& Help() { return *Object(HelpDialogHandler::NAME).GetComponent<HelpDialogHandler>(); }
    void Frames(int n) { ui.Frames(n); }
    void Seconds(float s) { ui.Seconds(s); }
    void Escape() { ui.Escape(); }
    void Click(Button& button) { ui.Click(button); }

    // The order of these three matters: members are destroyed in reverse, so the driver goes
    // before the engine it refers to, and the engine before the renderer it was lent.
    NullRenderer renderer;
    Engine engine;
    test::UiDriver ui{engine, true};
};

}  // namespace arvolt
