#pragma once
// What the server keeps, behind one interface: accounts, storage objects, friend edges and leaderboard records.
// SQLite implements it (SqliteStorage); a PostgreSQL implementation needs exactly these operations, each one
// atomic, plus RunInTransaction for the few writes that must land together (a match result).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arvolt {

// A search waiting in the pairing queue that pods on one database share.
struct QueuedSearch {
    std::string ticket;
    std::string userId;
    std::string sessionId;
    std::string podId;  // the pod holding the player's socket, which tells them where their match is
    std::string gameType;
    std::string customId;
    int deckRarity = 0;
    double mmr = 0;
    int64_t score = 0;
    int64_t waitedMs = 0;  // by the database's clock, so pods whose clocks differ agree
};

// A live pod of the ones sharing a database, with the matches it runs (as its last heartbeat said, plus the ones
// given to it since).
struct PodLoad {
    std::string podId;
    int64_t matches = 0;
    bool operator==(const PodLoad&) const = default;
};

// Two searches the pairing turn paired, and the pod it chose to host their match.
struct PlacedPair {
    std::string ticketA;
    std::string ticketB;
    std::string hostPodId;
};

struct UserRecord {
    std::string id;
    std::string username;
    std::string displayName;
    std::string email;
    std::string passwordHash;
    std::string customId;
    std::string facebookId;
    std::string langTag = "en";
    std::string metadata = "{}";
    int64_t createTime = 0;
    int64_t updateTime = 0;
};

struct StorageObject {
    std::string collection;
    std::string key;
    std::string userId;
    std::string value;
    std::string version;
    int permissionRead = 1;
    int permissionWrite = 1;
    int64_t createTime = 0;
    int64_t updateTime = 0;
};

struct FriendEdge {
    std::string userId;    // whose list the edge is in
    std::string friendId;  // the other player
    int state = 0;         // 0 friends, 1 invite sent, 2 invite received, 3 blocked
    int64_t updateTime = 0;
};

struct LeaderboardEntry {
    std::string leaderboardId;
    std::string ownerId;
    std::string username;
    int64_t score = 0;
    int64_t subscore = 0;
    int numScore = 0;
    std::string metadata = "{}";
    int64_t createTime = 0;
    int64_t updateTime = 0;
};

class StorageBackend {
public:
    virtual ~StorageBackend() = default;

    enum class UserField { ID, USERNAME, EMAIL, CUSTOM_ID, FACEBOOK_ID };
    virtual std::optional<UserRecord> FindUser(UserField field, const std::string& value) = 0;
    virtual bool CreateUser(const UserRecord& user) = 0;  // false when the username, e-mail or id is taken
    virtual bool UpdateUser(const UserRecord& user) = 0;  // false when the new username is taken

    virtual std::optional<StorageObject> ReadObject(const std::string& collection, const std::string& key,
                                                    const std::string& userId) = 0;
    virtual void WriteObject(const StorageObject& object) = 0;  // insert or replace
    virtual bool DeleteObject(const std::string& collection, const std::string& key, const std::string& userId) = 0;
    // Where a listing goes on: just after this object (read permission, key, owner) of the previous page.
    struct ListPosition {
        int read = 0;
        std::string key;
        std::string userId;
    };
    // Objects of a collection whose read permission is at least `minRead`, of one owner or, when `userId` is "",
    // of every owner; ordered by read permission, then key, then owner, starting after `after`.
    virtual std::vector<StorageObject> ListObjects(const std::string& collection, const std::string& userId,
                                                   int minRead, const ListPosition& after, int limit) = 0;

    virtual std::optional<FriendEdge> GetEdge(const std::string& userId, const std::string& friendId) = 0;
    virtual void PutEdge(const FriendEdge& edge) = 0;
    virtual void DeleteEdge(const std::string& userId, const std::string& friendId) = 0;
    // A user's edges sorted by state, then age; state -1 lists every state.
    virtual std::vector<FriendEdge> ListEdges(const std::string& userId, int state, int offset, int limit) = 0;

