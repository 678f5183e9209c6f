#pragma once
// Credentials in the desktop's Secret Service (GNOME Keyring, KWallet) through libsecret, one item per key
// under the schema "org.arvolt.Credentials".
#include <chrono>
#include <memory>

#include "engine/platform/SecureStore.h"

namespace arvolt {

class SecretServiceStore : public SecureStore {
public:
    static constexpr std::chrono::milliseconds PROBE_TIMEOUT{1500};

    // Null when there is no session bus or no service answers a look-up within the timeout. Never waits longer,
    // so a machine without D-Bus (CI, a bare console) falls back at once.
    static std::unique_ptr<SecretServiceStore> Connect(std::chrono::milliseconds timeout = PROBE_TIMEOUT);

    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Delete(const std::string& key) override;
    bool Clear() override;
    std::string BackendName() const override { return "secret-service"; }

private:
    SecretServiceStore() = default;
};

}  // namespace arvolt
