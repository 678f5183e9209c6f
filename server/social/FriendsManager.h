#pragma once
// The friends list: invites, accepting, blocking and removing, each kept as a pair of edges (one in each
// player's list), and the paged listing with the states 0 friends, 1 invite sent, 2 invite received, 3 blocked.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/StorageBackend.h"

namespace arvolt {

class FriendsManager {
public:
    enum State { FRIEND = 0, INVITE_SENT = 1, INVITE_RECEIVED = 2, BLOCKED = 3 };
    static constexpr int DEFAULT_LIMIT = 100;

    FriendsManager(StorageBackend& storage, std::function<bool(const std::string&)> isOnline)
        : storage(storage), isOnline(std::move(isOnline)) {}

    void Add(const std::string& userId, const std::vector<std::string>& ids, const std::vector<std::string>& usernames);
    void Delete(const std::string& userId, const std::vector<std::string>& ids,
                const std::vector<std::string>& usernames);
    void Block(const std::string& userId, const std::vector<std::string>& ids,
               const std::vector<std::string>& usernames);
    // No state lists all; cursor "" starts at the top.
    nlohmann::ordered_json List(const std::string& userId, std::optional<int> state, int limit,
                                const std::string& cursor);

private:
    // The users the ids and usernames name, without the caller; throws when none is valid.
    std::vector<UserRecord> Resolve(const std::string& userId, const std::vector<std::string>& ids,
                                    const std::vector<std::string>& usernames, bool refuseSelf);

    StorageBackend& storage;
    std::function<bool(const std::string&)> isOnline;
};

}  // namespace arvolt
