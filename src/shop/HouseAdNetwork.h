#pragma once
// Our own rewarded-video network: it takes the consent metadata and ad requests like an outside network would,
// always has a video of its own ready once loaded, and plays it as a full-screen overlay on the active scene that
// reports how it ended (watched to the end, skipped, or failed).
#include <functional>
#include <map>
#include <string>

#include "engine/core/WeakPtr.h"

namespace arvolt {

class GameObject;

class HouseAdNetwork {
public:
    enum class ShowResult { FINISHED, SKIPPED, FAILED };

    struct AdRequest {
        bool tagForChildDirectedTreatment = false;
        std::map<std::string, std::string> extras;  // "npa" = "1" for non-personalised ads only
    };

    static constexpr float REWARD_AMOUNT = 10;  // what a finished video reports; the game pays its own bonus

    // category -> key -> value, as set before Initialize ("gdpr"/"consent", "privacy"/"consent", ...)
    std::map<std::string, std::map<std::string, std::string>> metaData;
    bool initialized = false;
    bool testMode = false;
    AdRequest lastRequest;  // the request of the video that is loaded or playing

    // Raised once per shown video, after its overlay has gone.
    std::function<void(ShowResult, float rewardAmount)> onFinished;
    // Raised when a video cannot be shown at all (no scene to show it in), with the reason.
    std::function<void(const std::string&)> onFailedToShow;

    HouseAdNetwork() = default;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;
    // A video still on screen goes without reporting to a network that is gone.
    ~HouseAdNetwork();

    void SetMetaData(const std::string& category, const std::string& key, const std::string& value);
    void Initialize(bool test, const std::function<void()>& onComplete);
    void Load(const AdRequest& request);
    bool IsLoaded() const { return initialized && loaded; }
    // Plays the loaded video on top of the active scene; the video is used up.
    void Show();

    // The overlay while a video plays.
    GameObject* Overlay() const { return overlay.Get(); }

private:
    bool loaded = false;
    WeakPtr<GameObject> overlay;
};

}  // namespace arvolt
