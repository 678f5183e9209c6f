#pragma once
// StorageBackend on one SQLite file: schema created and migrated at open, every statement prepared and bound,
// one connection serialised by a mutex (SQLite writes are serial anyway; the server's load is small per call).
#include <memory>
#include <mutex>
#include <string>

#include "server/storage/StorageBackend.h"

struct sqlite3;

namespace arvolt {

class SqliteStorage : public StorageBackend {
public:
    static constexpr int SCHEMA_VERSION = 3;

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

    void RunInTransaction(const std::function<void()>& work) override;

private:
    explicit SqliteStorage(sqlite3* db);
    bool Migrate(std::string& error);

    class Statement;
    sqlite3* db;
    std::recursive_mutex mutex;
};

}  // namespace arvolt
