// A language switch in a running game: the stored choice, and the rebuilt scene's labels in the new language.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"
#include "shell/Prefs.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// The scene is built by a registered function, so a rebuild runs it again with new objects, and
// the counter tells a rebuilt scene from one that was merely kept. The module is loaded in the
// constructor, before a test loads the scene.
class LanguageSwitch : public ::testing::Test {
protected:
    LanguageSwitch() {
        LocalizationManager::ResetInstanceForTest();
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        Paths::SetStreamingAssetsPath(arvolt::test::FixturesDir() / "content" / "texts");
        engine.scenes.Register("MainScene", [this](Scene& scene) {
            ++builds;
            GameObject& label = scene.CreateObject("label");
            // The start text differs from the missing text and from both translations, so a label
            // that was never touched can be told apart.
            label.AddComponent<Text>("unset");
            label.AddComponent<LocalizedText>("continue");
            GameObject& unlocalised = scene.CreateObject("plain");
            unlocalised.AddComponent<Text>("kept");
        });
        manager.systemLanguage = LocalizationManager::LANGUAGE_ENGLISH;
        manager.Load();
    }
    // The body runs before the members are destroyed, so the static instance is already cleared
    // when the module and then the engine go.
    ~LanguageSwitch() override {
        LocalizationManager::ResetInstanceForTest();
        Prefs::SetStore(nullptr);
        Paths::ResetOverrides();
    }
    std::string Label(const char* name) {
        return engine.scenes.ActiveScene().Find(name)->GetComponent<Text>()->text;
    }

    Engine engine;
    LocalizationManager manager;
    int builds = 0;
};

TEST_F(LanguageSwitch, TheRebuiltSceneShowsTheNewLanguage) {
    engine.scenes.LoadScene("MainScene");
    // Two frames are needed before the label is read, as with the language switch below: one to
    // bring up the scene and one for its labels to start.
    engine.Step(0.016f, false);
    engine.Step(0.016f, false);
    ASSERT_EQ(builds, 1);
    EXPECT_EQ(Label("label"), "Continue");
    EXPECT_EQ(Label("plain"), "kept");

    manager.ChangeLanguage(LocalizationManager::LANGUAGE_GERMAN);
    EXPECT_EQ(Prefs::GetInt("PREF_LANGUAGE"), LocalizationManager::LANGUAGE_GERMAN);
    engine.Step(0.016f, false);  // the scene is rebuilt at the end of this frame
    engine.Step(0.016f, false);  // and its labels start in the next
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Label("label"), "Weiter");
}

TEST_F(LanguageSwitch, WithoutTheModuleALabelKeepsItsText) {
    // The constructor has loaded the module. Clearing the static instance hides it from the label,
    // although the object itself still exists.
    LocalizationManager::ResetInstanceForTest();
    engine.scenes.LoadScene("MainScene");
    engine.Step(0.016f, false);
    engine.Step(0.016f, false);
    EXPECT_EQ(Label("label"), "unset");
}

}  // namespace
}  // namespace arvolt
