#pragma once
// What the running frame loop lends to the layers below it: the scenes (for the persistent scene), the event system
// (keyboard focus), the renderer (text measuring) and quitting. The Engine fills it in while it lives, so objects,
// controls and the platform reach these without including the engine's top.
#include <functional>

namespace arvolt {

class EventSystem;
class Renderer;
class SceneManager;

struct EngineContext {
    SceneManager* scenes = nullptr;
    EventSystem* events = nullptr;
    Renderer* renderer = nullptr;
    std::function<void()> requestQuit;

    // The running engine's context; none while no engine lives.
    static EngineContext* Current() { return current; }

private:
    friend class Engine;
    static inline EngineContext* current = nullptr;
};

}  // namespace arvolt