    virtual std::optional<LeaderboardEntry> GetRecord(const std::string& leaderboardId, const std::string& ownerId) = 0;
    virtual void PutRecord(const LeaderboardEntry& entry) = 0;
    // Best first: score, then subscore descending, then the older record.
    virtual std::vector<LeaderboardEntry> ListRecords(const std::string& leaderboardId, int offset, int limit) = 0;
    virtual int RankOf(const std::string& leaderboardId, const std::string& ownerId) = 0;  // 1-based, 0: none
    virtual int CountRecords(const std::string& leaderboardId) = 0;

    // Logged-out tokens by their id, kept until the token would have expired; a revocation past its expiry is
    // dropped when the next one is written.
    virtual void RevokeToken(const std::string& tokenId, int64_t expiry, int64_t now) = 0;
    virtual std::vector<std::pair<std::string, int64_t>> ListRevokedTokens(int64_t now) = 0;  // id, expiry
    virtual bool IsTokenRevoked(const std::string& tokenId, int64_t now) {
        for (const auto& [id, expiry] : ListRevokedTokens(now))
            if (id == tokenId) return true;
        return false;
    }
    // True when other servers (pods) may write the same data, so what this one keeps in memory (its revocations)
    // may be behind the database.
    virtual bool SharedWithOtherPods() const { return false; }

    // The shared pairing queue, for pods on one database (SharedWithOtherPods); where each pod pairs alone these
    // do nothing. QueueSearch replaces the user's earlier search.
    virtual void QueueSearch(const QueuedSearch& /*search*/) {}
    virtual void DropSearch(const std::string& /*ticket*/, const std::string& /*userId*/) {}
    virtual void DropSessionSearches(const std::string& /*sessionId*/) {}
    virtual size_t CountSearches(const std::string& /*podId*/) { return 0; }
    // Marks the pod alive, with the matches it runs; the searches of a pod not seen for `staleMs` are dropped at
    // the next pairing turn.
    virtual void PodAlive(const std::string& /*podId*/, int64_t /*runningMatches*/) {}
    // A pod that stops says so: it counts as dead at once, and the pairs given to it go back into the queue
    // instead of waiting out the time-out.
    virtual void PodStopped(const std::string& /*podId*/) {}
    // The pairing turn: when no other pod holds it, `pick` sees every queued search of a live pod not yet paired
    // (oldest first) and the live pods, and returns the pairs it made with the pod to host each; they stay queued,
    // given to that pod, until it takes them. A pair given to a pod that died goes back into the queue (without
    // the dead pod's player). False when another pod has the turn now.
    using PairingPick =
        std::function<std::vector<PlacedPair>(const std::vector<QueuedSearch>&, const std::vector<PodLoad>&)>;
    virtual bool PairingTurn(int64_t /*staleMs*/, const PairingPick& /*pick*/) { return false; }
    // The pairs given to this pod to host, out of the queue, the older search first; a search whose partner was
    // withdrawn meanwhile goes back into the queue instead.
    virtual std::vector<std::pair<QueuedSearch, QueuedSearch>> TakeHostedPairs(const std::string& /*podId*/) {
        return {};
    }
    // Messages for players whose socket is on another pod: posted for that pod, taken (and removed) by it.
    virtual void PostToPod(const std::string& /*podId*/, const std::string& /*userId*/,
                           const std::string& /*message*/) {}
    virtual std::vector<std::pair<std::string, std::string>> TakePodMessages(const std::string& /*podId*/) {
        return {};
    }  // user id, message

    // Failed sign-ins counted per key (an account or an address) in windows of `windowSeconds` from the first
    // failure, for pods on one database (SharedWithOtherPods), so a guesser cannot spread tries over the pods.
    // CountSignInFailure adds one and returns the count in the current window.
    virtual int CountSignInFailure(const std::string& /*key*/, int64_t /*now*/, int64_t /*windowSeconds*/) {
        return 0;
    }
    virtual int SignInFailures(const std::string& /*key*/, int64_t /*now*/, int64_t /*windowSeconds*/) { return 0; }
    virtual void ClearSignInFailures(const std::string& /*key*/) {}
    virtual void DropSignInFailuresBefore(int64_t /*windowStart*/) {}

    // Runs `work` so that all its writes land together or none does.
    virtual void RunInTransaction(const std::function<void()>& work) = 0;
};

}  // namespace arvolt
