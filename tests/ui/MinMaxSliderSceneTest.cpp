// The two-handle range slider on a bare canvas, driven through the event system by mouse, finger and keys: the
// nearer knob follows a press and a drag, the two ends keep their distance and never cross, the events come once
// per real change, and a keyboard player takes a knob with Enter and moves it with the arrows.
#include <gtest/gtest.h>

#include <vector>

#include "base/Random.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "support/LayoutCheck.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"
#include "ui/MinMaxSlider.h"
#include "ui/Theme.h"

namespace arvolt {
namespace {

// Drives a real slider on a canvas without a scene around it. Each event the slider raises lands
// in lows or highs, so a test can check both the final range and how often and in which order it
// was reported.
class MinMaxSliderTest : public ::testing::Test {
protected:
    // The member initialisers have built canvas and slider before this body runs. The canvas gets
    // its size only here, and the slider follows because its area is centred in the parent.
    MinMaxSliderTest() {
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        engine.SetRenderer(&renderer);
        canvas.transform.SetAnchors({0, 0}, {0, 0});
        canvas.transform.SetPivot({0, 0});
        canvas.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
        slider.onLowChanged.AddListener([this](int v) { lows.push_back(v); });
        slider.onHighChanged.AddListener([this](int v) { highs.push_back(v); });
        ui.Frames(1);
    }
    ~MinMaxSliderTest() override { Paths::ResetOverrides(); }

    Vec2 LowKnob() const { return slider.lowHandle->transform().WorldBounds().Center(); }
    Vec2 HighKnob() const { return slider.highHandle->transform().WorldBounds().Center(); }
    RectF Bounds() const { return slider.transform().WorldBounds(); }
    // The half unit absorbs rounding: a low knob ending at 140 passes as long as the high knob
    // starts at 139.5 or later.
    void ExpectApart() const {
        const RectF a = slider.lowHandle->transform().WorldBounds(), b = slider.highHandle->transform().WorldBounds();
        EXPECT_LE(a.x + a.w, b.x + 0.5f) << "the knobs overlap at " << slider.Low() << ".." << slider.High();
    }

