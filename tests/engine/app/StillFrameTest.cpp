// A frame that would draw what the window already shows is left out; whatever changes the screen draws again.
// Everything runs through the engine's own frame loop on the fixed step.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteGlow.h"
#include "engine/ui/Text.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;

class StillFrame : public ::testing::Test {
protected:
    NullRenderer renderer;
    Engine engine;
    Scene& scene = engine.scenes.ActiveScene();

    void SetUp() override {
        renderer.keepsFrames = true;
        engine.SetRenderer(&renderer);
    }
    GameObject& Box(const char* name, RectF r) {
        GameObject& o = scene.CreateObject(name);
        o.transform.SetAnchors({0, 0}, {0, 0});
        o.transform.SetPivot({0, 0});
        o.transform.SetSize({r.w, r.h});
        o.transform.SetWorldPosition({r.x, r.y});
        o.AddComponent<Image>("box");
        return o;
    }
    // Frames drawn over the next n frames.
    int Drawn(int n) {
        const int before = renderer.frames;
        for (int i = 0; i < n; ++i) engine.Step(STEP);
        return renderer.frames - before;
    }
};

TEST_F(StillFrame, AStillSceneDrawsOnceAndThenLeavesItsFramesOut) {
    Box("a", {100, 100, 200, 200});
    EXPECT_EQ(Drawn(1), 1) << "the first frame is drawn";
    EXPECT_EQ(Drawn(120), 0);
    EXPECT_EQ(engine.SkippedFrames(), 120);
    EXPECT_EQ(engine.DrawnFrames(), 1);
}

TEST_F(StillFrame, ARendererThatCannotKeepItsFrameDrawsEveryFrame) {
    renderer.keepsFrames = false;
    Box("a", {100, 100, 200, 200});
    EXPECT_EQ(Drawn(30), 30);
    EXPECT_EQ(engine.SkippedFrames(), 0);
}

TEST_F(StillFrame, ATweenDrawsEveryFrameWhileItRunsAndTheSceneRestsAfterIt) {
    GameObject& a = Box("a", {100, 100, 200, 200});
    Drawn(2);
    Tween::MoveX(a, 600, 0.5f);
    EXPECT_EQ(Drawn(30), 30) << "half a second of movement";
    EXPECT_LE(Drawn(30), 2) << "the tween ended; at most its last step is still drawn";
    EXPECT_EQ(Drawn(60), 0);
}

TEST_F(StillFrame, ATweenThatChangesNothingVisibleDrawsNothing) {
    GameObject& a = Box("a", {100, 100, 200, 200});
    Drawn(2);
    float value = 0;
    Tween::Value(a, 0, 1, 0.5f, [&value](float v) { value = v; });
    EXPECT_EQ(Drawn(40), 0);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(StillFrame, PointerInputThatChangesAControlDrawsAgain) {
    GameObject& b = Box("button", {100, 100, 200, 100});
    b.AddComponent<Button>();
    Drawn(2);
    engine.QueueInput(InputEvent::PointerMove({900, 900}));
    EXPECT_EQ(Drawn(1), 0) << "moving the mouse over nothing changes nothing";
    engine.QueueInput(InputEvent::PointerMove({150, 150}));
    EXPECT_EQ(Drawn(1), 1) << "the hover tints the button";
    EXPECT_EQ(Drawn(10), 0);
    engine.QueueInput(InputEvent::PointerMove({900, 900}));
    EXPECT_EQ(Drawn(1), 1) << "leaving it takes the tint away";
}

TEST_F(StillFrame, AnAnimationDrivenByUpdateDrawsEveryFrame) {
    GameObject& g = scene.CreateObject("glow");
    g.transform.SetSize({200, 200});
    g.AddComponent<SpriteGlow>(Color::White());
    Drawn(1);
    EXPECT_EQ(Drawn(20), 20) << "the glow pulses on its own";
    g.SetActive(false);
    EXPECT_EQ(Drawn(1), 1) << "hiding it changes the screen once";
    EXPECT_EQ(Drawn(20), 0);
}

// A text typed one character per timer tick, as a story line is.
class Typing : public Component {
public:
    explicit Typing(Text& text) : text(text) {}
    std::string line = "abc";

protected:
    void Start() override { Run(Type()); }

private:
    Task<> Type() {
        for (std::size_t n = 1; n <= line.size(); ++n) {
            co_await WaitForSeconds(0.25f);
            text.text = line.substr(0, n);
        }
    }
    Text& text;
};

TEST_F(StillFrame, TextTypedByATimerDrawsOncePerCharacter) {
    GameObject& o = scene.CreateObject("line");
    Text& text = o.AddComponent<Text>("", 32);
    o.AddComponent<Typing>(text);
    Drawn(1);
    EXPECT_EQ(Drawn(60), 3) << "one drawn frame for each character over a second";
    EXPECT_EQ(renderer.AllText(), "abc");
}

TEST_F(StillFrame, AResizedOrLostWindowDrawsAgain) {
    Box("a", {100, 100, 200, 200});
    Drawn(2);
    engine.QueueInput(InputEvent::Resized(1280, 720));
    EXPECT_EQ(Drawn(1), 1);
    EXPECT_EQ(Drawn(5), 0);
    engine.RedrawNextFrame();
    EXPECT_EQ(Drawn(1), 1);
}

TEST_F(StillFrame, ChangingTheClearColourDrawsAgain) {
    Box("a", {100, 100, 200, 200});
    Drawn(2);
    engine.clearColor = Color::FromRgb(0x204060);
    EXPECT_EQ(Drawn(3), 1);
}

class StillWindow : public test::OffscreenWindowTest {};

TEST_F(StillWindow, TheWindowKeepsItsFrameUntilItIsResizedOrUncovered) {
    SdlRenderer& window = Open(640, 360);
    EXPECT_FALSE(window.ShowsLastFrame()) << "nothing drawn yet";
    window.BeginFrame(Color::Black());
    EXPECT_FALSE(window.ShowsLastFrame()) << "a frame is being drawn";
    window.EndFrame();
    EXPECT_TRUE(window.ShowsLastFrame());
    window.LoseFrame();
    EXPECT_FALSE(window.ShowsLastFrame());
    window.BeginFrame(Color::Black());
    window.EndFrame();
    window.SetResolution(800, 450, false);
    EXPECT_FALSE(window.ShowsLastFrame()) << "a new size";
}

TEST_F(StillWindow, AStillSceneOnTheWindowIsDrawnOnceAndItsScreenshotStaysRight) {
    SdlRenderer& window = Open(640, 360);
    Engine engine;
    engine.SetRenderer(&window);
    GameObject& o = engine.scenes.ActiveScene().CreateObject("box");
    o.transform.SetAnchors({0, 0}, {0, 0});
    o.transform.SetPivot({0, 0});
    o.transform.SetSize({960, 540});
    o.AddComponent<Image>("", Color::FromRgb(0x00C800));
    for (int i = 0; i < 10; ++i) engine.Step(STEP);
    EXPECT_EQ(engine.DrawnFrames(), 1);
    EXPECT_EQ(engine.SkippedFrames(), 9);
    const std::filesystem::path file = folder.path / "still.png";
    ASSERT_TRUE(window.SaveScreenshot(file.string()));
    test::Picture picture(file);
    ASSERT_TRUE(picture.ok());
    EXPECT_GT(picture.At(100, 100).g, 150) << "the frame left on the window is the scene's";
}

}  // namespace
}  // namespace arvolt
