#include "server/storage/SqliteStorage.h"

#include <sqlite3.h>

#include <stdexcept>

namespace arvolt {

// One prepared statement with positional binding; finalised when it goes out of scope.
class SqliteStorage::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(const std::string& text) {
        sqlite3_bind_text(statement, ++index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int64_t value) {
        sqlite3_bind_int64(statement, ++index, value);
        return *this;
    }
    // true while a row is available
    bool Step() {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        lastError = rc;
        if (rc == SQLITE_CONSTRAINT) return false;
        throw std::runtime_error(std::string("SQL step failed: ") + sqlite3_errmsg(db));
    }
    bool Run() {
        Step();
        return lastError == 0;
    }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }

private:
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
    int index = 0;
    int lastError = 0;
};

namespace {

constexpr const char* SCHEMA[] = {
    // version 1
    "CREATE TABLE users (id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL DEFAULT '',"
    " email TEXT UNIQUE, password_hash TEXT NOT NULL DEFAULT '', custom_id TEXT UNIQUE, facebook_id TEXT UNIQUE,"
    " lang_tag TEXT NOT NULL DEFAULT 'en', metadata TEXT NOT NULL DEFAULT '{}', create_time INTEGER NOT NULL,"
    " update_time INTEGER NOT NULL);"
    "CREATE TABLE storage (collection TEXT NOT NULL, key TEXT NOT NULL, user_id TEXT NOT NULL, value TEXT NOT NULL,"
    " version TEXT NOT NULL, read INTEGER NOT NULL, write INTEGER NOT NULL, create_time INTEGER NOT NULL,"
    " update_time INTEGER NOT NULL, PRIMARY KEY (collection, user_id, key));"
    "CREATE TABLE friend_edges (user_id TEXT NOT NULL, friend_id TEXT NOT NULL, state INTEGER NOT NULL,"
    " update_time INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (user_id, friend_id));"
    "CREATE INDEX friend_edges_list ON friend_edges (user_id, state, seq);"
    "CREATE TABLE leaderboard_records (leaderboard_id TEXT NOT NULL, owner_id TEXT NOT NULL, username TEXT NOT NULL,"
    " score INTEGER NOT NULL, subscore INTEGER NOT NULL, num_score INTEGER NOT NULL, metadata TEXT NOT NULL,"
    " create_time INTEGER NOT NULL, update_time INTEGER NOT NULL, PRIMARY KEY (leaderboard_id, owner_id));"
    "CREATE INDEX leaderboard_rank ON leaderboard_records (leaderboard_id, score DESC, subscore DESC,"
    " update_time, owner_id);",
    // version 2
    "CREATE TABLE revoked_tokens (token_id TEXT PRIMARY KEY, expiry INTEGER NOT NULL);",
    // version 3: listings in the wire format's order, also across every owner of a collection
    "CREATE INDEX storage_list ON storage (collection, read, key, user_id);",
};

const char* const USER_COLUMNS =
    "id, username, display_name, COALESCE(email, ''), password_hash, COALESCE(custom_id, ''),"
    " COALESCE(facebook_id, ''), lang_tag, metadata, create_time, update_time";

template <class S>
UserRecord ReadUser(const S& s) {
    return UserRecord{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5),
                      s.Text(6), s.Text(7), s.Text(8), s.Int(9),  s.Int(10)};
}

template <class S>
StorageObject ReadStorageObject(const S& s) {
    return StorageObject{
        s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), static_cast<int>(s.Int(5)), static_cast<int>(s.Int(6)),
        s.Int(7),  s.Int(8)};
}

template <class S>
LeaderboardEntry ReadEntry(const S& s) {
    return LeaderboardEntry{s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4), static_cast<int>(s.Int(5)),
                            s.Text(6), s.Int(7),  s.Int(8)};
}

const char* const RECORD_COLUMNS =
    "leaderboard_id, owner_id, username, score, subscore, num_score, metadata, create_time, update_time";

}  // namespace

SqliteStorage::SqliteStorage(sqlite3* db) : db(db) {}

