#pragma once
// Protected storage for credentials (tokens, the e-mail login's password). Open picks the desktop's Secret
// Service when one answers within a short time, otherwise an encrypted file in the config folder. No value
// ever reaches the log or a file in clear.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace arvolt {

class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual std::optional<std::string> Get(const std::string& key) = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Delete(const std::string& key) = 0;
    virtual bool Clear() = 0;
    // "secret-service" or "encrypted-file", for the log and the support tool.
    virtual std::string BackendName() const = 0;

    // The Secret Service when it answers (taking over what the file in folder held), else EncryptedFileStore
    // in folder.
    static std::unique_ptr<SecureStore> Open(const std::filesystem::path& folder);
};

}  // namespace arvolt
