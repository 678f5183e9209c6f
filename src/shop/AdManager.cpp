/*
 * Connects the stored consent answer to the ad network and the network's results to the reward.
 * LoadOnUpdate waits for the answer, then starts the services, and their completion callback
 * requests the first video. From then on each result reported to HandleVideoFinished requests
 * another, so WatchAd normally finds one loaded.
 */
#include "shop/AdManager.h"

#include <string>

#include "engine/platform/Application.h"
#include "base/Log.h"
#include "shell/Prefs.h"

namespace arvolt {

AdManager::AdManager() {
    // These callbacks capture this, so the manager must stay at its address for as long as they
    // are installed.
    startAdServices = [this](const Consent& consent) { StartHouseAds(consent); };
    houseAdNetwork.onFinished = [this](HouseAdNetwork::ShowResult result, float amount) {
        HandleVideoFinished(result, amount);
    };
    houseAdNetwork.onFailedToShow = [](const std::string& message) {
        Debug::Log("HandleRewardedAdFailedToShow: " + message);
    };
}

AdManager::Consent AdManager::StoredConsent() {
    // Read with a default of 1: nothing stored gives "False" and npa 1, a stored 0 gives "True"
    // and npa 0.
    const bool refused = Prefs::GetInt(PREF_NO_PERSONAL_ADS, 1) != 0;
    return Consent{refused ? "False" : "True", refused ? 1 : 0};
}

void AdManager::SavePersonalAdsAnswer(bool personalAds) {
    Debug::LogDebug(std::string("Show personal ads: ") + (personalAds ? "True" : "False"));
    // The answer is stored before LoadAd, which reads it back for the request's npa value. Without
    // a live manager it is only stored, and LoadOnUpdate picks it up later.
    Prefs::SetInt(PREF_NO_PERSONAL_ADS, personalAds ? 0 : 1);
    Prefs::SetInt(PREF_PERSONAL_ADS_ASKED, 1);
    if (instance) {
        instance->LoadAd();
    }
}

void AdManager::LoadOnUpdate() {
    if (initStarted || Prefs::GetInt(PREF_PERSONAL_ADS_ASKED, 0) != 1) {
        return;
    }
    // Set before the start, so the services are started at most once even if the updates go on.
    // The module becomes ready even when no start function is installed.
    initStarted = true;
    if (startAdServices) {
        startAdServices(StoredConsent());
    }
    isReady = true;
}

void AdManager::StartHouseAds(const Consent& consent) {
    // The metadata must be in place before Initialize, which calls back into LoadAd before it
    // returns.
    houseAdNetwork.SetMetaData("gdpr", "consent", consent.gdprConsent);
    houseAdNetwork.SetMetaData("privacy", "consent", "false");
    houseAdNetwork.SetMetaData("privacy", "useroveragelimit", "true");
    houseAdNetwork.Initialize(Application::isDebugBuild(), [this] { LoadAd(); });
}

void AdManager::LoadAd() {
    if (!houseAdNetwork.initialized) {
        return;  // the answer came before the services started; they load their first video themselves
    }
    currentAdUnitId = Application::isDebugBuild() ? testAdUnitId : adUnitId;
    HouseAdNetwork::AdRequest request;
    request.tagForChildDirectedTreatment = false;
    request.extras["npa"] = std::to_string(Prefs::GetInt(PREF_NO_PERSONAL_ADS, 1));
    houseAdNetwork.Load(request);
}

int AdManager::IsAdAvailable() {
    const int available = houseAdNetwork.IsLoaded() ? 0 : -1;
    Debug::LogDebug("IsAdAvailable: " + std::to_string(available));
    return available;
}

void AdManager::WatchAd() {
    if (IsAdAvailable() == 0) {
        houseAdNetwork.Show();
    }
}

// Only FINISHED raises the reward; a skipped or failed video pays nothing but is still replaced.
void AdManager::HandleVideoFinished(HouseAdNetwork::ShowResult result, float amount) {
    switch (result) {
        case HouseAdNetwork::ShowResult::FINISHED: onReward.Invoke(amount); break;
        case HouseAdNetwork::ShowResult::FAILED: Debug::LogWarning("The ad did not finish due to an error."); break;
        case HouseAdNetwork::ShowResult::SKIPPED: break;
    }
    LoadAd();  // the closed video is replaced for next time
}

}  // namespace arvolt