SqliteStorage::~SqliteStorage() {
    sqlite3_close(db);
}

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(db));
    if (!storage->Migrate(error)) return nullptr;
    return storage;
}

bool SqliteStorage::Migrate(std::string& error) {
    std::lock_guard lock(mutex);
    // Fixed statements without outside input; WAL keeps readers going while a match result is written.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;", nullptr, nullptr,
                 nullptr);
    int version = 0;
    {
        Statement s(db, "PRAGMA user_version");
        if (s.Step()) version = static_cast<int>(s.Int(0));
    }
    if (version > SCHEMA_VERSION) {
        error = "the database was made by a newer server (schema " + std::to_string(version) + ")";
        return false;
    }
    for (int v = version; v < SCHEMA_VERSION; ++v) {
        char* message = nullptr;
        const std::string script =
            std::string("BEGIN;") + SCHEMA[v] + "PRAGMA user_version=" + std::to_string(v + 1) + ";COMMIT;";
        if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            error = std::string("schema migration failed: ") + (message ? message : "unknown");
            sqlite3_free(message);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return true;
}

std::optional<UserRecord> SqliteStorage::FindUser(UserField field, const std::string& value) {
    static constexpr const char* COLUMN[] = {"id", "username", "email", "custom_id", "facebook_id"};
    std::lock_guard lock(mutex);
    const std::string sql =
        std::string("SELECT ") + USER_COLUMNS + " FROM users WHERE " + COLUMN[static_cast<int>(field)] + " = ?";
    Statement s(db, sql.c_str());
    s.Bind(value);
    if (!s.Step()) return std::nullopt;
    return ReadUser(s);
}

bool SqliteStorage::CreateUser(const UserRecord& user) {
    std::lock_guard lock(mutex);
    Statement s(db,
                "INSERT INTO users (id, username, display_name, email, password_hash, custom_id, facebook_id,"
                " lang_tag, metadata, create_time, update_time)"
                " VALUES (?, ?, ?, NULLIF(?, ''), ?, NULLIF(?, ''), NULLIF(?, ''), ?, ?, ?, ?)");
    s.Bind(user.id).Bind(user.username).Bind(user.displayName).Bind(user.email).Bind(user.passwordHash);
    s.Bind(user.customId).Bind(user.facebookId).Bind(user.langTag).Bind(user.metadata);
    s.Bind(user.createTime).Bind(user.updateTime);
    return s.Run();
}

bool SqliteStorage::UpdateUser(const UserRecord& user) {
    std::lock_guard lock(mutex);
    Statement s(db,
                "UPDATE users SET username = ?, display_name = ?, email = NULLIF(?, ''), password_hash = ?,"
                " custom_id = NULLIF(?, ''), facebook_id = NULLIF(?, ''), lang_tag = ?, metadata = ?,"
                " update_time = ? WHERE id = ?");
    s.Bind(user.username).Bind(user.displayName).Bind(user.email).Bind(user.passwordHash).Bind(user.customId);
    s.Bind(user.facebookId).Bind(user.langTag).Bind(user.metadata).Bind(user.updateTime).Bind(user.id);
    return s.Run();
}

std::optional<StorageObject> SqliteStorage::ReadObject(const std::string& collection, const std::string& key,
                                                       const std::string& userId) {
    std::lock_guard lock(mutex);
    Statement s(db,
                "SELECT collection, key, user_id, value, version, read, write, create_time, update_time"
                " FROM storage WHERE collection = ? AND key = ? AND user_id = ?");
    s.Bind(collection).Bind(key).Bind(userId);
    if (!s.Step()) return std::nullopt;
    return ReadStorageObject(s);
}

void SqliteStorage::WriteObject(const StorageObject& o) {
    std::lock_guard lock(mutex);
    Statement s(db,
                "INSERT INTO storage (collection, key, user_id, value, version, read, write, create_time,"
                " update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (collection, user_id, key) DO UPDATE"
                " SET value = excluded.value, version = excluded.version, read = excluded.read,"
                " write = excluded.write, update_time = excluded.update_time");
    s.Bind(o.collection).Bind(o.key).Bind(o.userId).Bind(o.value).Bind(o.version);
    s.Bind(int64_t{o.permissionRead}).Bind(int64_t{o.permissionWrite}).Bind(o.createTime).Bind(o.updateTime);
    s.Run();
}

