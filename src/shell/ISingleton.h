#pragma once
// What the module loader sees of a module: start its loading, step an asynchronous load once per frame, and ask
// whether loading has begun, whether the module is ready, or whether it failed and why.
#include <string>

namespace arvolt {

class ISingleton {
public:
    // Where a module's loading stands. FAILED is final: the module cannot work (its content is broken), so the
    // loader stops at it and the start screen shows the error instead of waiting.
    enum class LoadState { NOT_STARTED, LOADING, READY, FAILED };

    virtual ~ISingleton() = default;

    virtual void Load() = 0;
    virtual void LoadOnUpdate() = 0;
    virtual bool LoadingStarted() const = 0;
    virtual bool GetIsReady() const = 0;
    // Modules that cannot fail need not say more than readiness and whether loading started.
    virtual LoadState GetLoadState() const {
        if (GetIsReady()) return LoadState::READY;
        return LoadingStarted() ? LoadState::LOADING : LoadState::NOT_STARTED;
    }
    // Why loading failed, naming the file, the entry and the field; empty unless FAILED.
    virtual std::string GetLoadError() const { return {}; }
};

}  // namespace arvolt
