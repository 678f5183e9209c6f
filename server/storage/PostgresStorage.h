#pragma once
// StorageBackend on PostgreSQL (libpq), for several pods on one database: the same tables as SQLite, migrated at
// open under an advisory lock (so pods starting together migrate once), a pool of connections, statements
// prepared once per connection. Inside RunInTransaction every object, friend pair and leaderboard record is
// locked (a transaction-scoped advisory lock on its key) before it is first read or written, so two transactions
// on one item take turns, on every pod, and a version check and its write never interleave; transactions on
// different items run side by side. Outside a transaction each call is one atomic statement.
// Transactions go to a few writer threads, each on a connection of its own, that run whatever has queued up in
// one transaction (each caller's work in a savepoint), with the statements whose answer the work does not wait
// for (savepoints, item locks, upserts) sent ahead in one round trip with the next one it waits for, so many
// callers share one commit and its flush to disk; a caller is answered once its commit has landed. A batch never
// waits for an item lock another transaction holds while it holds earlier callers' locks: it commits those
// first, so two batches cannot deadlock on single-item work.
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/storage/StorageBackend.h"

namespace arvolt {

class PostgresStorage : public StorageBackend {
public:
    static constexpr int SCHEMA_VERSION = 6;
    static constexpr size_t MAX_BATCH = 64;  // callers' transactions in one commit at most

    // `url` as libpq takes it (postgres://user@host:port/database?...); `connections` the connections held: a
    // quarter of them (at least one) carry the writer threads' batches, the rest serve single calls.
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

    // Runs on a writer thread; returns once the commit holding `work` has landed, or throws what failed.
    void RunInTransaction(const std::function<void()>& work) override;
    size_t QueuedWrites();  // callers' transactions waiting for a writer thread

    class Connection;  // one libpq connection with its prepared statements

private:
    class Lease;
    class Query;
    struct Job;

    explicit PostgresStorage(std::string url);
    bool Migrate(std::string& error);
    void WriterLoop(Connection& connection);
    void RunBatch(Connection& connection, std::vector<Job*>& batch);
    void Answer(std::vector<Job*>& jobs, std::exception_ptr failure);
    void RunAlone(const std::function<void()>& work);  // a transaction of its own, on the caller's thread
    void LockItem(Connection& c, int64_t key);         // inside this thread's transaction only
    static int64_t ObjectKey(const std::string& collection, const std::string& key, const std::string& userId);
    static int64_t PairKey(const std::string& userId, const std::string& friendId);
    static int64_t RecordKey(const std::string& leaderboardId, const std::string& ownerId);

    std::string url;
    std::mutex poolMutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Connection>> idle;

    std::mutex jobsMutex;
    std::condition_variable jobsQueued;
    std::deque<Job*> jobs;
    bool stopping = false;
    std::vector<std::unique_ptr<Connection>> writerConnections;
    std::vector<std::thread> writers;
};

}  // namespace arvolt
