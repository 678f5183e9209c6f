#pragma once
// The online client the online screens and the settings' account buttons talk to. The app fills it when it makes
// the module set, a scene test with its fake; without one every screen shows the player as signed out.
#include "engine/core/WeakPtr.h"
#include "online/IOnlineAccount.h"

namespace arvolt {

struct OnlineAccess {
    static inline IOnlineAccount* account = nullptr;

    static bool SignedIn() { return account != nullptr && account->IsUserLoggedIn(); }
};

// Wraps a client callback so that it does nothing once the screen that asked is gone (a scene change while the
// answer was on its way).
template <typename Screen, typename F>
auto WhileAlive(Screen* screen, F f) {
    return [target = WeakPtr<Screen>(screen), f = std::move(f)](auto&&... args) mutable {
        if (target) f(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace arvolt
