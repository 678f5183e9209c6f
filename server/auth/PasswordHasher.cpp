#include "server/auth/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace arvolt {

std::string PasswordHasher::Hash(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    // Interactive limits: a sign-in stays well under a second on a small server.
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return hash;
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) {
    if (hash.empty()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace arvolt
