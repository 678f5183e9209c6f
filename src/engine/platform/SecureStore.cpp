#include "engine/platform/SecureStore.h"

#include <system_error>

#include "engine/platform/EncryptedFileStore.h"
#include "base/Log.h"
#include "engine/platform/SecretServiceStore.h"

namespace arvolt {

std::unique_ptr<SecureStore> SecureStore::Open(const std::filesystem::path& folder) {
    if (std::unique_ptr<SecretServiceStore> service = SecretServiceStore::Connect()) {
        // What was kept in the file while no service answered moves into the service, so the player stays
        // signed in; the file is emptied only once every value arrived.
        std::error_code ec;
        if (std::filesystem::exists(folder / EncryptedFileStore::DATA_FILE, ec)) {
            EncryptedFileStore file(folder);
            bool moved = true;
            for (const std::string& key : file.Keys()) moved = service->Set(key, file.Get(key).value_or("")) && moved;
            if (moved) file.Clear();
        }
        return service;
    }
    Debug::Log("No Secret Service answered; credentials are kept in an encrypted file in " + folder.string());
    return std::make_unique<EncryptedFileStore>(folder);
}

}  // namespace arvolt
