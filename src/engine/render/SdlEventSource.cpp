/*
 * Drains SDL's queue and turns each event into at most one input event, appended to the caller's
 * vector, or into calls on the window and Application. Pointer positions pass through the
 * renderer's window-to-canvas mapping, so its window size has to be current before they are
 * translated. Two things are remembered between events: the last mouse position, which wheel
 * events reuse, and the number given to each finger that is down.
 */
#include "engine/render/SdlEventSource.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/render/SdlRenderer.h"

namespace arvolt {
namespace {

InputEvent::Key KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return InputEvent::Key::CANCEL;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return InputEvent::Key::SUBMIT;
        case SDLK_BACKSPACE: return InputEvent::Key::BACKSPACE;
        case SDLK_DELETE: return InputEvent::Key::DELETE;
        case SDLK_LEFT: return InputEvent::Key::LEFT;
        case SDLK_RIGHT: return InputEvent::Key::RIGHT;
        case SDLK_UP: return InputEvent::Key::UP;
        case SDLK_DOWN: return InputEvent::Key::DOWN;
        case SDLK_HOME: return InputEvent::Key::HOME;
        case SDLK_END: return InputEvent::Key::END;
        case SDLK_TAB: return InputEvent::Key::TAB;
        case SDLK_F11: return InputEvent::Key::F11;
        // Keys without a value of their own are still reported, as OTHER, rather than dropped.
        default: return InputEvent::Key::OTHER;
    }
}

}  // namespace

// Events are appended; whatever out already holds stays.
void SdlEventSource::Poll(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, out);
}

// A finger keeps its number until it is lifted. With fingers 0 and 1 down, lifting the first
// leaves the other as 1, and the next new finger becomes 0.
int SdlEventSource::FingerIndex(std::int64_t finger) {
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
    // The lowest free number, so a second finger is 1 while the first is still down.
    int index = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [index](const auto& entry) { return entry.second == index; }))
        ++index;
    fingers[finger] = index;
    return index;
}

void SdlEventSource::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT: out.push_back(InputEvent::Quit()); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The mapping is refreshed before anything else, so pointer events later in
                    // the queue are converted with the new size. The size reported is in window
                    // units, which can differ from output pixels on high-density screens.
                    window.UpdateWindowSize();
                    Vec2 size = window.WindowSize();
                    out.push_back(InputEvent::Resized(static_cast<int>(size.x), static_cast<int>(size.y)));
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    // Listeners hear only real changes, and the flag is set first so that they
                    // read the new value while being called.
                    if (Application::isFocused != focused) {
                        Application::isFocused = focused;
                        Application::onFocus.Invoke(focused);
                    }
                    break;
                }
                // Uncovered or shown again: what the window showed is gone, so the next frame draws in full.
                case SDL_WINDOWEVENT_EXPOSED: window.LoseFrame(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: Application::onPause.Invoke(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    window.LoseFrame();
                    Application::onPause.Invoke(false);
                    break;
                default: break;
            }
            break;
        case SDL_APP_DIDENTERBACKGROUND: Application::onPause.Invoke(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Application::onPause.Invoke(false); break;
        case SDL_MOUSEMOTION:
            // Touches arrive again as synthetic mouse events; the finger events already carry them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Kept for the wheel case, which reports its scroll at this position.
            lastMouse = window.WindowToCanvas({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            out.push_back(InputEvent::PointerMove(lastMouse));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other buttons are dropped before lastMouse is touched.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            lastMouse = window.WindowToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            out.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(lastMouse)
                                                            : InputEvent::PointerUp(lastMouse));
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::Wheel(lastMouse, {static_cast<float>(event.wheel.x),
                                                        static_cast<float>(event.wheel.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units first: 0.5 across a window 1280 wide is 640.
            Vec2 size = window.WindowSize();
            Vec2 canvas = window.WindowToCanvas({event.tfinger.x * size.x, event.tfinger.y * size.y});
            int id = FingerIndex(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                out.push_back(InputEvent::PointerDown(canvas, id));
            } else if (event.type == SDL_FINGERMOTION) {
                out.push_back(InputEvent::PointerMove(canvas, id));
            } else {
                out.push_back(InputEvent::PointerUp(canvas, id));
                // The number is freed only after the release has been reported with it; without
                // this, every later touch would find its low numbers taken.
                fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent::Key key = KeyOf(event.key.keysym.sym);
            bool down = event.type == SDL_KEYDOWN;
            // Auto-repeat is ignored, or holding the key would keep switching the mode back and
            // forth. The key press itself is still passed on below.
            if (down && key == InputEvent::Key::F11 && !event.key.repeat) window.SetFullScreen(!window.fullScreen());
            InputEvent e = down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key);
            // SDL's modifier masks cover the left and right keys alike, and the state is recorded
            // for releases as well as presses.
            e.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            e.ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
            out.push_back(e);
            break;
        }
        // Typed characters arrive here as UTF-8, apart from their key events: typing a letter
        // gives an OTHER key press and a text event.
        case SDL_TEXTINPUT: out.push_back(InputEvent::Text(event.text.text)); break;
        default: break;
    }
}

}  // namespace arvolt
