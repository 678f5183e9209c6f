#pragma once
// Password hashes for e-mail accounts: Argon2id in the standard self-describing text form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), so a hash made with other parameters (older accounts') still
// verifies with its own. Virtual so a test can stand in a hasher it holds at will, to see what else the server
// does while sign-ins are hashed.
#include <cstdint>
#include <string>

namespace arvolt {

class PasswordHasher {
public:
    static constexpr size_t MIN_PASSWORD_LENGTH = 8;
    // The cost of a new hash: OWASP's minimum for Argon2id (19 MiB of memory, two passes, one lane).
    static constexpr uint32_t MEMORY_KIB = 19 * 1024;
    static constexpr uint32_t PASSES = 2;
    static constexpr uint32_t LANES = 1;

    virtual ~PasswordHasher() = default;
    virtual std::string Hash(const std::string& password);
    virtual bool Verify(const std::string& hash, const std::string& password);
};

}  // namespace arvolt
