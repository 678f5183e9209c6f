/*
 * Keeps one active and one persistent scene and puts off switches requested by name until
 * ApplyPendingChanges runs. LoadScene and LoadSceneAsync check the name and record the request, so
 * the scene that is calling them is not destroyed under its own code. A plain load is handled
 * first in that step. A background load needs at least two steps: one builds the scene inactive, a
 * later one activates it once the operation allows it.
 */
#include "engine/core/SceneManager.h"

#include <utility>

#include "base/Log.h"

namespace arvolt {

SceneManager::SceneManager()
    : persistent(std::make_unique<Scene>("DontDestroyOnLoad")), active(std::make_unique<Scene>("Untitled")) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    // OnDestroy code may still ask for the active or persistent scene while its own scene goes.
    pending.reset();
    std::unique_ptr<Scene> old = std::exchange(active, std::make_unique<Scene>("Untitled"));
    old.reset();
    // The persistent scene goes second, so teardown code of the active scene can still reach its
    // objects.
    old = std::exchange(persistent, std::make_unique<Scene>("DontDestroyOnLoad"));
    old.reset();
}

void SceneManager::Register(const std::string& name, Builder builder) { builders[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    requested = name;
    loadRequested = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        // An unknown name yields a finished operation, not null, so a wait on isDone ends;
        // completed is not raised here.
        operation->isDone = true;
        return operation;
    }
    if (asyncOperation && !asyncOperation->isDone) {
        Debug::LogWarning("Scene '" + name + "' replaces the background load of another scene");
        pending.reset();
        asyncOperation->isDone = true;
    }
    asyncRequested = name;
    asyncOperation = operation;
    return operation;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name, bool activated) {
    auto scene = std::make_unique<Scene>(name, activated);
    // at() throws for an unknown name, so both load methods check IsRegistered before they record
    // a request.
    builders.at(name)(*scene);
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // The old scene goes entirely (OnDisable, OnDestroy, its tasks) before the new one wakes up.
    std::unique_ptr<Scene> old = std::move(active);
    // Filled before the old scene is destroyed, because ActiveScene() dereferences it and
    // OnDestroy code may ask for it.
    active = std::move(scene);
    old.reset();
    active->Activate();
    sceneLoaded.Invoke(*active);
}

void SceneManager::ApplyPendingChanges() {
    if (loadRequested) {
        loadRequested = false;
        if (asyncOperation && !asyncOperation->isDone) {
            pending.reset();
            asyncOperation->isDone = true;
            asyncOperation.reset();
        }
        Activate(Build(requested, false));
        return;
    }
    if (!asyncRequested.empty()) {
        pending = Build(asyncRequested, false);
        asyncRequested.clear();
        asyncOperation->progress = 0.9f;
        return;  // activation is decided from the next frame on, as the caller sees progress 0.9 first
    }
    if (pending && asyncOperation && asyncOperation->allowSceneActivation) {
        Activate(std::move(pending));
        // Taken out of the member first, so a completed callback that starts another background
        // load finds the slot free and its new operation is kept.
        auto operation = std::move(asyncOperation);
        operation->progress = 1;
        operation->isDone = true;
        operation->completed.Invoke();
    }
}

}  // namespace arvolt
