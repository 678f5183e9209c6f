// Password hashes: new ones at OWASP's Argon2id minimum cost, each with its own salt, and hashes made before
// (libsodium's, at its interactive cost) still verifying, so existing accounts keep signing in.
#include <gtest/gtest.h>
#include <sodium.h>

#include "server/auth/PasswordHasher.h"

namespace arvolt::test {
namespace {

TEST(PasswordHashes, NewHashesUseArgon2idAtTheMinimumCostWithTheirOwnSalt) {
    PasswordHasher hasher;
    const std::string hash = hasher.Hash("password123");
    EXPECT_EQ(hash.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << hash;
    EXPECT_TRUE(hasher.Verify(hash, "password123"));
    EXPECT_FALSE(hasher.Verify(hash, "password124"));
    EXPECT_FALSE(hasher.Verify(hash, ""));
    EXPECT_NE(hasher.Hash("password123"), hash);
}

TEST(PasswordHashes, HashesMadeByEarlierServersStillVerify) {
    ASSERT_GE(sodium_init(), 0);
    char earlier[crypto_pwhash_STRBYTES];
    const std::string password = "correct horse";
    ASSERT_EQ(crypto_pwhash_str_alg(earlier, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13),
              0);
    PasswordHasher hasher;
    EXPECT_TRUE(hasher.Verify(earlier, password));
    EXPECT_FALSE(hasher.Verify(earlier, "correct horsf"));
}

TEST(PasswordHashes, NoHashOrAnotherSchemeNeverVerifies) {
    PasswordHasher hasher;
    EXPECT_FALSE(hasher.Verify("", "password123"));
    EXPECT_FALSE(hasher.Verify("plain:password123", "password123"));
    EXPECT_FALSE(hasher.Verify("$argon2i$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNoaGFzaA", "password123"));
}

}  // namespace
}  // namespace arvolt::test
