#pragma once
// Password hashes for e-mail accounts: Argon2id through libsodium, in its self-describing text form.
#include <string>

namespace arvolt {

class PasswordHasher {
public:
    static constexpr size_t MIN_PASSWORD_LENGTH = 8;
    static std::string Hash(const std::string& password);
    static bool Verify(const std::string& hash, const std::string& password);
};

}  // namespace arvolt
