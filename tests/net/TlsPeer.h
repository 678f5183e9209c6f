#pragma once
// A loopback HTTPS server with a certificate made in the test for one host name, signed by itself: the client
// must refuse it unless it trusts that certificate, and then only under that name.
#include <memory>
#include <string>

#include "online/net/ServerAddress.h"

namespace arvolt::test {

class TlsPeer {
public:
    explicit TlsPeer(const std::string& hostName);
    ~TlsPeer();

    // The certificate in PEM, to trust it.
    const std::string& Certificate() const { return certificate; }
    ServerAddress Address(const std::string& host) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string certificate;
};

}  // namespace arvolt::test
