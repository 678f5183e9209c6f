#pragma once
// Failed sign-ins counted per account and per client address within a window: once either reaches its limit,
// sign-ins for it are refused before any password is hashed, so guessing loops cost the server almost nothing.
// Thread-safe; memory stays bounded as old windows are dropped.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace arvolt {

class SignInLimiter {
public:
    // A limit of 0 turns that count off.
    SignInLimiter(int perAccount, int perAddress, int64_t windowSeconds)
        : perAccount(perAccount), perAddress(perAddress), windowSeconds(windowSeconds) {}

    bool Allows(const std::string& account, const std::string& address, int64_t now);
    void Failed(const std::string& account, const std::string& address, int64_t now);  // account "" when unknown
    void Succeeded(const std::string& account);

private:
    struct Window {
        int64_t start = 0;
        int failures = 0;
    };
    using Counts = std::unordered_map<std::string, Window>;
    static constexpr size_t PRUNE_ABOVE = 100'000;

    bool Below(const Counts& counts, const std::string& key, int limit, int64_t now) const;
    void Count(Counts& counts, const std::string& key, int64_t now);

    const int perAccount, perAddress;
    const int64_t windowSeconds;
    std::mutex mutex;
    Counts accounts, addresses;
};

}  // namespace arvolt
