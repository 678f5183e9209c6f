#pragma once
// Base of every long-lived module: one instance per module type, registered by its first Load(), and the load
// state the loader tests. Modules are plain objects made at start-up, so tests need no scene tree.
#include <string>
#include <vector>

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
            if (!IsAsyncLoading() && loadError.empty()) {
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
    // A module that is ready stays so, even when a later reload (a language switch) records an error.
    LoadState GetLoadState() const final {
        if (isReady) return LoadState::READY;
        if (!loadError.empty()) return LoadState::FAILED;
        return loadingStarted ? LoadState::LOADING : LoadState::NOT_STARTED;
    }
    std::string GetLoadError() const final { return loadError; }

    // Why loading failed ("cards.json: card 7: values[2].attackPower: must be 0..9"); empty while all is well.
    std::string loadError;

    // Forgets the registered instance without touching it, so a test can start from no module at all.
    static void ResetInstanceForTest() {
        instance = nullptr;
        registered = nullptr;
    }

protected:
    virtual void OnLoad() = 0;
    virtual bool IsAsyncLoading() = 0;

    // Marks loading as failed with the first problem (and how many more there are) and logs every problem. The
    // module never becomes ready then; the loader stops at it.
    void Fail(const std::vector<std::string>& problems) {
        for (const std::string& problem : problems) {
            Debug::LogError(problem);
        }
        loadError = problems.empty() ? std::string("loading failed") : problems.front();
        if (problems.size() > 1) {
            loadError += " (and " + std::to_string(problems.size() - 1) + " more)";
        }
    }
    void Fail(const std::string& problem) { Fail(std::vector<std::string>{problem}); }

    bool isReady = false;         // an asynchronous module sets this itself when it is done
    bool loadingStarted = false;  // Load() has run its first step

private:
    static inline const Singleton* registered = nullptr;  // the same object as instance, seen as this base
};

}  // namespace arvolt
