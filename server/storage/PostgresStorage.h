#pragma once
// StorageBackend on PostgreSQL (libpq), for several pods on one database: the same tables as SQLite, migrated at
// open under an advisory lock (so pods starting together migrate once), a pool of connections, statements
// prepared once per connection. Inside RunInTransaction every object, friend pair and leaderboard record is
// locked (a transaction-scoped advisory lock on its key) before it is first read or written, so two transactions
// on one item take turns, on every pod, and a version check and its write never interleave; transactions on
// different items run side by side. Outside a transaction each call is one atomic statement.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/StorageBackend.h"

namespace arvolt {

class PostgresStorage : public StorageBackend {
public:
    static constexpr int SCHEMA_VERSION = 5;

    // `url` as libpq takes it (postgres://user@host:port/database?...); `connections` the pool's size.
    static std::unique_ptr<PostgresStorage> Open(const std::string& url, int connections, std::string& error);
    ~PostgresStorage() override;

    std::optional<UserRecord> FindUser(UserField field, const std::string& value) override;
    bool CreateUser(const UserRecord& user) override;
    bool UpdateUser(const UserRecord& user) override;

    std::optional<StorageObject> ReadObject(const std::string& collection, const std::string& key,
                                            const std::string& userId) override;
    void WriteObject(const StorageObject& object) override;
    bool DeleteObject(const std::string& collection, const std::string& key, const std::string& userId) override;
    std::vector<StorageObject> ListObjects(const std::string& collection, const std::string& userId, int minRead,
                                           const ListPosition& after, int limit) override;

    std::optional<FriendEdge> GetEdge(const std::string& userId, const std::string& friendId) override;
    void PutEdge(const FriendEdge& edge) override;
    void DeleteEdge(const std::string& userId, const std::string& friendId) override;
    std::vector<FriendEdge> ListEdges(const std::string& userId, int state, int offset, int limit) override;

    std::optional<LeaderboardEntry> GetRecord(const std::string& leaderboardId, const std::string& ownerId) override;
    void PutRecord(const LeaderboardEntry& entry) override;
    std::vector<LeaderboardEntry> ListRecords(const std::string& leaderboardId, int offset, int limit) override;
    int RankOf(const std::string& leaderboardId, const std::string& ownerId) override;
    int CountRecords(const std::string& leaderboardId) override;

    void RevokeToken(const std::string& tokenId, int64_t expiry, int64_t now) override;
    std::vector<std::pair<std::string, int64_t>> ListRevokedTokens(int64_t now) override;
    bool IsTokenRevoked(const std::string& tokenId, int64_t now) override;
    bool SharedWithOtherPods() const override { return true; }

    void QueueSearch(const QueuedSearch& search) override;
    void DropSearch(const std::string& ticket, const std::string& userId) override;
    void DropSessionSearches(const std::string& sessionId) override;
    size_t CountSearches(const std::string& podId) override;
    void PodAlive(const std::string& podId, int64_t runningMatches) override;
    void PodStopped(const std::string& podId) override;
    bool PairingTurn(int64_t staleMs, const PairingPick& pick) override;
    std::vector<std::pair<QueuedSearch, QueuedSearch>> TakeHostedPairs(const std::string& podId) override;
    void PostToPod(const std::string& podId, const std::string& userId, const std::string& message) override;
    std::vector<std::pair<std::string, std::string>> TakePodMessages(const std::string& podId) override;

    int CountSignInFailure(const std::string& key, int64_t now, int64_t windowSeconds) override;
    int SignInFailures(const std::string& key, int64_t now, int64_t windowSeconds) override;
    void ClearSignInFailures(const std::string& key) override;
    void DropSignInFailuresBefore(int64_t windowStart) override;

    void RunInTransaction(const std::function<void()>& work) override;

    class Connection;  // one libpq connection with its prepared statements

private:
    class Lease;
    class Query;

    explicit PostgresStorage(std::string url);
    bool Migrate(std::string& error);
    void LockItem(Connection& c, int64_t key);  // inside this thread's transaction only
    static int64_t ObjectKey(const std::string& collection, const std::string& key, const std::string& userId);
    static int64_t PairKey(const std::string& userId, const std::string& friendId);
    static int64_t RecordKey(const std::string& leaderboardId, const std::string& ownerId);

    std::string url;
    std::mutex poolMutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Connection>> idle;
};

}  // namespace arvolt