bool SqliteStorage::DeleteObject(const std::string& collection, const std::string& key, const std::string& userId) {
    std::lock_guard lock(mutex);
    Statement s(db, "DELETE FROM storage WHERE collection = ? AND key = ? AND user_id = ?");
    s.Bind(collection).Bind(key).Bind(userId);
    s.Run();
    return sqlite3_changes(db) > 0;
}

std::vector<StorageObject> SqliteStorage::ListObjects(const std::string& collection, const std::string& userId,
                                                      int minRead, const ListPosition& after, int limit) {
    std::lock_guard lock(mutex);
    Statement s(db,
                "SELECT collection, key, user_id, value, version, read, write, create_time, update_time"
                " FROM storage WHERE collection = ?1 AND (?2 = '' OR user_id = ?2) AND read >= ?3"
                " AND (read, key, user_id) > (?4, ?5, ?6) ORDER BY read, key, user_id LIMIT ?7");
    s.Bind(collection).Bind(userId).Bind(int64_t{minRead}).Bind(int64_t{after.read}).Bind(after.key);
    s.Bind(after.userId).Bind(int64_t{limit});
    std::vector<StorageObject> objects;
    while (s.Step()) objects.push_back(ReadStorageObject(s));
    return objects;
}

std::optional<FriendEdge> SqliteStorage::GetEdge(const std::string& userId, const std::string& friendId) {
    std::lock_guard lock(mutex);
    Statement s(db,
                "SELECT user_id, friend_id, state, update_time FROM friend_edges WHERE user_id = ? AND friend_id = ?");
    s.Bind(userId).Bind(friendId);
    if (!s.Step()) return std::nullopt;
    return FriendEdge{s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), s.Int(3)};
}

void SqliteStorage::PutEdge(const FriendEdge& edge) {
    std::lock_guard lock(mutex);
    // seq orders a list by the age of each edge's last change, also within one second.
    Statement s(db,
                "INSERT INTO friend_edges (user_id, friend_id, state, update_time, seq) VALUES (?, ?, ?, ?,"
                " (SELECT COALESCE(MAX(seq), 0) + 1 FROM friend_edges)) ON CONFLICT (user_id, friend_id) DO UPDATE"
                " SET state = excluded.state, update_time = excluded.update_time, seq = excluded.seq");
    s.Bind(edge.userId).Bind(edge.friendId).Bind(int64_t{edge.state}).Bind(edge.updateTime);
    s.Run();
}

void SqliteStorage::DeleteEdge(const std::string& userId, const std::string& friendId) {
    std::lock_guard lock(mutex);
    Statement s(db, "DELETE FROM friend_edges WHERE user_id = ? AND friend_id = ?");
    s.Bind(userId).Bind(friendId);
    s.Run();
}

std::vector<FriendEdge> SqliteStorage::ListEdges(const std::string& userId, int state, int offset, int limit) {
    std::lock_guard lock(mutex);
    Statement s(db,
                "SELECT user_id, friend_id, state, update_time FROM friend_edges WHERE user_id = ?"
                " AND (? < 0 OR state = ?) ORDER BY state, seq LIMIT ? OFFSET ?");
    s.Bind(userId).Bind(int64_t{state}).Bind(int64_t{state}).Bind(int64_t{limit}).Bind(int64_t{offset});
    std::vector<FriendEdge> edges;
    while (s.Step()) edges.push_back(FriendEdge{s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), s.Int(3)});
    return edges;
}

std::optional<LeaderboardEntry> SqliteStorage::GetRecord(const std::string& leaderboardId, const std::string& ownerId) {
    std::lock_guard lock(mutex);
    const std::string sql =
        std::string("SELECT ") + RECORD_COLUMNS + " FROM leaderboard_records WHERE leaderboard_id = ? AND owner_id = ?";
    Statement s(db, sql.c_str());
    s.Bind(leaderboardId).Bind(ownerId);
    if (!s.Step()) return std::nullopt;
    return ReadEntry(s);
}

