// The story overlay on a bare screen: fading in, typing each line letter by letter, continue and cancel, the early
// end at an empty key, the speakers, and the screen below taking presses again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/task/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "story/ui/StoryOverlayHandler.h"
#include "ui/Layout.h"
#include "ui/Widgets.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt {
namespace {

using Line = StoryOverlayHandler::Line;

// Plays story scenes on a one-canvas screen with simulated frames and no real drawing. Open gives
// the overlay its lines and its end actions, which only raise counters; the overlay then fades in
// and types, and the continue button appears when a line is complete. Tests wait for that button,
// press on or cancel, and let the closing fade run before they read the counters. A plain button
// on the same canvas counts the presses that get past the overlay.
class StoryOverlay : public ModuleFixture {
protected:
    StoryOverlay() {
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        Time::Reset();
        EXPECT_TRUE(LoadModule(*localizationManager));
        engine.SetRenderer(&renderer);
        // The builder runs again when the language changes, so it stores the new objects in the
        // fixture each time. Read overlay and below afresh after a rebuild; copies of the old
        // pointers would be stale.
        engine.scenes.Register("Story", [this](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.transform.Stretch();
            // A button of the screen below, to see whether presses reach it.
            below = &widgets::TextButton(canvas, "Below", layout::Full().Centred({400, 110}),
                                         Theme::Standard().primaryButton, "okay");
            below->onClick.AddListener([this] { ++belowPresses; });
            overlay = &StoryOverlayHandler::Build(canvas);
        });
        engine.scenes.LoadScene("Story");
        ui.Frames(1);
    }
    ~StoryOverlay() override { Paths::ResetOverrides(); }

    void Open(const std::vector<Line>& lines, bool cancellable = true) {
        overlay->SetLines(lines);
        if (cancellable) {
            overlay->OpenDialog([this] { ++completions; }, [this] { ++cancels; });
        } else {
            // The null action is what makes a scene one that cannot be cancelled, as opposed to an
            // action that does nothing.
            overlay->OpenDialog([this] { ++completions; }, nullptr);
        }
    }
    bool Shown(const Button* button) const { return button->gameObject().activeInHierarchy(); }
    // Relies on continue being hidden from the press until the next line is typed; otherwise the
    // wait would end at once on the old line. It gives up after 600 frames and returns false, so
    // callers assert it.
    bool WaitForLine() {
        return ui.StepUntil([&] { return Shown(overlay->nextStepButton); }, 600);
    }

