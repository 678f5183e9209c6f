#pragma once
// The rewarded-ads module. It waits at start-up until the player has answered the personal-ads question, then
// starts the ad services with that answer (no stored answer counts as a refusal) and is ready.
#include <functional>
#include <string>

#include "engine/core/CallbackList.h"
#include "shell/Singleton.h"

namespace arvolt {

class AdManager : public Singleton<AdManager> {
public:
    static constexpr const char* PREF_NO_PERSONAL_ADS = "PREF_PERSONAL_ADS";
    static constexpr const char* PREF_PERSONAL_ADS_ASKED = "PREF_PERSONAL_ADS_ASKED";

    // What the ad networks are started with.
    struct Consent {
        std::string gdprConsent;  // metadata "gdpr"/"consent": "True" for personalised ads, else "False"
        int npa = 1;              // request extra "npa": 1 = non-personalised ads only
        bool operator==(const Consent&) const = default;
    };

    bool initStarted = false;
    CallbackList<float> onReward;
    // Starts the two ad networks; the ad networks' client is installed by the platform build.
    std::function<void(const Consent&)> startAdServices;

    void LoadOnUpdate() override;
    static Consent StoredConsent();

protected:
    void OnLoad() override {}
    bool IsAsyncLoading() override { return true; }
};

}  // namespace arvolt
