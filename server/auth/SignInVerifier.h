#pragma once
// Proves who a custom-id (the game's Google Play player id) or Facebook sign-in belongs to. Without a verifier
// the server refuses both ways, because anyone could claim any id; an operator plugs in one that asks the
// platform (or, in tests, a fixed list).
#include <optional>
#include <string>

namespace arvolt {

class SignInVerifier {
public:
    virtual ~SignInVerifier() = default;
    // The verified custom id, or none when the claim cannot be confirmed.
    virtual std::optional<std::string> VerifyCustomId(const std::string& customId) = 0;
    // The Facebook user id the access token belongs to, or none.
    virtual std::optional<std::string> VerifyFacebookToken(const std::string& accessToken) = 0;
};

}  // namespace arvolt
