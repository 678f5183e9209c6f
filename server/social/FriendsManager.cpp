/*
 * Turns friend requests into changes of the two edges between a pair of players, and lists one
 * player's edges page by page. Add, Delete and Block first resolve ids and usernames to user
 * records, then read and write both edges of each pair in one transaction, so a request naming
 * several players lands whole or not at all. A block is an edge in the blocker's own list, and the
 * other player's calls leave it standing.
 */
#include "server/social/FriendsManager.h"

#include "server/core/ApiError.h"
#include "server/core/Cursor.h"
#include "server/core/Encoding.h"
#include "server/storage/WireJson.h"

namespace arvolt {

// Ids are looked up before usernames, and a player named twice, say once by id and once by
// username, comes back once. Names and ids nobody has are dropped silently as long as the final
// check passes.
std::vector<UserRecord> FriendsManager::Resolve(const std::string& userId, const std::vector<std::string>& ids,
                                                const std::vector<std::string>& usernames, bool refuseSelf) {
    std::vector<UserRecord> users;
    const auto add = [&](std::optional<UserRecord> user) {
        if (!user) return;
        if (user->id == userId) {
            if (refuseSelf) throw ApiError(ApiError::INVALID_ARGUMENT, "Cannot add self as friend.");
            return;
        }
        for (const auto& known : users)
            if (known.id == user->id) return;
        users.push_back(std::move(*user));
    };
    // All ids are checked before the first lookup, so one malformed id refuses the whole request.
    for (const auto& id : ids)
        if (!Encoding::IsUuid(id)) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid user ID '" + id + "'.");
    for (const auto& id : ids) add(storage.FindUser(StorageBackend::UserField::ID, id));
    for (const auto& name : usernames) add(storage.FindUser(StorageBackend::UserField::USERNAME, name));
    // A well-formed id counts as valid even when nobody has it (adding such a player changes nothing); a username
    // counts only when someone has it.
    if (users.empty() && ids.empty() && !usernames.empty())
        throw ApiError(ApiError::INVALID_ARGUMENT, "No valid ID or username was provided.");
    return users;
}

void FriendsManager::Add(const std::string& userId, const std::vector<std::string>& ids,
                         const std::vector<std::string>& usernames) {
    const auto users = Resolve(userId, ids, usernames, true);
    const int64_t now = Encoding::NowSeconds();
    storage.RunInTransaction([&] {
        for (const auto& other : users) {
            // Both edges are read inside the transaction: on PostgreSQL GetEdge also locks the
            // pair until the commit, so two players adding each other at once are handled one
            // after the other and end as friends.
            const auto mine = storage.GetEdge(userId, other.id);
            const auto theirs = storage.GetEdge(other.id, userId);
            if (theirs && theirs->state == BLOCKED) continue;  // a blocked player cannot reach the blocker
            // Repeating an invite or adding a friend again writes nothing, so the edge keeps its
            // update time and its place in the list.
            if (mine && (mine->state == FRIEND || mine->state == INVITE_SENT)) continue;
            if (mine && mine->state == INVITE_RECEIVED) {
                storage.PutEdge({userId, other.id, FRIEND, now});
                storage.PutEdge({other.id, userId, FRIEND, now});
                continue;
            }
            // No edge yet, or the caller had blocked them: adding lifts the block and invites.
            storage.PutEdge({userId, other.id, INVITE_SENT, now});
            storage.PutEdge({other.id, userId, INVITE_RECEIVED, now});
        }
    });
}

// Also withdraws an invite, declines one and lifts the caller's own block, as the caller's edge
// goes whatever its state.
void FriendsManager::Delete(const std::string& userId, const std::vector<std::string>& ids,
                            const std::vector<std::string>& usernames) {
    if (ids.empty() && usernames.empty()) return;
    std::vector<UserRecord> users;
    try {
        // One malformed id ends the call here with nobody removed, even when the other ids are
        // good.
        users = Resolve(userId, ids, usernames, false);
    } catch (const ApiError&) {
        return;  // removing someone who is not there changes nothing
    }
    storage.RunInTransaction([&] {
        for (const auto& other : users) {
            storage.DeleteEdge(userId, other.id);
            const auto theirs = storage.GetEdge(other.id, userId);
            // The other player's block survives; otherwise a blocked player could clear it by
            // deleting the blocker and then invite again.
            if (theirs && theirs->state != BLOCKED) storage.DeleteEdge(other.id, userId);
        }
    });
}

// Needs no earlier friendship, and skips the caller's own id without an error. Two players may
// block each other: each then holds a BLOCKED edge, and lifting one leaves the other.
void FriendsManager::Block(const std::string& userId, const std::vector<std::string>& ids,
                           const std::vector<std::string>& usernames) {
    const auto users = Resolve(userId, ids, usernames, false);
    const int64_t now = Encoding::NowSeconds();
    storage.RunInTransaction([&] {
        for (const auto& other : users) {
            storage.PutEdge({userId, other.id, BLOCKED, now});
            const auto theirs = storage.GetEdge(other.id, userId);
            if (theirs && theirs->state != BLOCKED) storage.DeleteEdge(other.id, userId);
        }
    });
}

nlohmann::ordered_json FriendsManager::List(const std::string& userId, std::optional<int> state, int limit,
                                            const std::string& cursor) {
    if (limit < 1 || limit > 1000)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid limit - limit must be between 1 and 1000.");
    if (state && (*state < FRIEND || *state > BLOCKED))
        throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid state - state must be between 0 and 3.");
    // -1 stands for no filter, both in ListEdges and in the cursor.
    const int stateFilter = state.value_or(-1);
    int offset = 0;
    if (!cursor.empty()) {
        // A cursor pages the listing it came from: one made under another state filter is refused.
        auto fields = Cursor::Decode(cursor).value_or(nlohmann::json::object());
        // A missing field reads as null and fails the integer check, so an undecodable cursor,
        // replaced by an empty object, is refused here too.
        if (!fields["offset"].is_number_integer() || fields["offset"].get<int>() < 0 ||
            !fields["state"].is_number_integer() || fields["state"].get<int>() != stateFilter)
            throw ApiError(ApiError::INVALID_ARGUMENT, "Cursor is invalid.");
        offset = fields["offset"].get<int>();
    }
    // One row more than asked tells whether another page follows.
    const auto edges = storage.ListEdges(userId, stateFilter, offset, limit + 1);
    nlohmann::ordered_json response = nlohmann::ordered_json::object();
    for (size_t i = 0; i < edges.size() && i < static_cast<size_t>(limit); ++i) {
        const auto other = storage.FindUser(StorageBackend::UserField::ID, edges[i].friendId);
        // An edge whose user no longer exists is left out but still counts towards the offset, so
        // a page may hold fewer rows than the limit and still have a next one.
        if (!other) continue;
        nlohmann::ordered_json row;
        row["user"] = WireJson::User(*other, isOnline(other->id));
        row["state"] = edges[i].state;
        row["update_time"] = Encoding::Rfc3339(edges[i].updateTime);
        // The first push creates the array, so a listing without rows has no "friends" field.
        response["friends"].push_back(std::move(row));
    }
    // With limit 2 at offset 0, three edges are fetched, the first two are looked at and the
    // cursor carries offset 2; with two edges or fewer there is no cursor.
    if (edges.size() > static_cast<size_t>(limit))
        response["cursor"] = Cursor::Encode({{"offset", offset + limit}, {"state", stateFilter}});
    return response;
}

}  // namespace arvolt
