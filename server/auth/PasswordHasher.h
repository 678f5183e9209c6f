#pragma once
// Password hashes for e-mail accounts: Argon2id through libsodium, in its self-describing text form. Virtual so a
// test can stand in a hasher it holds at will, to see what else the server does while sign-ins are hashed.
#include <string>

namespace arvolt {

class PasswordHasher {
public:
    static constexpr size_t MIN_PASSWORD_LENGTH = 8;
    virtual ~PasswordHasher() = default;
    virtual std::string Hash(const std::string& password);
    virtual bool Verify(const std::string& hash, const std::string& password);
};

}  // namespace arvolt
