/*
 * Drives each frame through a fixed chain of phases and keeps this engine and its context
 * installed as current while it lives. Step advances the clock, dispatches input, then runs the
 * phases; StartPhase leaves its list of active objects for UpdatePhase, and TweenPhase refills
 * that same list. Phases that call into components first copy plain pointers into shared scratch
 * vectors, so callbacks can change the tree without upsetting a walk.
 */
#include "engine/app/Engine.h"

#include <algorithm>

#include "engine/task/Time.h"
#include "engine/ui/UiRenderer.h"

namespace arvolt {

// The engine and context in force before are put back by the destructor, so nested engines must be
// destroyed in reverse order.
Engine::Engine() : previous(current), previousContext(EngineContext::current) {
    current = this;
    context.scenes = &scenes;
    context.events = &events;
    context.requestQuit = [this] { RequestQuit(); };
    EngineContext::current = &context;
    Time::Reset();
}

Engine::~Engine() {
    // Everything goes while this engine is still Engine::Current(), so OnDestroy code can reach it.
    tasks.Clear();
    scenes.UnloadAll();
    EngineContext::current = previousContext;
    current = previous;
}

void Engine::CollectRoots(std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& root : scenes.ActiveScene().Roots()) out.push_back(root.get());
    for (const auto& root : scenes.PersistentScene().Roots()) out.push_back(root.get());
}

void Engine::CollectActive(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    activeObjects.push_back(&object);
    for (const auto& child : object.Children()) CollectActive(*child);
}

void Engine::Step(float dt, bool render) {
    Time::Advance(dt);

    input.clear();
    if (eventSource) eventSource->Poll(input);
    input.insert(input.end(), std::make_move_iterator(queuedInput.begin()), std::make_move_iterator(queuedInput.end()));
    queuedInput.clear();
    // Posted work runs before the input is dispatched, so event handlers see its results in the
    // same frame.
    mainThread.RunPending();
    for (const InputEvent& e : input) {
        platformEvent.Invoke(e);
        if (e.type == InputEvent::Type::QUIT) quitRequested = true;
        if (e.type == InputEvent::Type::WINDOW_RESIZED) RedrawNextFrame();
        events.Process(e);
    }
    events.RefreshHover();

    StartPhase();
    UpdatePhase();
    TweenPhase();
    TaskPhase();
    DestroyPhase();
    scenes.ApplyPendingChanges();

    if (render && renderer) Render();
}

void Engine::RunFrame() {
    auto now = std::chrono::steady_clock::now();
    // The first call has no earlier time to measure from, so it steps by 0; a stall of 2.5 s steps
    // by 0.1.
    float dt = lastFrame ? std::chrono::duration<float>(now - *lastFrame).count() : 0.0f;
    lastFrame = now;
    Step(std::min(dt, 0.1f));
}

void Engine::StartPhase() {
    CollectRoots(roots);
    activeObjects.clear();
    for (GameObject* root : roots) CollectActive(*root);
    componentSnapshot.clear();
    for (GameObject* o : activeObjects)
        for (const auto& c : o->Components())
            if (!c->started && c->isEnabled && !c->destroyed) componentSnapshot.push_back(c.get());
    // An earlier Start can disable or destroy a later entry, so each one is checked again just
    // before its call.
    for (Component* c : componentSnapshot) {
        if (c->started || !c->isActiveAndEnabled() || c->destroyed) continue;
        c->started = true;
        c->Start();
    }
}

void Engine::UpdatePhase() {
    // Components added during this phase wait for the next frame (their Start comes first).
    componentSnapshot.clear();
    // Reuses the list StartPhase built, so a component started this frame also gets its first
    // Update in it.
    for (GameObject* o : activeObjects)
        for (const auto& c : o->Components())
            if (c->started && c->isEnabled && !c->destroyed) componentSnapshot.push_back(c.get());
    for (Component* c : componentSnapshot) {
        if (c->isActiveAndEnabled() && !c->destroyed) c->Update();
    }
}

void Engine::TweenPhase() {
    // Tweens run on inactive objects too, as a hidden object's animation still ends and calls back.
    CollectRoots(roots);
    activeObjects.clear();
    auto collect = [this](auto& self, GameObject& o) -> void {
        if (o.TweenCount() > 0) activeObjects.push_back(&o);
        for (const auto& child : o.Children()) self(self, *child);
    };
    for (GameObject* root : roots) collect(collect, *root);
    for (GameObject* o : activeObjects) o->TickTweens(Time::deltaTime, Time::unscaledDeltaTime);
}

void Engine::TaskPhase() {
    tasks.Poll();
    scenes.PersistentScene().tasks.Poll();
    scenes.ActiveScene().tasks.Poll();
    // Collected after the engine's and scenes' tasks have run, so component tasks they started are
    // polled this frame. Activity is not checked, so tasks on inactive objects go on too.
    CollectRoots(roots);
    componentSnapshot.clear();
    auto collect = [this](auto& self, GameObject& o) -> void {
        for (const auto& c : o.Components())
            if (!c->tasks.Empty()) componentSnapshot.push_back(c.get());
        for (const auto& child : o.Children()) self(self, *child);
    };
    for (GameObject* root : roots) collect(collect, *root);
    for (Component* c : componentSnapshot)
        if (!c->destroyed) c->tasks.Poll();
}

void Engine::DestroyPhase() {
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
        auto& list = scene->roots;
        for (std::size_t i = 0; i < list.size();) {
            if (list[i]->destroyRequested) {
                list[i]->TearDown();
                std::unique_ptr<GameObject> doomed = std::move(list[i]);
                // The index stays put after an erase: with roots A, B, C and B doomed at 1, C
                // moves to 1 and is looked at next.
                list.erase(list.begin() + static_cast<long>(i));
                doomed.reset();
                continue;
            }
            list[i]->CollectDestroyed();
            ++i;
        }
    }
}

void Engine::Render() {
    CollectRoots(roots);
    lifted.clear();
    events.CollectLifted(lifted);
    frameDraws.Begin(*renderer);
    UiRenderer::Draw(frameDraws, roots, lifted);
    if (frameShown && shownClear == clearColor && frameDraws.SameAs(shownDraws) && renderer->ShowsLastFrame()) {
        ++skippedFrames;
        return;
    }
    // Drawn from the tree again rather than from the list, so kept layers keep their pictures.
    renderer->BeginFrame(clearColor);
    UiRenderer::Draw(*renderer, roots, lifted);
    renderer->EndFrame();
    // The calls just drawn become the reference for the next comparison. A skipped frame returns
    // before this, so the reference still matches the picture on screen.
    std::swap(frameDraws, shownDraws);
    shownClear = clearColor;
    frameShown = true;
    ++drawnFrames;
}

}  // namespace arvolt