    // Declared before the engine, which is handed its address, so it is destroyed after it. The
    // order below matters as well: canvas needs engine, and slider needs canvas.
    NullRenderer renderer;
    Engine engine;
    GameObject& canvas = engine.scenes.ActiveScene().CreateObject("Canvas");
    MinMaxSlider& slider =
        MinMaxSlider::Build(canvas, "Range", layout::Full().Centred({800, 80}), Theme::Standard(), 0, 9);
    std::vector<int> lows, highs;
    test::UiDriver ui{engine, true};
};

TEST_F(MinMaxSliderTest, StartsOnTheFullRangeWithTheKnobsAtTheEnds) {
    EXPECT_EQ(slider.Low(), 0);
    EXPECT_EQ(slider.High(), 9);
    const RectF r = Bounds();
    // The outer edges of the knobs meet the ends of the slider, not their centres, which is why
    // the high knob is measured at x + w.
    EXPECT_NEAR(slider.lowHandle->transform().WorldBounds().x, r.x, 1);
    const RectF h = slider.highHandle->transform().WorldBounds();
    EXPECT_NEAR(h.x + h.w, r.x + r.w, 1);
    ExpectApart();
    test::ExpectCleanLayout(canvas, renderer);
}

TEST_F(MinMaxSliderTest, AMouseDragMovesTheNearerKnobAndStopsItShortOfTheOther) {
    const RectF r = Bounds();
    // Half way along 0..9 is about 4.5. The test accepts 3 to 6, so it does not depend on the
    // width of the knob or on how a position is rounded.
    ui.Drag(LowKnob(), {r.x + r.w * 0.5f, LowKnob().y});
    EXPECT_GT(slider.Low(), 2);
    EXPECT_LT(slider.Low(), 7);
    EXPECT_EQ(slider.High(), 9);
    ASSERT_FALSE(lows.empty());
    EXPECT_EQ(lows.back(), slider.Low());
    EXPECT_TRUE(highs.empty());
    // Past the other knob: the low end stops one step below the high end.
    ui.Drag(LowKnob(), {r.x + r.w + 200, LowKnob().y}, 12);
    // The pointer ended 200 beyond the right edge, yet the low end stops at 9 - 1 = 8 and does not
    // push the high end along.
    EXPECT_EQ(slider.Low(), 8);
    EXPECT_EQ(slider.High(), 9);
    ExpectApart();
    // Each event is a change: no value twice in a row.
    for (size_t i = 1; i < lows.size(); ++i) EXPECT_NE(lows[i], lows[i - 1]);
}

TEST_F(MinMaxSliderTest, AFingerDragsTheHighKnobDown) {
    const RectF r = Bounds();
    const int finger = 0;
    // Read once, before the press: the knob moves under the finger, so reading it again in the
    // loop would add the offsets up.
    Vec2 at = HighKnob();
    engine.QueueInput(InputEvent::PointerDown(at, finger));
    ui.Frames(1);
    for (int i = 1; i <= 8; ++i) {
        // Each offset counts from the starting point: i = 4 is 0.3 of the width to the left, i = 8
        // is 0.6, the spot where the finger lifts.
        engine.QueueInput(InputEvent::PointerMove(at + Vec2{-r.w * 0.6f * i / 8, 0}, finger));
        ui.Frames(1);
    }
    engine.QueueInput(InputEvent::PointerUp(at + Vec2{-r.w * 0.6f, 0}, finger));
    ui.Frames(1);
    EXPECT_EQ(slider.Low(), 0);
    // Going down 0.6 of the way from 9 ends near 3.6, so 2 to 5 is accepted.
    EXPECT_LT(slider.High(), 6);
    EXPECT_GT(slider.High(), 1);
    ASSERT_FALSE(highs.empty());
    EXPECT_EQ(highs.back(), slider.High());
    ExpectApart();
}

TEST_F(MinMaxSliderTest, APressOnTheTrackTakesTheNearerEnd) {
    const RectF r = Bounds();
    // 0.8 along is 0.2 from the high knob and 0.8 from the low one, so the high end must take the
    // press.
    ui.Tap(Vec2{r.x + r.w * 0.8f, r.y + r.h / 2});
    EXPECT_EQ(slider.Low(), 0);
    EXPECT_LT(slider.High(), 9);
    // Kept because the first tap's exact value is not pinned; the second tap must leave it alone.
    const int high = slider.High();
    ui.Tap(Vec2{r.x + r.w * 0.2f, r.y + r.h / 2});
    EXPECT_GT(slider.Low(), 0);
    EXPECT_EQ(slider.High(), high);
}

TEST_F(MinMaxSliderTest, TheKeyboardTakesAKnobWithEnterAndMovesItWithTheArrows) {
    using Key = InputEvent::Key;
    ui.Key(Key::TAB);
    ASSERT_EQ(engine.events.focused(), &slider.lowHandle->gameObject());
    // Before Enter the arrows move the focus, not the knob.
    ui.Key(Key::RIGHT);
    EXPECT_EQ(slider.Low(), 0);
    ASSERT_EQ(engine.events.focused(), &slider.highHandle->gameObject());
    ui.Key(Key::SUBMIT);
    EXPECT_TRUE(slider.highHandle->IsHeld());
    // Three presses from 9 must give three events, 8, 7 and 6, with the focus staying on the held
    // knob.
    for (int i = 0; i < 3; ++i) ui.Key(Key::LEFT);
    EXPECT_EQ(slider.High(), 6);
    EXPECT_EQ(highs, (std::vector<int>{8, 7, 6}));
    ui.Key(Key::RIGHT);
    EXPECT_EQ(slider.High(), 7);
    ui.Key(Key::SUBMIT);
    EXPECT_FALSE(slider.highHandle->IsHeld());
    ui.Key(Key::LEFT);  // let go: the focus moves back to the low knob
    EXPECT_EQ(slider.High(), 7);
    EXPECT_EQ(engine.events.focused(), &slider.lowHandle->gameObject());
    ui.Key(Key::SUBMIT);
    // The high end stands at 7, so six presses bring the low end from 0 to 6 and the other
    // fourteen must change nothing.
    for (int i = 0; i < 20; ++i) ui.Key(Key::RIGHT);
    EXPECT_EQ(slider.Low(), 6);  // one below the high end, however often pressed
    ui.Escape();
    EXPECT_FALSE(slider.lowHandle->IsHeld());
    ExpectApart();
}

TEST_F(MinMaxSliderTest, AnySequenceOfMovesKeepsTheRangeValid) {
    struct Setup {
        int min, max, distance;
    };
    // The setups vary the number of steps and the distance. In 5..6 with distance 1 only one range
    // is valid, so no call may move either end.
    for (const Setup s : {Setup{0, 9, 1}, Setup{0, 60, 1}, Setup{0, 9, 3}, Setup{5, 6, 1}}) {
        slider.min = s.min;
        slider.max = s.max;
        slider.distanceNumber = s.distance;
        // The new limits are plain fields; the reset is what brings both ends onto them before the
        // checks.
        slider.ResetAll();
        EXPECT_EQ(slider.Low(), s.min);
        EXPECT_EQ(slider.High(), s.max);
        // Seeded from the setup, so a failing sequence comes back on every run: 0..9 with distance
        // 1 uses 9 * 31 + 1 = 280.
        RandomGenerator random(s.max * 31 + s.distance);
        for (int i = 0; i < 500; ++i) {
            const int value = random.Range(s.min - 5, s.max + 6);
            if (random.Range(0, 2) == 0)
                slider.SetLow(value);
            else
                slider.SetHigh(value);
            // Checked after every call, so the test stops at the first step that breaks a limit. A
            // distance of at least 1 also rules out crossed ends.
            ASSERT_LE(s.min, slider.Low());
            ASSERT_LE(slider.High(), s.max);
            ASSERT_GE(slider.High() - slider.Low(), s.distance) << i;
        }
        ui.Frames(1);
        ExpectApart();
    }
}

TEST_F(MinMaxSliderTest, SettingWithoutNotifyRaisesNothingAndResetShowsTheFullRange) {
    slider.SetLowWithoutNotify(3);
    slider.SetHighWithoutNotify(5);
    EXPECT_EQ(slider.Low(), 3);
    EXPECT_EQ(slider.High(), 5);
    EXPECT_TRUE(lows.empty());
    EXPECT_TRUE(highs.empty());
    slider.SetLow(3);  // no change, no event
    EXPECT_TRUE(lows.empty());
    // The high end goes from 5 back to 9 here and highs still stays empty: a reset raises no event
    // for it.
    slider.ResetAll();
    EXPECT_EQ(slider.Low(), 0);
    EXPECT_EQ(slider.High(), 9);
    EXPECT_TRUE(highs.empty());
}

}  // namespace
}  // namespace arvolt
