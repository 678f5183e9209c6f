#include "server/auth/PasswordHasher.h"

#include <argon2.h>
#include <sodium.h>

#include <stdexcept>

namespace arvolt {

// The reference Argon2 library rather than libsodium's: libsodium maps and unmaps the hash's memory on every
// call, and in a process with many threads each unmap stops every core the process runs on, so sign-ins stopped
// scaling at about three cores. The reference library takes the memory from the allocator, which keeps it per
// thread.
namespace {
constexpr size_t SALT_BYTES = 16;
constexpr size_t HASH_BYTES = 32;
}  // namespace

std::string PasswordHasher::Hash(const std::string& password) {
    unsigned char salt[SALT_BYTES];
    randombytes_buf(salt, sizeof salt);
    const size_t length = argon2_encodedlen(PASSES, MEMORY_KIB, LANES, SALT_BYTES, HASH_BYTES, Argon2_id);
    std::string encoded(length, '\0');
    const int rc = argon2id_hash_encoded(PASSES, MEMORY_KIB, LANES, password.data(), password.size(), salt, sizeof salt,
                                         HASH_BYTES, encoded.data(), encoded.size());
    if (rc != ARGON2_OK) throw std::runtime_error(std::string("password hashing failed: ") + argon2_error_message(rc));
    if (const size_t end = encoded.find('\0'); end != std::string::npos) encoded.resize(end);
    return encoded;
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) {
    if (hash.rfind("$argon2id$", 0) != 0) return false;
    return argon2id_verify(hash.c_str(), password.data(), password.size()) == ARGON2_OK;
}

}  // namespace arvolt
