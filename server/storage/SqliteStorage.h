#pragma once
// StorageBackend on one SQLite file in WAL mode: schema created and migrated at open, every statement prepared
// once per connection and bound. All writes go through one writer thread that commits whatever has queued up in
// one transaction (each caller's work in a savepoint of its own), so many request threads share a commit instead
// of queueing for one connection; reads run on connections of their own, beside the writer.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/storage/StorageBackend.h"

namespace arvolt {

class SqliteStorage : public StorageBackend {
public:
    static constexpr int SCHEMA_VERSION = 3;
    static constexpr size_t MAX_BATCH = 256;  // callers' writes in one commit at most

    // Opens or creates the database; on failure returns none with the reason in `error`.
    static std::unique_ptr<SqliteStorage> Open(const std::string& path, std::string& error);
    ~SqliteStorage() override;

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

    // Runs on the writer thread; returns once the commit holding `work` has landed, or throws what failed.
    void RunInTransaction(const std::function<void()>& work) override;
    size_t QueuedWrites();  // callers' writes waiting for the writer thread

private:
    class Connection;
    class Statement;
    struct Job;
    class ReaderLease;

    explicit SqliteStorage(std::string path);
    bool Migrate(std::string& error);
    bool OnWriterThread() const;
    void WriterLoop();
    void RunBatch(std::vector<Job*>& batch);
    template <class Operation>
    auto Read(Operation&& operation);
    template <class Operation>
    auto Write(Operation&& operation);

    std::string path;
    std::unique_ptr<Connection> writer;  // used only by the writer thread once it runs

    std::mutex readersMutex;
    std::vector<std::unique_ptr<Connection>> idleReaders;

    std::mutex jobsMutex;
    std::condition_variable jobsQueued;
    std::deque<Job*> jobs;
    bool stopping = false;
    std::thread writerThread;
    int savepointDepth = 0;  // nested transactions on the writer thread
};

}  // namespace arvolt
