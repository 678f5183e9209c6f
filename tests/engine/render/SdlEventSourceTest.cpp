/*
 * Feeds hand-built SDL events to an SdlEventSource and checks the InputEvents that come out, plus
 * the focus and pause changes that go to listeners on Application instead. The fixture's window
 * has another shape than the 1920 by 1080 canvas, so a pointer test fails if either the scale or
 * the bar offset is left out. One source lives for a whole test and remembers which finger holds
 * which number, so the order of Translate calls matters.
 */
#include "engine/render/SdlEventSource.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/Application.h"
#include "engine/render/OffscreenWindow.h"

namespace arvolt {
namespace {

class SdlEventSourceTest : public test::OffscreenWindowTest {
protected:
    // Starts with an empty list on each call, so a size check counts what this one event produced.
    std::vector<InputEvent> Translate(const SDL_Event& event) {
        std::vector<InputEvent> out;
        source->Translate(event, out);
        return out;
    }
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        Open(960, 600);  // half the canvas size with 30 pixel bars above and below
        source = std::make_unique<SdlEventSource>(*renderer);
    }
    void TearDown() override {
        // The source was built on the renderer, so it goes before the base fixture is torn down.
        source.reset();
        OffscreenWindowTest::TearDown();
    }
    std::unique_ptr<SdlEventSource> source;
};

// The event starts zeroed, so fields a test does not set hold no leftovers. SDL_TOUCH_MOUSEID in
// which marks a mouse event that SDL derived from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels as for the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

TEST_F(SdlEventSourceTest, MouseButtonsArriveInCanvasCoordinates) {
    // With scale 0.5 and a 30 pixel bar, x is 480 / 0.5 = 960 and y is (300 - 30) / 0.5 = 540, the
    // canvas centre.
    std::vector<InputEvent> down = Translate(Button(SDL_MOUSEBUTTONDOWN, 480, 300));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEvent::Type::POINTER_DOWN);
    EXPECT_EQ(down[0].pointerId, InputEvent::MOUSE_POINTER);
    EXPECT_NEAR(down[0].position.x, 960, 0.5f);
    EXPECT_NEAR(down[0].position.y, 540, 0.5f);

    std::vector<InputEvent> up = Translate(Button(SDL_MOUSEBUTTONUP, 0, 30));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEvent::Type::POINTER_UP);
    EXPECT_NEAR(up[0].position.x, 0, 0.5f);
    EXPECT_NEAR(up[0].position.y, 0, 0.5f);

    // The right button and mouse events made up from touches are not pointer input of their own.
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)).empty());
    EXPECT_TRUE(Translate(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(SdlEventSourceTest, FingersBecomeNumberedPointers) {
    std::vector<InputEvent> first = Translate(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
    // Pointer numbers count up from 0 in the order of touching, whatever ids SDL hands out. Here x
    // is 0.25 * 960 / 0.5 = 480.
    std::vector<InputEvent> second = Translate(Finger(SDL_FINGERDOWN, 9002, 0.25f, 0.05f));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].pointerId, 0);
    EXPECT_EQ(second[0].pointerId, 1);
    EXPECT_NEAR(first[0].position.x, 960, 0.5f);
    EXPECT_NEAR(first[0].position.y, 540, 0.5f);
    EXPECT_NEAR(second[0].position.x, 480, 0.5f);
    EXPECT_NEAR(second[0].position.y, 0, 0.5f);  // 5 % of 600 is the bar's edge

    EXPECT_EQ(Translate(Finger(SDL_FINGERMOTION, 9002, 0.3f, 0.5f))[0].pointerId, 1);
    std::vector<InputEvent> lifted = Translate(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
    EXPECT_EQ(lifted[0].type, InputEvent::Type::POINTER_UP);
    EXPECT_EQ(lifted[0].pointerId, 0);
    // The freed number goes to the next finger while the other is still down.
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 5003, 0.1f, 0.5f))[0].pointerId, 0);
}

TEST_F(SdlEventSourceTest, KeysTextAndWindowEvents) {
    struct Case {
        SDL_Keycode sdl;
        InputEvent::Key key;
    };
    // Two keys may share one meaning, as Escape and the back key do. A key without a meaning of
    // its own still gives an event, as OTHER.
    const Case keys[] = {
        {SDLK_ESCAPE, InputEvent::Key::CANCEL}, {SDLK_AC_BACK, InputEvent::Key::CANCEL},
        {SDLK_RETURN, InputEvent::Key::SUBMIT}, {SDLK_BACKSPACE, InputEvent::Key::BACKSPACE},
        {SDLK_LEFT, InputEvent::Key::LEFT},     {SDLK_a, InputEvent::Key::OTHER},
    };
    for (const Case& c : keys) {
        SCOPED_TRACE(c.sdl);
        std::vector<InputEvent> down = Translate(Key(c.sdl));
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].type, InputEvent::Type::KEY_DOWN);
        EXPECT_EQ(down[0].key, c.key);
        EXPECT_EQ(Translate(Key(c.sdl, false))[0].type, InputEvent::Type::KEY_UP);
    }

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xBC");
    std::vector<InputEvent> typed = Translate(text);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].type, InputEvent::Type::TEXT_INPUT);
    EXPECT_EQ(typed[0].text, "\xC3\xBC");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Translate(quit)[0].type, InputEvent::Type::QUIT);
}

TEST_F(SdlEventSourceTest, FocusChangesReachTheApplication) {
    std::vector<bool> focus;
    // The listener refers to a local vector while onFocus is static, so it must be removed before
    // the test returns.
    auto id = Application::onFocus.AddListener([&](bool focused) { focus.push_back(focused); });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(Translate(e).empty());
    Translate(e);  // no change, no second announcement
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Translate(e);
    Application::onFocus.RemoveListener(id);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::isFocused);
}

TEST_F(SdlEventSourceTest, HidingTheWindowOrTheAppPausesIt) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        bool paused;
    };
    // The rows alternate between pausing and resuming, so each one is a real change and must add
    // exactly one entry, in this order.
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
        {SDL_APP_DIDENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
    };
    std::vector<bool> pauses;
    auto id = Application::onPause.AddListener([&](bool paused) { pauses.push_back(paused); });
    std::vector<bool> expected;
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.windowEvent;
        Translate(e);
        expected.push_back(c.paused);
    }
    Application::onPause.RemoveListener(id);
    EXPECT_EQ(pauses, expected);
}

TEST_F(SdlEventSourceTest, AResizedWindowChangesTheMapping) {
    // The window is resized first and the event's own size fields stay zero, so the 1920 by 1080
    // reported below cannot have come from the event.
    renderer->SetResolution(1920, 1080, false);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    std::vector<InputEvent> out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::Type::WINDOW_RESIZED);
    EXPECT_EQ(out[0].width, 1920);
    EXPECT_EQ(out[0].height, 1080);
    // The same window point as in the mouse test now maps to itself, because the scale is 1 and
    // there are no bars.
    std::vector<InputEvent> down = Translate(Button(SDL_MOUSEBUTTONDOWN, 480, 300));
    EXPECT_NEAR(down[0].position.x, 480, 0.5f);
    EXPECT_NEAR(down[0].position.y, 300, 0.5f);
}

}  // namespace
}  // namespace arvolt
