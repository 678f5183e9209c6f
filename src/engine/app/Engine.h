#pragma once
// The frame loop. One frame: platform events -> posted main-thread work -> pointer and key dispatch -> Start of new
// components -> Update -> tweens -> due tasks -> deferred destruction and scene switches -> render.
// The game calls RunFrame (real time); tests call Step(dt) with a fixed step, so every timed rule runs without
// sleeping. While an Engine lives it is Engine::Current(), the way components reach scenes and input.
// A frame that would draw exactly what the window already shows is left out: the render phase records the frame's
// draw calls first and draws only when they differ from the frame shown last (or the window lost it). So a still
// screen costs its update and one walk of the tree, and whatever changes it (input, a tween, an animation, typing
// text, a timer's work) draws again, without any object having to report that it changed.
#include <chrono>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/task/MainThreadQueue.h"
#include "engine/task/TaskList.h"

namespace arvolt {

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine* Current() { return current; }

    SceneManager scenes;
    EventSystem events{scenes};
    MainThreadQueue mainThread;  // network threads post completions here
    Color clearColor = Color::FromRgb(0x101018);

    // Raised for every platform event before the engine dispatches it (window size, full-screen key, ...).
    CallbackList<const InputEvent&> platformEvent;

    void SetRenderer(Renderer* r) {
        renderer = r;
        context.renderer = r;
    }
    Renderer* GetRenderer() const { return renderer; }
    void SetEventSource(EventSource* source) { eventSource = source; }
    // Input handed in directly (scripted tests); dispatched in the next frame's input phase, after the source's.
    void QueueInput(InputEvent event) { queuedInput.push_back(std::move(event)); }

    // One frame of dt seconds (scaled by Time::timeScale); renders when a renderer is set and render is true.
    void Step(float dt, bool render = true);
    // One frame on real time since the previous RunFrame (at most 0.1 s, so a stall does not jump the game).
    void RunFrame();
    void Render();
    // The next render draws even when the frame looks like the last one (the window's content was lost).
    void RedrawNextFrame() { frameShown = false; }
    // Frames drawn and frames left out because they would have looked like the last one shown.
    int DrawnFrames() const { return drawnFrames; }
    int SkippedFrames() const { return skippedFrames; }
    bool QuitRequested() const { return quitRequested; }
    void RequestQuit() { quitRequested = true; }

    // Tasks owned by the application itself.
    template <typename T>
    void Run(Task<T>&& task) {
        tasks.Run(std::move(task));
    }

    // The roots in draw order: the active scene's, then the persistent ones (drawn on top).
    void CollectRoots(std::vector<GameObject*>& out) const;

private:
    void StartPhase();
    void UpdatePhase();
    void TweenPhase();
    void TaskPhase();
    void DestroyPhase();
    void CollectActive(GameObject& object);

    static inline Engine* current = nullptr;
    Engine* previous = nullptr;
    EngineContext context;
    EngineContext* previousContext = nullptr;
    Renderer* renderer = nullptr;
    EventSource* eventSource = nullptr;
    std::vector<InputEvent> input;
    std::vector<InputEvent> queuedInput;
    TaskList tasks;
    bool quitRequested = false;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;

    // Reused every frame so a frame allocates nothing once warm.
    std::vector<GameObject*> roots;
    std::vector<GameObject*> lifted;
    DrawRecorder frameDraws;  // this frame's calls
    DrawRecorder shownDraws;  // the calls of the frame the window shows
    Color shownClear;
    bool frameShown = false;
    int drawnFrames = 0;
    int skippedFrames = 0;
    std::vector<GameObject*> activeObjects;
    std::vector<Component*> componentSnapshot;
};

}  // namespace arvolt
