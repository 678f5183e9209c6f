/*
 * Decides from recent failures whether a sign-in may go on: callers ask Allows before checking a
 * password and then report Failed or Succeeded. The in-memory counts are tested first, under the
 * mutex, and the shared database only if they allow it. Database calls run outside the mutex, and
 * their standard exceptions are logged rather than passed on, so a failing database does not by
 * itself stop sign-ins.
 */
#include "server/auth/SignInLimiter.h"

#include <exception>

#include "server/core/ServerLog.h"
#include "server/storage/StorageBackend.h"

namespace arvolt {

// A window lasts while now - start is below windowSeconds. With a limit of 3 and a 60 second
// window opened at 100, the third failure refuses the key up to 159, and at 160 it is allowed
// again.
bool SignInLimiter::Below(const Counts& counts, const std::string& key, int limit, int64_t now) const {
    if (limit <= 0 || key.empty()) return true;
    const auto it = counts.find(key);
    return it == counts.end() || now - it->second.start >= windowSeconds || it->second.failures < limit;
}

void SignInLimiter::Count(Counts& counts, const std::string& key, int64_t now) {
    if (key.empty()) return;
    // Pruning scans the whole map, so it waits until more than 100,000 keys are held.
    if (counts.size() > PRUNE_ABOVE)
        std::erase_if(counts, [&](const auto& entry) { return now - entry.second.start >= windowSeconds; });
    // A new key gets start 0, far in the past by the clock, so the next line opens its window at
    // now.
    Window& window = counts[key];
    if (now - window.start >= windowSeconds) window = Window{now, 0};
    ++window.failures;
}

bool SignInLimiter::Allows(const std::string& account, const std::string& address, int64_t now) {
    {
        std::lock_guard lock(mutex);
        if (!Below(accounts, account, perAccount, now) || !Below(addresses, address, perAddress, now)) return false;
    }
    return !shared || SharedAllows(account, address, now);
}

bool SignInLimiter::SharedAllows(const std::string& account, const std::string& address, int64_t now) {
    try {
        if (perAccount > 0 && !account.empty() &&
            shared->SignInFailures(AccountKey(account), now, windowSeconds) >= perAccount)
            return false;
        return perAddress <= 0 || address.empty() ||
               shared->SignInFailures(AddressKey(address), now, windowSeconds) < perAddress;
    } catch (const std::exception& e) {
        // This pod's own counts, checked above, answer alone meanwhile.
        ServerLog::Warning("Reading the shared failed sign-in counts failed: " + std::string(e.what()));
        return true;
    }
}

void SignInLimiter::Failed(const std::string& account, const std::string& address, int64_t now) {
    {
        std::lock_guard lock(mutex);
        if (perAccount > 0) Count(accounts, account, now);
        if (perAddress > 0) Count(addresses, address, now);
    }
    if (shared) SharedFailed(account, address, now);
}

void SignInLimiter::SharedFailed(const std::string& account, const std::string& address, int64_t now) {
    // Decided under the mutex, so one thread per window takes on the pruning, while the deletion
    // itself runs after the lock is released.
    bool prune = false;
    {
        std::lock_guard lock(mutex);
        // Once a window per pod, so the table holds about one window's failures.
        if (now - sharedPrunedAt >= windowSeconds) {
            sharedPrunedAt = now;
            prune = true;
        }
    }
    try {
        if (perAccount > 0 && !account.empty()) shared->CountSignInFailure(AccountKey(account), now, windowSeconds);
        if (perAddress > 0 && !address.empty()) shared->CountSignInFailure(AddressKey(address), now, windowSeconds);
        if (prune) shared->DropSignInFailuresBefore(now - windowSeconds);
    } catch (const std::exception& e) {
        ServerLog::Warning("Counting a failed sign-in in the database failed: " + std::string(e.what()));
    }
}

void SignInLimiter::Succeeded(const std::string& account) {
    {
        std::lock_guard lock(mutex);
        accounts.erase(account);
    }
    if (!shared || account.empty()) return;
    try {
        shared->ClearSignInFailures(AccountKey(account));
    } catch (const std::exception& e) {
        ServerLog::Warning("Clearing the failed sign-ins of " + account + " failed: " + e.what());
    }
}

}  // namespace arvolt
