#include "engine/platform/SecureStore.h"

#include "engine/platform/EncryptedFileStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/SecretServiceStore.h"

namespace arvolt {

std::unique_ptr<SecureStore> SecureStore::Open(const std::filesystem::path& folder) {
    if (std::unique_ptr<SecretServiceStore> service = SecretServiceStore::Connect()) return service;
    Debug::Log("No Secret Service answered; credentials are kept in an encrypted file in " + folder.string());
    return std::make_unique<EncryptedFileStore>(folder);
}

}  // namespace arvolt
