#pragma once
// Protected storage that keeps nothing beyond the run: the online client's store when the app has given it none
// (tests, a tool), so credentials never fall back to a plain file.
#include <map>

#include "engine/platform/SecureStore.h"

namespace arvolt {

class MemorySecureStore : public SecureStore {
public:
    std::optional<std::string> Get(const std::string& key) override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool Set(const std::string& key, const std::string& value) override {
        values[key] = value;
        return true;
    }
    bool Delete(const std::string& key) override { return values.erase(key) > 0; }
    bool Clear() override {
        values.clear();
        return true;
    }
    std::string BackendName() const override { return "memory"; }

private:
    std::map<std::string, std::string> values;
};

}  // namespace arvolt
