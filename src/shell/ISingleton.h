#pragma once
// What the module loader sees of a module: start its loading, step an asynchronous load once per frame, and ask
// whether loading has begun and whether the module is ready.

namespace arvolt {

class ISingleton {
public:
    virtual ~ISingleton() = default;

    virtual void Load() = 0;
    virtual void LoadOnUpdate() = 0;
    virtual bool LoadingStarted() const = 0;
    virtual bool GetIsReady() const = 0;
};

}  // namespace arvolt
