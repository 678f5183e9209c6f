#include "server/auth/SignInLimiter.h"

namespace arvolt {

bool SignInLimiter::Below(const Counts& counts, const std::string& key, int limit, int64_t now) const {
    if (limit <= 0 || key.empty()) return true;
    const auto it = counts.find(key);
    return it == counts.end() || now - it->second.start >= windowSeconds || it->second.failures < limit;
}

void SignInLimiter::Count(Counts& counts, const std::string& key, int64_t now) {
    if (key.empty()) return;
    if (counts.size() > PRUNE_ABOVE)
        std::erase_if(counts, [&](const auto& entry) { return now - entry.second.start >= windowSeconds; });
    Window& window = counts[key];
    if (now - window.start >= windowSeconds) window = Window{now, 0};
    ++window.failures;
}

bool SignInLimiter::Allows(const std::string& account, const std::string& address, int64_t now) {
    std::lock_guard lock(mutex);
    return Below(accounts, account, perAccount, now) && Below(addresses, address, perAddress, now);
}

void SignInLimiter::Failed(const std::string& account, const std::string& address, int64_t now) {
    std::lock_guard lock(mutex);
    if (perAccount > 0) Count(accounts, account, now);
    if (perAddress > 0) Count(addresses, address, now);
}

void SignInLimiter::Succeeded(const std::string& account) {
    std::lock_guard lock(mutex);
    accounts.erase(account);
}

}  // namespace arvolt
