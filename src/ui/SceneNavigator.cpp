/*
 * Hands out one shared navigator and, unless another was set, serves places by loading their
 * scenes through the running engine.
 */
#include "ui/SceneNavigator.h"

#include "engine/app/Engine.h"
#include "engine/core/AsyncOperation.h"

namespace arvolt {

namespace {
UiNavigator* currentNavigator = nullptr;
}  // namespace

UiNavigator& UiNavigator::Current() {
    static SceneNavigator sceneNavigator;
    return currentNavigator != nullptr ? *currentNavigator : sceneNavigator;
}

// The pointer is kept without ownership, so the navigator must stay alive until replaced; null
// brings the scene navigator back.
void UiNavigator::SetCurrent(UiNavigator* navigator) {
    currentNavigator = navigator;
}

const char* SceneNavigator::SceneName(Place place) {
    switch (place) {
        case Place::MAIN_MENU:
            return MAIN_MENU_SCENE;
        case Place::MATCH:
            return MATCH_SCENE;
    }
    return MAIN_MENU_SCENE;
}

bool SceneNavigator::CanOpen(Place place) const {
    const Engine* engine = Engine::Current();
    return engine != nullptr && engine->scenes.IsRegistered(SceneName(place));
}

void SceneNavigator::Open(Place place) {
    if (Engine* engine = Engine::Current()) engine->scenes.LoadScene(SceneName(place));
}

std::shared_ptr<AsyncOperation> SceneNavigator::Prepare(Place place) {
    if (!CanOpen(place)) return nullptr;
    // CanOpen has already found a current engine.
    std::shared_ptr<AsyncOperation> load = Engine::Current()->scenes.LoadSceneAsync(SceneName(place));
    // The caller gets the operation with activation held back and decides when the scene may take
    // over.
    load->allowSceneActivation = false;
    return load;
}

}  // namespace arvolt
