/*
 * Checks which text key a hint uses after mouse or touch input, and that the mouse wording exists
 * in English and German. The first test feeds pointer events through the engine and asks for the
 * key after each one; the second reads the texts straight from the localization module. Both need
 * that module loaded first.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/platform/Paths.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"
#include "ui/PointerWording.h"

namespace arvolt {
namespace {

class PointerWordingTest : public ModuleFixture {
protected:
    PointerWordingTest() { Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir()); }
    ~PointerWordingTest() override { Paths::ResetOverrides(); }

    // The event is only queued at first; the step lets the engine take it in before the test asks
    // for a key.
    void Send(InputEvent event) {
        engine.QueueInput(std::move(event));
        engine.Step(1.0f / 60);
    }

    Engine engine;
};

TEST_F(PointerWordingTest, AHintSaysClickAfterTheMouseAndTapAfterATouchOrBeforeAnyPointer) {
    ASSERT_TRUE(LoadModule(*localizationManager));
    EXPECT_EQ(widgets::PointerWordingKey("tut_5"), "tut_5");
    Send(InputEvent::PointerMove({100, 100}));
    EXPECT_EQ(widgets::PointerWordingKey("tut_5"), "tut_5_click");
    EXPECT_EQ(widgets::PointerWordingKey("shop_reveal_tip"), "shop_reveal_tip_click");
    // A hint that names no pointer has no twin and stays as it is.
    EXPECT_EQ(widgets::PointerWordingKey("tut_3"), "tut_3");
    Send(InputEvent::PointerDown({100, 100}, 0));
    EXPECT_EQ(widgets::PointerWordingKey("tut_5"), "tut_5");
}

TEST_F(PointerWordingTest, BothLanguagesWordTheTappingHintsForTheMouse) {
    for (int language : {LocalizationManager::LANGUAGE_ENGLISH, LocalizationManager::LANGUAGE_GERMAN}) {
        // The language is stored before the restart and the load, and the check below makes sure
        // it took effect, so the second pass cannot test the first language again.
        Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, language);
        Restart();
        ASSERT_TRUE(LoadModule(*localizationManager));
        ASSERT_EQ(localizationManager->GetCurrentLanguage(), language);
        for (const char* key : {"tut_5", "shop_reveal_tip"}) {
            const std::string tap = localizationManager->GetLocalizedValue(key);
            const std::string click = localizationManager->GetLocalizedValue(std::string(key) + "_click");
            // Needed beside the next check: the missing-text string also differs from the tap
            // wording and would pass there.
            EXPECT_NE(click, localizationManager->missingTextString) << key;
            EXPECT_NE(click, tap) << key;
            const bool clicks = click.find("Click") != std::string::npos || click.find("Klicke") != std::string::npos;
            EXPECT_TRUE(clicks) << click;
        }
    }
}

}  // namespace
}  // namespace arvolt
