#pragma once
// Platform-neutral input: what a platform layer (the SDL event source, or a scripted one in tests) hands to the
// engine each frame. Pointer positions are already in canvas units, so nothing above this layer sees window pixels.
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace arvolt {

struct InputEvent {
    enum class Type {
        POINTER_DOWN,
        POINTER_MOVE,
        POINTER_UP,
        WHEEL,
        KEY_DOWN,
        KEY_UP,
        TEXT_INPUT,
        WINDOW_RESIZED,
        QUIT,
    };
    // The keys the engine and the game act on; everything else arrives as OTHER.
    enum class Key {
        OTHER,
        CANCEL,      // Escape, and the Android back key
        SUBMIT,      // Return / keypad Enter
        BACKSPACE,
        DELETE,
        LEFT,
        RIGHT,
        UP,
        DOWN,
        HOME,
        END,
        TAB,
        F11,
    };
    static constexpr int MOUSE_POINTER = -1;

    Type type = Type::POINTER_MOVE;
    int pointerId = MOUSE_POINTER;   // touch fingers are numbered from 0
    Vec2 position;                   // canvas units, for pointer events
    Vec2 wheel;                      // wheel steps, y > 0 scrolls up / away from the user
    Key key = Key::OTHER;
    bool shift = false;
    bool ctrl = false;
    std::string text;                // UTF-8, for TEXT_INPUT
    int width = 0;                   // window size in pixels, for WINDOW_RESIZED
    int height = 0;

    static InputEvent PointerDown(Vec2 p, int id = MOUSE_POINTER) { return Pointer(Type::POINTER_DOWN, p, id); }
    static InputEvent PointerMove(Vec2 p, int id = MOUSE_POINTER) { return Pointer(Type::POINTER_MOVE, p, id); }
    static InputEvent PointerUp(Vec2 p, int id = MOUSE_POINTER) { return Pointer(Type::POINTER_UP, p, id); }
    static InputEvent Wheel(Vec2 p, Vec2 steps) {
        InputEvent e = Pointer(Type::WHEEL, p, MOUSE_POINTER);
        e.wheel = steps;
        return e;
    }
    static InputEvent KeyDown(Key k) {
        InputEvent e;
        e.type = Type::KEY_DOWN;
        e.key = k;
        return e;
    }
    static InputEvent KeyUp(Key k) {
        InputEvent e = KeyDown(k);
        e.type = Type::KEY_UP;
        return e;
    }
    static InputEvent Text(std::string utf8) {
        InputEvent e;
        e.type = Type::TEXT_INPUT;
        e.text = std::move(utf8);
        return e;
    }
    static InputEvent Resized(int w, int h) {
        InputEvent e;
        e.type = Type::WINDOW_RESIZED;
        e.width = w;
        e.height = h;
        return e;
    }
    static InputEvent Quit() {
        InputEvent e;
        e.type = Type::QUIT;
        return e;
    }

private:
    static InputEvent Pointer(Type t, Vec2 p, int id) {
        InputEvent e;
        e.type = t;
        e.position = p;
        e.pointerId = id;
        return e;
    }
};

// Where the engine's frame gets its input from. Poll appends everything that happened since the last call.
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace arvolt
