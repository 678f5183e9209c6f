#include "shop/AdManager.h"

#include "shell/Prefs.h"

namespace arvolt {

AdManager::Consent AdManager::StoredConsent() {
    const bool refused = Prefs::GetInt(PREF_NO_PERSONAL_ADS, 1) != 0;
    return Consent{refused ? "False" : "True", refused ? 1 : 0};
}

void AdManager::LoadOnUpdate() {
    if (initStarted || Prefs::GetInt(PREF_PERSONAL_ADS_ASKED, 0) != 1) {
        return;
    }
    initStarted = true;
    if (startAdServices) {
        startAdServices(StoredConsent());
    }
    isReady = true;
}

}  // namespace arvolt
