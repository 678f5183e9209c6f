#include "shell/Prefs.h"

namespace arvolt {

namespace {
std::unique_ptr<Prefs::Store>& Installed() {
    static std::unique_ptr<Prefs::Store> store = std::make_unique<Prefs::MemoryStore>();
    return store;
}

template <typename T>
const T* Find(const auto& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

// A value stored with another type reads as the default, as a missing one does.
int Prefs::MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    const int* value = Find<int>(values, key);
    return value ? *value : defaultValue;
}

float Prefs::MemoryStore::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = Find<float>(values, key);
    return value ? *value : defaultValue;
}

std::string Prefs::MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = Find<std::string>(values, key);
    return value ? *value : defaultValue;
}

void Prefs::SetStore(std::unique_ptr<Store> store) {
    Installed() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

Prefs::Store& Prefs::Current() { return *Installed(); }

}  // namespace arvolt
