#include "online/NakamaManager.h"

#include "base/Log.h"

namespace arvolt {

// No stored sign-in can be restored without the client, so the player stays signed out and the module is ready
// at the end of its own load.
void NakamaManager::OnLoad() {
    isReady = true;
}

void NakamaManager::Logout() { Debug::LogDebug("Logout: no session to end"); }

void NakamaManager::ReadUserCollections(std::vector<std::string>, ReadDone done) {
    done(std::nullopt, "not signed in");
}

void NakamaManager::SaveUserCollections(std::vector<StorageObject>) {}

}  // namespace arvolt
