#pragma once
// Failed sign-ins counted per account and per client address within a window: once either reaches its limit,
// sign-ins for it are refused before any password is hashed, so guessing loops cost the server almost nothing.
// Counted in memory; on a database pods share, also in the database, so tries spread over the pods add up and
// every pod refuses once they reach the limit (the memory counts answer if the database fails).
// Thread-safe; memory stays bounded as old windows are dropped.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace arvolt {

class StorageBackend;

class SignInLimiter {
public:
    // A limit of 0 turns that count off. `shared`: the database the pods share, or none.
    SignInLimiter(int perAccount, int perAddress, int64_t windowSeconds, StorageBackend* shared = nullptr)
        : perAccount(perAccount), perAddress(perAddress), windowSeconds(windowSeconds), shared(shared) {}

    bool Allows(const std::string& account, const std::string& address, int64_t now);
    void Failed(const std::string& account, const std::string& address, int64_t now);  // account "" when unknown
    void Succeeded(const std::string& account);

    // The database's keys, apart so an account named like an address never shares its count.
    static std::string AccountKey(const std::string& account) { return "account " + account; }
    static std::string AddressKey(const std::string& address) { return "address " + address; }

private:
    struct Window {
        int64_t start = 0;
        int failures = 0;
    };
    using Counts = std::unordered_map<std::string, Window>;
    static constexpr size_t PRUNE_ABOVE = 100'000;

    bool Below(const Counts& counts, const std::string& key, int limit, int64_t now) const;
    void Count(Counts& counts, const std::string& key, int64_t now);
    bool SharedAllows(const std::string& account, const std::string& address, int64_t now);
    void SharedFailed(const std::string& account, const std::string& address, int64_t now);

    const int perAccount, perAddress;
    const int64_t windowSeconds;
    StorageBackend* const shared;
    std::mutex mutex;
    Counts accounts, addresses;
    int64_t sharedPrunedAt = 0;  // under `mutex`
};

}  // namespace arvolt
