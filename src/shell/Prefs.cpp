/*
 * Holds the one installed store in a function-local static built on first use; replacing it
 * destroys the previous store.
 */
#include "shell/Prefs.h"

namespace arvolt {

namespace {
std::unique_ptr<Prefs::Store>& Installed() {
    static std::unique_ptr<Prefs::Store> store = std::make_unique<Prefs::MemoryStore>();
    return store;
}
}  // namespace

void Prefs::SetStore(std::unique_ptr<Store> store) {
    Installed() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

Prefs::Store& Prefs::Current() {
    return *Installed();
}

}  // namespace arvolt
