// https: the client checks the server's certificate chain and that the certificate names the host it called.
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "TlsPeer.h"

namespace arvolt::test {
namespace {

// The credentials do not matter: the peer gives the same 401 to whatever request it reads, so the
// tests tell their cases apart by the error's status and message.
NetResult<NakamaSession> SignIn(NakamaClient& client) {
    return Await<NakamaSession>(client, [&](auto done) {
        client.AuthenticateEmail("x@example.com", "password123", false, std::nullopt, done);
    });
}

TEST(Tls, AnUntrustedCertificateIsRefused) {
    TlsPeer peer("localhost");
    NakamaClient client(peer.Address("localhost"));
    const auto result = SignIn(client);
    ASSERT_FALSE(result.Ok());
    // Status 0 means that no HTTP answer arrived. Had the handshake passed, the peer's 401 would
    // stand here.
    EXPECT_EQ(result.error.status, 0);
    EXPECT_NE(result.error.message.find("TLS failed"), std::string::npos) << result.error.message;
}

TEST(Tls, ATrustedCertificateForAnotherNameIsRefused) {
    TlsPeer peer("localhost");
    NetOptions options;
    // With the certificate trusted, the name is the one thing left to refuse.
    options.extraCertificates = peer.Certificate();
    NakamaClient client(peer.Address("127.0.0.1"), options);  // the certificate names "localhost" only
    const auto result = SignIn(client);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error.status, 0);
    EXPECT_NE(result.error.message.find("TLS failed"), std::string::npos) << result.error.message;
}

TEST(Tls, ATrustedCertificateForTheCalledNameIsAccepted) {
    TlsPeer peer("localhost");
    NetOptions options;
    options.extraCertificates = peer.Certificate();
    NakamaClient client(peer.Address("localhost"), options);
    const auto result = SignIn(client);
    ASSERT_FALSE(result.Ok());
    // The 401 and its message come from the peer's own response, so they prove that the handshake
    // was completed and a request got through.
    EXPECT_EQ(result.error.status, 401) << result.error.message;
    EXPECT_EQ(result.error.message, "reached over TLS");
}

}  // namespace
}  // namespace arvolt::test
