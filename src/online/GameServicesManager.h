#pragma once
// The platform sign-in module (Google Play Games and Facebook on phones). It becomes ready at the end of its own
// load, once it has started the platform's sign-in services; a desktop build has none to start.
#include "shell/Singleton.h"

namespace arvolt {

class GameServicesManager : public Singleton<GameServicesManager> {
protected:
    void OnLoad() override { isReady = true; }
    bool IsAsyncLoading() override { return true; }
};

}  // namespace arvolt