void SqliteStorage::PutRecord(const LeaderboardEntry& e) {
    std::lock_guard lock(mutex);
    Statement s(db,
                "INSERT INTO leaderboard_records (leaderboard_id, owner_id, username, score, subscore, num_score,"
                " metadata, create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
                " ON CONFLICT (leaderboard_id, owner_id) DO UPDATE SET username = excluded.username,"
                " score = excluded.score, subscore = excluded.subscore, num_score = excluded.num_score,"
                " metadata = excluded.metadata, update_time = excluded.update_time");
    s.Bind(e.leaderboardId).Bind(e.ownerId).Bind(e.username).Bind(e.score).Bind(e.subscore);
    s.Bind(int64_t{e.numScore}).Bind(e.metadata).Bind(e.createTime).Bind(e.updateTime);
    s.Run();
}

std::vector<LeaderboardEntry> SqliteStorage::ListRecords(const std::string& leaderboardId, int offset, int limit) {
    std::lock_guard lock(mutex);
    const std::string sql = std::string("SELECT ") + RECORD_COLUMNS +
                            " FROM leaderboard_records WHERE leaderboard_id = ?"
                            " ORDER BY score DESC, subscore DESC, update_time, owner_id LIMIT ? OFFSET ?";
    Statement s(db, sql.c_str());
    s.Bind(leaderboardId).Bind(int64_t{limit}).Bind(int64_t{offset});
    std::vector<LeaderboardEntry> entries;
    while (s.Step()) entries.push_back(ReadEntry(s));
    return entries;
}

int SqliteStorage::RankOf(const std::string& leaderboardId, const std::string& ownerId) {
    const auto own = GetRecord(leaderboardId, ownerId);
    if (!own) return 0;
    std::lock_guard lock(mutex);
    Statement s(db,
                "SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = ? AND (score > ? OR"
                " (score = ? AND subscore > ?) OR (score = ? AND subscore = ? AND (update_time < ? OR"
                " (update_time = ? AND owner_id < ?))))");
    s.Bind(leaderboardId).Bind(own->score).Bind(own->score).Bind(own->subscore).Bind(own->score);
    s.Bind(own->subscore).Bind(own->updateTime).Bind(own->updateTime).Bind(ownerId);
    s.Step();
    return static_cast<int>(s.Int(0)) + 1;
}

int SqliteStorage::CountRecords(const std::string& leaderboardId) {
    std::lock_guard lock(mutex);
    Statement s(db, "SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = ?");
    s.Bind(leaderboardId);
    s.Step();
    return static_cast<int>(s.Int(0));
}

void SqliteStorage::RevokeToken(const std::string& tokenId, int64_t expiry, int64_t now) {
    std::lock_guard lock(mutex);
    Statement(db, "DELETE FROM revoked_tokens WHERE expiry <= ?").Bind(now).Run();
    Statement(db, "INSERT OR REPLACE INTO revoked_tokens (token_id, expiry) VALUES (?, ?)")
        .Bind(tokenId)
        .Bind(expiry)
        .Run();
}

std::vector<std::pair<std::string, int64_t>> SqliteStorage::ListRevokedTokens(int64_t now) {
    std::lock_guard lock(mutex);
    Statement s(db, "SELECT token_id, expiry FROM revoked_tokens WHERE expiry > ?");
    s.Bind(now);
    std::vector<std::pair<std::string, int64_t>> revoked;
    while (s.Step()) revoked.emplace_back(s.Text(0), s.Int(1));
    return revoked;
}

void SqliteStorage::RunInTransaction(const std::function<void()>& work) {
    std::lock_guard lock(mutex);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot begin a transaction: ") + sqlite3_errmsg(db));
    // SQLite ends the transaction by itself on some failures (a full disk among them); rolling back only what is
    // still open keeps the real cause as the database's last word.
    const auto rollBack = [this] {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    try {
        work();
    } catch (...) {
        rollBack();
        throw;
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string cause = sqlite3_errmsg(db);
        rollBack();
        throw std::runtime_error("commit failed: " + cause);
    }
}

}  // namespace arvolt
