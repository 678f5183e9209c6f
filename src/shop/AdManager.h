#pragma once
// The rewarded-ads module. It waits at start-up until the player has answered the personal-ads question, then
// starts the ad services with that answer (no stored answer counts as a refusal) and is ready. Videos come from
// the house-ad network; a video watched to the end raises onReward, and every closed video loads the next one.
#include <functional>
#include <string>

#include "engine/core/CallbackList.h"
#include "shell/Singleton.h"
#include "shop/HouseAdNetwork.h"

namespace arvolt {

class AdManager : public Singleton<AdManager> {
public:
    static constexpr const char* PREF_NO_PERSONAL_ADS = "PREF_PERSONAL_ADS";
    static constexpr const char* PREF_PERSONAL_ADS_ASKED = "PREF_PERSONAL_ADS_ASKED";

    // What the ad network is started with.
    struct Consent {
        std::string gdprConsent;        // metadata "gdpr"/"consent": "True" for personalised ads, else "False"
        int npa = 1;                    // request extra "npa": 1 = non-personalised ads only
        bool operator==(const Consent&) const = default;
    };

    bool initStarted = false;
    CallbackList<float> onReward;
    HouseAdNetwork houseAdNetwork;
    // Settings of the ad unit: the test unit serves debug builds.
    std::string adUnitId = "arvolt-house-rewarded";
    std::string testAdUnitId = "arvolt-house-rewarded-test";
    std::string currentAdUnitId;  // of the loaded video
    // Starts the ad services with the stored answer; the house network by default, a platform build may install
    // another network here.
    std::function<void(const Consent&)> startAdServices;

    AdManager();

    void LoadOnUpdate() override;
    static Consent StoredConsent();
    // The answer of the personal-ads question: stored, marked as asked, and a new video requested with it.
    static void SavePersonalAdsAnswer(bool personalAds);

    // 0 = a video is loaded, -1 = none.
    int IsAdAvailable();
    void LoadAd();
    void WatchAd();

protected:
    void OnLoad() override {}
    bool IsAsyncLoading() override { return true; }

private:
    void StartHouseAds(const Consent& consent);
    void HandleVideoFinished(HouseAdNetwork::ShowResult result, float amount);
};

}  // namespace arvolt
