/*
 * Runs the personal-ads question in a small scene of its own and checks its texts, what each
 * answer stores and hands to the ad module, and the way through it by keys. The fixture loads the
 * texts, starts the ad module, then loads the scene and steps it, so a test body begins with the
 * question waiting for an answer. The screenshot test stands apart: it renders with SDL, with its
 * own modules and a new engine for each setting.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DialogBackgroundManager.h"
#include "shop/ui/PersonalAdsDialog.h"
#include "support/LayoutCheck.h"
#include "support/ModuleFixture.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt {
namespace {

// The dialog is opened while the scene is built, so loading the scene again is enough to ask the
// question anew.
void BuildConsentScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.SetAnchors({0, 0}, {0, 0});
    canvas.transform.SetPivot({0, 0});
    canvas.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
    canvas.AddComponent<Image>("", Color::FromRgb(0x1B2340));
    PersonalAdsDialog::Build(canvas).Open();
}

class ConsentDialog : public ModuleFixture {
protected:
    ConsentDialog() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        EXPECT_TRUE(LoadModule(*localizationManager));
        adManager->Load();  // waits for the answer
        engine.SetRenderer(&renderer);
        engine.scenes.Register("Consent", &BuildConsentScene);
        engine.scenes.LoadScene("Consent");
        ui.Frames(60);
    }
    ~ConsentDialog() override { Paths::ResetOverrides(); }
    // Looked up on each call, because a test that loads the scene again gets a new dialog and a
    // kept reference would go stale.
    PersonalAdsDialog& Dialog() {
        return *engine.scenes.ActiveScene().Find(std::string("Canvas/") + PersonalAdsDialog::NAME)
                    ->GetComponent<PersonalAdsDialog>();
    }
    void Click(Button& button) { ui.Click(button); }

    // Members are destroyed in reverse order of declaration. As ui is built from engine and engine
    // is given the renderer's address, renderer has to stay first and ui last.
    NullRenderer renderer;
    Engine engine;
    test::UiDriver ui{engine, true};
};

TEST_F(ConsentDialog, ShowsTheQuestionWithItsTexts) {
    EXPECT_EQ(Dialog().title->text, "Your privacy");
    EXPECT_EQ(Dialog().cancleText->text, "No, thanks");
    EXPECT_EQ(Dialog().agreeText->text, "Okay");
    EXPECT_EQ(Dialog().privacyDescription->text.rfind("We care about your privacy. This game is free", 0), 0u);
    EXPECT_NE(Dialog().privacyDescription->text.find("at any time in the options."), std::string::npos);
    EXPECT_FLOAT_EQ(Dialog().dialog->transform.localScale().x, 1);
}

TEST_F(ConsentDialog, TheAnswerIsStoredAndStartsTheAdsWithIt) {
    struct Case {
        bool agree;
        // The stored number marks a refusal, not a consent: declining writes 1 and agreeing writes
        // 0.
        int stored;
        const char* logged;
        const char* npa;
        const char* gdpr;
    };
    for (const Case& c : {Case{false, 1, "Show personal ads: False", "1", "False"},
                          Case{true, 0, "Show personal ads: True", "0", "True"}}) {
        // The second round must not find the first round's answer, so modules and preferences
        // start over and the ad module waits again before the scene reopens the question.
        Restart();
        Prefs::DeleteAll();
        adManager->Load();
        engine.scenes.LoadScene("Consent");
        ui.Frames(60);
        // Before the answer this call leaves the module not ready; the same call after the click
        // makes it ready.
        adManager->LoadOnUpdate();
        EXPECT_FALSE(adManager->GetIsReady());
        LogCapture log;
        Click(c.agree ? *Dialog().agreeButton : *Dialog().cancleButton);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(Prefs::GetInt("PREF_PERSONAL_ADS", -1), c.stored);
        EXPECT_EQ(Prefs::GetInt("PREF_PERSONAL_ADS_ASKED", -1), 1);
        ui.Frames(31);
        EXPECT_FLOAT_EQ(Dialog().dialog->transform.localScale().x, 0);
        EXPECT_FALSE(Dialog().dialogBackgroundManager->dialogContainer->activeSelf());
        adManager->LoadOnUpdate();
        ASSERT_TRUE(adManager->GetIsReady());
        EXPECT_EQ(adManager->houseAdNetwork.lastRequest.extras.at("npa"), c.npa);
        EXPECT_EQ(adManager->houseAdNetwork.metaData.at("gdpr").at("consent"), c.gdpr);
    }
}

// Both answers are reachable by keys: Tab walks them, the arrows go left and right, Enter gives the focused one.
TEST_F(ConsentDialog, TheKeysReachBothAnswersAndEnterGivesTheFocusedOne) {
    GameObject& no = Dialog().cancleButton->gameObject();
    GameObject& yes = Dialog().agreeButton->gameObject();
    std::set<GameObject*> reached;
    // Four steps over two buttons go round twice. The set drops repeats but would keep a null or a
    // third object, so equality also shows that the focus stays on the two.
    for (int i = 0; i < 4; ++i) {
        ui.Key(InputEvent::Key::TAB);
        reached.insert(engine.events.focused());
    }
    EXPECT_EQ(reached, (std::set<GameObject*>{&no, &yes}));
    engine.events.SetFocus(&no);
    ui.Key(InputEvent::Key::RIGHT);
    EXPECT_EQ(engine.events.focused(), &yes);
    ui.Key(InputEvent::Key::LEFT);
    EXPECT_EQ(engine.events.focused(), &no);
    ui.Key(InputEvent::Key::TAB, true);  // Shift+Tab goes back, round to the other end
    EXPECT_EQ(engine.events.focused(), &yes);
    EXPECT_EQ(Prefs::GetInt("PREF_PERSONAL_ADS_ASKED", -1), -1);
    ui.Key(InputEvent::Key::SUBMIT);
    EXPECT_EQ(Prefs::GetInt("PREF_PERSONAL_ADS", -1), 0);
    EXPECT_EQ(Prefs::GetInt("PREF_PERSONAL_ADS_ASKED", -1), 1);
}

TEST(ConsentDialogScreenshot, TheQuestion) {
    // A plain TEST has no fixture, so one is made by hand: TestBody is pure virtual in gtest and
    // needs a body, and the using lines make the inherited members public.
    struct Modules : ModuleFixture {
        void TestBody() override {}
        using ModuleFixture::LoadModule;
        using ModuleFixture::localizationManager;
    } modules;
    Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
    ASSERT_TRUE(Modules::LoadModule(*modules.localizationManager));
    arvolt::test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const arvolt::test::ScreenshotSetting& setting) {
        Engine engine;
        engine.SetRenderer(&sdl);
        engine.scenes.Register("Consent", &BuildConsentScene);
        engine.scenes.LoadScene("Consent");
        test::UiDriver(engine).Settle(60);
        arvolt::test::ExpectCleanLayout(engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("personal_ads_question")));
    });
    Paths::ResetOverrides();
}

}  // namespace
}  // namespace arvolt
