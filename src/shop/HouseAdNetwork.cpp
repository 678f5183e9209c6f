/*
 * Holds the state of one ready video and one overlay at a time. Initialize and Load only set
 * state; Show uses up the video, creates the overlay and passes its result on.
 */
#include "shop/HouseAdNetwork.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "shop/HouseAdOverlay.h"

namespace arvolt {

HouseAdNetwork::~HouseAdNetwork() {
    if (GameObject* shown = overlay.Get()) {
        // Detached first: an unfinished overlay reports FAILED when it is destroyed, and its
        // callback points to this network.
        shown->GetComponent<HouseAdOverlay>()->onFinished = nullptr;
        GameObject::Destroy(shown);
    }
}

void HouseAdNetwork::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
    metaData[category][key] = value;
}

void HouseAdNetwork::Initialize(bool test, const std::function<void()>& onComplete) {
    testMode = test;
    // Set before onComplete, which may call Load and then expects IsLoaded to be true.
    initialized = true;
    if (onComplete) onComplete();
}

void HouseAdNetwork::Load(const AdRequest& request) {
    lastRequest = request;
    loaded = true;  // the videos are part of the game: a load never has to wait for a server
}

void HouseAdNetwork::Show() {
    Engine* engine = Engine::Current();
    // A refused Show leaves the loaded video unused, so it can be tried again.
    if (!IsLoaded() || !engine || overlay) {
        if (onFailedToShow) onFailedToShow(!IsLoaded() ? "no video loaded" : !engine ? "no screen" : "already showing");
        return;
    }
    loaded = false;
    HouseAdOverlay& shown = HouseAdOverlay::Create(engine->scenes.ActiveScene());
    overlay = &shown.gameObject();
    shown.onFinished = [this](ShowResult result) {
        // A finished video reports 10, a skipped or failed one 0.
        if (onFinished) onFinished(result, result == ShowResult::FINISHED ? REWARD_AMOUNT : 0);
    };
}

}  // namespace arvolt
