#pragma once
// The credential store where no Secret Service answers: every value sits in one file encrypted and
// authenticated with libsodium's secretbox, under a random key kept in a 0600 key file beside it. A changed or
// damaged file is refused with a clear error and moved aside; it never yields garbage.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/SecureStore.h"

namespace arvolt {

class EncryptedFileStore : public SecureStore {
public:
    static constexpr const char* DATA_FILE = "credentials.bin";
    static constexpr const char* KEY_FILE = "credentials.key";

    // Reads the file at once; a missing file is an empty store. error() says what went wrong, if anything.
    explicit EncryptedFileStore(std::filesystem::path folder);
    ~EncryptedFileStore() override;

    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Delete(const std::string& key) override;
    bool Clear() override;
    std::string BackendName() const override { return "encrypted-file"; }

    const std::string& error() const { return lastError; }
    std::vector<std::string> Keys() const;
    std::filesystem::path DataFile() const { return folder / DATA_FILE; }
    std::filesystem::path KeyFile() const { return folder / KEY_FILE; }

private:
    bool LoadKey(bool create);
    void Load();
    bool Persist();
    void Fail(std::string message);

    std::filesystem::path folder;
    std::string key;  // crypto_secretbox_KEYBYTES, wiped on destruction
    std::map<std::string, std::string> values;
    std::string lastError;
};

}  // namespace arvolt
