#pragma once
// Turns SDL's events into the engine's input events: mouse and touch fingers on canvas coordinates, keys
// (Escape and the Android back key are Cancel), text input, window size, quit. F11 toggles full screen here,
// and window visibility and focus reach Application's pause and focus announcements.
#include <cstdint>
#include <map>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace arvolt {

class SdlRenderer;

class SdlEventSource : public EventSource {
public:
    explicit SdlEventSource(SdlRenderer& renderer) : window(renderer) {}

    void Poll(std::vector<InputEvent>& out) override;
    // One SDL event; public so a test can push synthetic events without a window manager.
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    int FingerIndex(std::int64_t finger);

    SdlRenderer& window;
    Vec2 lastMouse;
    std::map<std::int64_t, int> fingers;  // SDL finger id -> pointer id 0, 1, ...
};

}  // namespace arvolt