    // Declared before the engine that is given its address, and so destroyed after it; the driver,
    // which refers to the engine, goes first.
    NullRenderer renderer;
    Engine engine;
    test::UiDriver ui{engine};
    StoryOverlayHandler* overlay = nullptr;
    Button* below = nullptr;
    int belowPresses = 0;
    int completions = 0;
    int cancels = 0;
};

// In order: the text's key, whether the left speaker talks, the speaker's sprite and the key of
// the speaker's name.
const Line FARMER_0{"story_intro_0", true, "speaker_elder", "story_speaker_farmer"};
const Line FARMHAND{"story_intro_2", false, "speaker_hero", "story_speaker_farmhand"};
const Line FARMER_1{"story_intro_1", true, "speaker_elder", "story_speaker_farmer"};

TEST_F(StoryOverlay, OneLineFadesInIsTypedAndContinueEndsItOnce) {
    Open({FARMER_0});
    EXPECT_TRUE(overlay->IsOpen());
    // Read before any frame has run, so opening itself must set the alpha to 0, or the overlay
    // would flash up.
    EXPECT_FLOAT_EQ(overlay->canvasGroup->alpha, 0);
    EXPECT_FALSE(Shown(overlay->nextStepButton));
    ui.Seconds(0.75f);
    // The ease-in exponential curve is still low at half time.
    EXPECT_GT(overlay->canvasGroup->alpha, 0);
    EXPECT_LT(overlay->canvasGroup->alpha, 0.1f);
    // Together with the 0.75 s above this makes 1.55 s, just past the end of the fade.
    ui.Seconds(0.8f);
    EXPECT_FLOAT_EQ(overlay->canvasGroup->alpha, 1);
    ASSERT_TRUE(WaitForLine());
    EXPECT_EQ(overlay->text->text, widgets::Localized("story_intro_0"));
    EXPECT_EQ(overlay->nextButtonText->text, widgets::Localized("continue"));
    EXPECT_EQ(overlay->lastButtonText->text, widgets::Localized("cancel"));
    EXPECT_TRUE(Shown(overlay->lastStepButton));

    ui.Click(*overlay->nextStepButton);
    EXPECT_FALSE(Shown(overlay->nextStepButton));
    // The press only starts the closing fade; the completion action waits for its end.
    EXPECT_EQ(completions, 0);
    ui.Seconds(1.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    // A further second shows that the finished overlay does not call its action again.
    ui.Seconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(StoryOverlay, TheLineIsTypedWholeCharacterByCharacterInAboutItsLetterTime) {
    // The language changes before Open, because the rebuild replaces the overlay and lines given
    // to the old one would be lost.
    localizationManager->ChangeLanguage(LocalizationManager::LANGUAGE_GERMAN);
    ui.Frames(2);  // the screen is built again in the new language
    const std::string line = widgets::Localized("story_intro_1");
    ASSERT_NE(line.find("ö"), std::string::npos);  // an umlaut that a byte-wise typing would cut
    Open({FARMER_1});
    // Counting starts when talking starts, which keeps the opening fade out of the measured time.
    ASSERT_TRUE(ui.StepUntil([&] { return overlay->isTalking; }, 200));
    // Characters, not bytes: "ö" takes two bytes in UTF-8 but counts as one letter.
    const int characters = Utf8::Length(line);
    int frames = 0;
    std::string last;
    // The frame limit ends the loop if continue never appears. Trying to advance in every frame
    // must neither skip text nor shorten the typing.
    while (!Shown(overlay->nextStepButton) && frames < 2000) {
        // Continue is not there while typing; pressing where it will be does nothing.
        overlay->IncreaseTalkingStep();
        ui.Frames(1);
        ++frames;
        const std::string& shown = overlay->text->text;
        // Whatever is shown must be an exact beginning of the line; a text longer than the line
        // fails too.
        ASSERT_EQ(line.compare(0, shown.size(), shown), 0) << shown;
        ASSERT_EQ(Utf8::Characters(shown).size(), Utf8::Characters(line.substr(0, shown.size())).size());
        if (shown.size() < line.size()) {
            // The letters shown and the letters left must add up to the whole: of 20 letters, 3
            // shown leave 17.
            ASSERT_TRUE(shown.empty() || Utf8::Length(line.substr(shown.size())) ==
                                             characters - Utf8::Length(shown));
        }
        last = shown;
    }
    EXPECT_EQ(last, line);
    // Simulated time, frames times the fixed step, so a slow machine does not change the result.
    const float seconds = frames * test::UiDriver::STEP;
    EXPECT_GE(seconds, StoryOverlayHandler::LETTER_TIME * characters);
    // At most one frame of granularity per letter.
    EXPECT_LE(seconds, (StoryOverlayHandler::LETTER_TIME + test::UiDriver::STEP) * characters + 0.1f);
}

TEST_F(StoryOverlay, AnEmptyKeyEndsTheSceneThere) {
    // The middle line has no key, so the scene must stop after the first line and the third must
    // not be reached.
    Open({FARMER_0, {"", true, "", ""}, FARMER_1});
    ASSERT_TRUE(WaitForLine());
    ui.Click(*overlay->nextStepButton);
    ui.Seconds(1.6f);
    // Stopping at an empty key counts as completing the scene, not as cancelling it.
    EXPECT_EQ(completions, 1);
    EXPECT_NE(overlay->text->text, widgets::Localized("story_intro_1"));
    EXPECT_FALSE(overlay->IsOpen());
}

TEST_F(StoryOverlay, WithoutACancelActionThereIsNoCancelAndEscapeIsHeld) {
    Open({FARMER_0, FARMER_1}, false);
    ASSERT_TRUE(WaitForLine());
    EXPECT_FALSE(Shown(overlay->lastStepButton));
    // With nothing to cancel, Escape must neither close the overlay nor stop the scene, which goes
    // on to its second line below.
    ui.Escape();
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_EQ(cancels, 0);
    ui.Click(*overlay->nextStepButton);
    ASSERT_TRUE(WaitForLine());
    EXPECT_FALSE(Shown(overlay->lastStepButton));
    EXPECT_EQ(overlay->text->text, widgets::Localized("story_intro_1"));
}

TEST_F(StoryOverlay, TheSpeakerOfEachLineStandsOnTheirSideWithTheirName) {
    Open({FARMER_0, FARMHAND});
    ASSERT_TRUE(WaitForLine());
    EXPECT_TRUE(overlay->speakerLeft->activeInHierarchy());
    EXPECT_FALSE(overlay->speakerRight->activeInHierarchy());
    EXPECT_EQ(overlay->speakerLeftImage->sprite, "speaker_elder");
    EXPECT_EQ(overlay->speakerName->text, widgets::Localized("story_speaker_farmer"));
    ui.Click(*overlay->nextStepButton);
    ASSERT_TRUE(WaitForLine());
    EXPECT_TRUE(overlay->speakerRight->activeInHierarchy());
    EXPECT_EQ(overlay->speakerRightImage->sprite, "speaker_hero");
    EXPECT_EQ(overlay->speakerName->text, widgets::Localized("story_speaker_farmhand"));
    // The farmer listens, in the shade.
    EXPECT_TRUE(overlay->speakerLeft->activeInHierarchy());
    // The red channel stands for brightness here: the listener's tint is darker than the talker's.
    EXPECT_LT(overlay->speakerLeftImage->color.r, overlay->speakerRightImage->color.r);
}

TEST_F(StoryOverlay, WhileOpenItTakesThePressesAndAfterACancelTheScreenBelowGetsThemAgain) {
    Open({FARMER_0, FARMER_1});
    ASSERT_TRUE(WaitForLine());
    // The small rectangle is centred as the button below is, so the tap lands exactly where that
    // button lies.
    ui.Tap(layout::Full().Centred({10, 10}).In({CANVAS_WIDTH, CANVAS_HEIGHT}).Center());
    EXPECT_EQ(belowPresses, 0);
    ui.Click(*overlay->lastStepButton);
    // Cancelling fades out as well, and the button below is pressed only after the fade has ended.
    ui.Seconds(1.6f);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(completions, 0);
    ui.Click(*below);
    EXPECT_EQ(belowPresses, 1);
}

TEST_F(StoryOverlay, TheKeysContinueAndCancel) {
    Open({FARMER_0, FARMER_1});
    ASSERT_TRUE(WaitForLine());
    // Tab reaches both buttons; Enter presses the focused one.
    bool reachedContinue = false;
    // Three presses are enough to pass both buttons, whichever of them Tab reaches first.
    for (int i = 0; i < 3 && !reachedContinue; ++i) {
        ui.Key(InputEvent::Key::TAB);
        reachedContinue = engine.events.focused() == &overlay->nextStepButton->gameObject();
    }
    ASSERT_TRUE(reachedContinue);
    ui.Key(InputEvent::Key::SUBMIT);
    ASSERT_TRUE(WaitForLine());
    EXPECT_EQ(overlay->text->text, widgets::Localized("story_intro_1"));
    // Continue was hidden while the second line was typed, yet it has the focus when it returns,
    // so Enter alone can read a whole scene.
    EXPECT_EQ(engine.events.focused(), &overlay->nextStepButton->gameObject());  // Enter reads on
    ui.Escape();
    ui.Seconds(1.6f);
    EXPECT_EQ(cancels, 1);
}

// Fills the arrays directly, since SetLines takes whole lines and gives no way to pass uneven
// lengths. Here there are two texts and two sides but one sprite.
TEST(StoryOverlayLines, ArraysOfDifferentLengthAreReported) {
    Engine engine;
    LogCapture log;
    engine.scenes.Register("Story", [](Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        StoryOverlayHandler& overlay = StoryOverlayHandler::Build(canvas);
        overlay.textJsons = {"story_intro_0", "story_intro_1"};
        overlay.speakerLeftTalking = {true, true};
        overlay.speakerSprites = {"speaker_elder"};
        // Activated last, when the arrays are already uneven.
        overlay.gameObject().SetActive(true);
    });
    engine.scenes.LoadScene("Story");
    engine.Step(test::UiDriver::STEP, false);
    // The second step shows that the mismatch is reported once and not in every frame.
    engine.Step(test::UiDriver::STEP, false);
    EXPECT_EQ(log.Count("Speaker Arrays do not have the same length"), 1);
}

}  // namespace
}  // namespace arvolt
