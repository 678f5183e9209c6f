#pragma once
// Base of every long-lived module: one instance per module type, registered by its first Load(), and the readiness
// the loader tests. Modules are plain objects made at start-up, so tests need no scene tree.
#include "base/Log.h"
#include "shell/ISingleton.h"

namespace arvolt {

template <typename T>
class Singleton : public ISingleton {
public:
    // The registered module of type T, or none before its Load() and after it is destroyed.
    static inline T* instance = nullptr;

    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    ~Singleton() override {
        // Compared through the base: by now the T part of this object is already gone.
        if (registered == this) {
            instance = nullptr;
            registered = nullptr;
        }
    }

    void Load() final {
        if (instance == nullptr) {
            loadingStarted = true;
            instance = static_cast<T*>(this);
            registered = this;
            OnLoad();
            if (!IsAsyncLoading()) {
                isReady = true;
            }
        } else if (registered != this) {
            // A second object of a module type never replaces the live one; it stays unregistered and unused.
            Debug::LogWarning("Duplicate module ignored");
        }
    }
    void LoadOnUpdate() override {}
    bool LoadingStarted() const final { return loadingStarted; }
    bool GetIsReady() const final { return isReady; }

    // Forgets the registered instance without touching it, so a test can start from no module at all.
    static void ResetInstanceForTest() {
        instance = nullptr;
        registered = nullptr;
    }

protected:
    virtual void OnLoad() = 0;
    virtual bool IsAsyncLoading() = 0;

    bool isReady = false;         // an asynchronous module sets this itself when it is done
    bool loadingStarted = false;  // Load() has run its first step

private:
    static inline const Singleton* registered = nullptr;  // the same object as instance, seen as this base
};

}  // namespace arvolt
