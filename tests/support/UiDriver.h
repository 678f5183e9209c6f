#pragma once
// Drives real screens in scene tests the way a player does, through the engine's event system and its fixed time
// step: taps and clicks (mouse), drags in steps, typing, keys (Tab, arrows, Enter, Escape), and frames until a
// condition holds. One frame per input step, so handlers see presses and moves as they come from the platform.
// A driver is cheap: a test whose engine is made anew builds a driver for it where it needs one.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"

namespace arvolt::test {

class UiDriver {
public:
    static constexpr float STEP = 1.0f / 60;

    explicit UiDriver(Engine& engine, bool render = false) : engine(engine), render(render) {}

    // Frames drawn when the driver draws (render), for tests that look at or photograph what is shown.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(STEP, render);
    }
    // One frame drawn whatever the driver does otherwise.
    void DrawFrame() { engine.Step(STEP, true); }
    // n frames without drawing, then one drawn: what a screenshot waits for.
    void Settle(int n) {
        for (int i = 0; i < n; ++i) engine.Step(STEP, false);
        DrawFrame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Runs frames until the condition holds; false if it still fails after maxFrames.
    template <class Condition>
    bool StepUntil(Condition condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    // The pointer goes there, presses (one frame) and lets go (one frame).
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    void Tap(const GameObject& object) { Tap(object.transform.WorldBounds().Center()); }
    void Click(const Button& button) { Tap(button.gameObject()); }
    // The object at that path of the active scene (a test failure if there is none).
    GameObject* Find(const std::string& path) {
        GameObject* o = engine.scenes.ActiveScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void Tap(const std::string& path) {
        if (GameObject* o = Find(path)) Tap(*o);
    }
    // Press, moves and release as separate frames, for drags a test holds or steers itself.
    void Press(Vec2 at) {
        engine.QueueInput(InputEvent::PointerMove(at));
        engine.QueueInput(InputEvent::PointerDown(at));
        Frames(1);
    }
    void MoveTo(Vec2 at) {
        engine.QueueInput(InputEvent::PointerMove(at));
        Frames(1);
    }
    void Release(Vec2 at) {
        engine.QueueInput(InputEvent::PointerUp(at));
        Frames(1);
    }
    // A drag from one canvas point to another in `moves` even moves, one frame each.
    void Drag(Vec2 from, Vec2 to, int moves = 6) {
        Press(from);
        for (int i = 1; i <= moves; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / moves));
        Release(to);
    }

    void Key(InputEvent::Key key, bool shift = false) {
        InputEvent down = InputEvent::KeyDown(key);
        down.shift = shift;
        engine.QueueInput(down);
        InputEvent up = InputEvent::KeyUp(key);
        up.shift = shift;
        engine.QueueInput(up);
        Frames(1);
    }
    void Escape() { Key(InputEvent::Key::CANCEL); }
    void Type(const std::string& utf8) {
        engine.QueueInput(InputEvent::Text(utf8));
        Frames(1);
    }

    Engine& engine;
    bool render;
};

}  // namespace arvolt::test
