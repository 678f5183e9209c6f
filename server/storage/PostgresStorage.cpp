#include "server/storage/PostgresStorage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <tuple>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace arvolt {
namespace {

constexpr int64_t MIGRATION_LOCK = 0x61727600;  // "arv\0": one pod migrates at a time
constexpr int64_t PAIRING_LOCK = 0x61727601;    // one pod pairs at a time
// The database's clock in milliseconds: every pod measures waits and heartbeats by it, so their clocks need not agree.
#define DATABASE_NOW_MS "(EXTRACT(EPOCH FROM clock_timestamp()) * 1000)::BIGINT"

// Byte order (COLLATE "C") where a listing walks keys with a cursor, so pages come as SQLite gives them.
constexpr const char* SCHEMA[] = {
    // version 1
    "CREATE TABLE users (id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL DEFAULT '',"
    " email TEXT UNIQUE, password_hash TEXT NOT NULL DEFAULT '', custom_id TEXT UNIQUE, facebook_id TEXT UNIQUE,"
    " lang_tag TEXT NOT NULL DEFAULT 'en', metadata TEXT NOT NULL DEFAULT '{}', create_time BIGINT NOT NULL,"
    " update_time BIGINT NOT NULL);"
    "CREATE TABLE storage (collection TEXT NOT NULL, key TEXT COLLATE \"C\" NOT NULL, user_id TEXT NOT NULL,"
    " value TEXT NOT NULL, version TEXT NOT NULL, read INTEGER NOT NULL, write INTEGER NOT NULL,"
    " create_time BIGINT NOT NULL, update_time BIGINT NOT NULL, PRIMARY KEY (collection, user_id, key));"
    "CREATE SEQUENCE friend_edges_seq;"
    "CREATE TABLE friend_edges (user_id TEXT NOT NULL, friend_id TEXT NOT NULL, state INTEGER NOT NULL,"
    " update_time BIGINT NOT NULL, seq BIGINT NOT NULL, PRIMARY KEY (user_id, friend_id));"
    "CREATE INDEX friend_edges_list ON friend_edges (user_id, state, seq);"
    "CREATE TABLE leaderboard_records (leaderboard_id TEXT NOT NULL, owner_id TEXT COLLATE \"C\" NOT NULL,"
    " username TEXT NOT NULL, score BIGINT NOT NULL, subscore BIGINT NOT NULL, num_score INTEGER NOT NULL,"
    " metadata TEXT NOT NULL, create_time BIGINT NOT NULL, update_time BIGINT NOT NULL,"
    " PRIMARY KEY (leaderboard_id, owner_id));"
    "CREATE INDEX leaderboard_rank ON leaderboard_records (leaderboard_id, score DESC, subscore DESC,"
    " update_time, owner_id);",
    // version 2
    "CREATE TABLE revoked_tokens (token_id TEXT PRIMARY KEY, expiry BIGINT NOT NULL);",
    // version 3: listings across owners walk read permission, key and owner
    "CREATE INDEX storage_list ON storage (collection, read, key, (user_id COLLATE \"C\"));",
    // version 4: the pairing queue every pod shares, the pods' heartbeats, messages from pod to pod
    "CREATE TABLE pairing_queue (ticket TEXT PRIMARY KEY, user_id TEXT NOT NULL UNIQUE, session_id TEXT NOT NULL,"
    " pod_id TEXT NOT NULL, game_type TEXT NOT NULL, custom_id TEXT NOT NULL, deck_rarity INTEGER NOT NULL,"
    " mmr DOUBLE PRECISION NOT NULL, score BIGINT NOT NULL, since BIGINT NOT NULL, seq BIGSERIAL);"
    "CREATE INDEX pairing_queue_session ON pairing_queue (session_id);"
    "CREATE TABLE pods (pod_id TEXT PRIMARY KEY, seen BIGINT NOT NULL);"
    "CREATE TABLE pod_messages (seq BIGSERIAL PRIMARY KEY, pod_id TEXT NOT NULL, user_id TEXT NOT NULL,"
    " message TEXT NOT NULL);"
    "CREATE INDEX pod_messages_pod ON pod_messages (pod_id, seq);",
    // version 5: a pair waits in the queue for the pod chosen to host it; pods say how many matches they run;
    // failed sign-ins counted for every pod
    "ALTER TABLE pairing_queue ADD COLUMN host_pod TEXT NOT NULL DEFAULT '',"
    " ADD COLUMN partner TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX pairing_queue_host ON pairing_queue (host_pod);"
    "ALTER TABLE pods ADD COLUMN matches BIGINT NOT NULL DEFAULT 0;"
    "CREATE TABLE sign_in_failures (key TEXT PRIMARY KEY, window_start BIGINT NOT NULL, failures INTEGER NOT NULL);"
    "CREATE INDEX sign_in_failures_start ON sign_in_failures (window_start);",
};
static_assert(std::size(SCHEMA) == PostgresStorage::SCHEMA_VERSION);

const char* const USER_COLUMNS =
    "id, username, display_name, COALESCE(email, ''), password_hash, COALESCE(custom_id, ''),"
    " COALESCE(facebook_id, ''), lang_tag, metadata, create_time, update_time";
const char* const OBJECT_COLUMNS = "collection, key, user_id, value, version, read, write, create_time, update_time";
const char* const RECORD_COLUMNS =
    "leaderboard_id, owner_id, username, score, subscore, num_score, metadata, create_time, update_time";
const char* const UNIQUE_VIOLATION = "23505";

// This thread's open transaction, so every call its work makes runs on the transaction's connection.
struct OpenTransaction {
    const void* storage = nullptr;
    PostgresStorage::Connection* connection = nullptr;
    int depth = 0;
    std::unordered_set<int64_t> locked;  // the item locks it holds
};
thread_local OpenTransaction openTransaction;

// The same 64-bit number for an item on every pod (FNV-1a), as the advisory lock's key.
int64_t LockKey(std::initializer_list<std::string_view> parts) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const auto part : parts) {
        for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        hash = (hash ^ 0xFF) * 0x100000001b3ULL;  // a separator no text holds
    }
    return static_cast<int64_t>(hash);
}

// A double as text that reads back to the same number.
std::string ExactText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

class PostgresStorage::Connection {
public:
    static std::unique_ptr<Connection> Open(const std::string& url, std::string& error) {
        PGconn* pg = PQconnectdb(url.c_str());
        if (!pg || PQstatus(pg) != CONNECTION_OK) {
            error = std::string("cannot connect to the database: ") + (pg ? PQerrorMessage(pg) : "out of memory");
            while (!error.empty() && error.back() == '\n') error.pop_back();
            PQfinish(pg);
            return nullptr;
        }
        return std::unique_ptr<Connection>(new Connection(pg));
    }
    ~Connection() { PQfinish(pg); }

    // A lost connection is opened again before its next use; its prepared statements went with it.
    void Revive() {
        if (PQstatus(pg) == CONNECTION_OK) return;
        PQreset(pg);
        prepared.clear();
    }
    // Runs a fixed statement without parameters; throws what the database says.
    void Exec(const std::string& sql) {
        PGresult* result = PQexec(pg, sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        const std::string message = ok ? "" : ErrorOf(result);
        PQclear(result);
        if (!ok) throw std::runtime_error("SQL failed: " + message);
    }
    // The name of `sql` prepared on this connection, preparing it on first use.
    const std::string& Prepared(const std::string& sql, int parameters) {
        auto found = prepared.find(sql);
        if (found != prepared.end()) return found->second;
        const std::string name = "s" + std::to_string(prepared.size());
        PGresult* result = PQprepare(pg, name.c_str(), sql.c_str(), parameters, nullptr);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        const std::string message = ok ? "" : ErrorOf(result);
        PQclear(result);
        if (!ok) throw std::runtime_error("SQL prepare failed: " + message);
        return prepared.emplace(sql, name).first->second;
    }
    std::string ErrorOf(PGresult* result) const {
        std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(pg);
        if (message.empty()) message = PQerrorMessage(pg);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        return message;
    }

    PGconn* const pg;

private:
    explicit Connection(PGconn* pg) : pg(pg) {}
    std::unordered_map<std::string, std::string> prepared;
};

// The connection a call runs on: the open transaction's on this thread, else one from the pool for the call.
class PostgresStorage::Lease {
public:
    explicit Lease(PostgresStorage& storage) : storage(storage) {
        if (openTransaction.storage == &storage) {
            connection = openTransaction.connection;
            return;
        }
        std::unique_lock lock(storage.poolMutex);
        storage.returned.wait(lock, [&] { return !storage.idle.empty(); });
        owned = std::move(storage.idle.back());
        storage.idle.pop_back();
        lock.unlock();
        owned->Revive();
        connection = owned.get();
    }
    ~Lease() {
        if (!owned) return;
        std::lock_guard lock(storage.poolMutex);
        storage.idle.push_back(std::move(owned));
        storage.returned.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& Get() { return *connection; }

private:
    PostgresStorage& storage;
    std::unique_ptr<Connection> owned;
    Connection* connection = nullptr;
};

// One run of a prepared statement with text parameters ($1, $2, ... in the order bound).
class PostgresStorage::Query {
public:
    Query(Connection& connection, std::string sql) : connection(connection), sql(std::move(sql)) {}
    ~Query() { PQclear(result); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(const std::string& text) {
        values.push_back(text);
        return *this;
    }
    Query& Bind(int64_t value) { return Bind(std::to_string(value)); }
    // false when the statement broke a unique constraint; throws on any other failure.
    bool Run() {
        const std::string& name = connection.Prepared(sql, static_cast<int>(values.size()));
        std::vector<const char*> pointers;
        std::vector<int> lengths;
        for (const auto& value : values) {
            pointers.push_back(value.data());
            lengths.push_back(static_cast<int>(value.size()));
        }
        result = PQexecPrepared(connection.pg, name.c_str(), static_cast<int>(values.size()), pointers.data(),
                                lengths.data(), nullptr, 0);
        const auto status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return true;
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        if (state && std::string(state) == UNIQUE_VIOLATION) return false;
        throw std::runtime_error("SQL step failed: " + connection.ErrorOf(result));
    }
    int Rows() const { return PQntuples(result); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result, row, column), static_cast<size_t>(PQgetlength(result, row, column)));
    }
    int64_t Int(int row, int column) const { return std::stoll(Text(row, column)); }
    int Affected() const { return std::atoi(PQcmdTuples(result)); }

private:
    Connection& connection;
    std::string sql;
    std::vector<std::string> values;
    PGresult* result = nullptr;
};

namespace {

UserRecord ReadUser(const auto& q, int r) {
    return UserRecord{q.Text(r, 0), q.Text(r, 1), q.Text(r, 2), q.Text(r, 3), q.Text(r, 4), q.Text(r, 5),
                      q.Text(r, 6), q.Text(r, 7), q.Text(r, 8), q.Int(r, 9),  q.Int(r, 10)};
}

StorageObject ReadObjectRow(const auto& q, int r) {
    return StorageObject{q.Text(r, 0),
                         q.Text(r, 1),
                         q.Text(r, 2),
                         q.Text(r, 3),
                         q.Text(r, 4),
                         static_cast<int>(q.Int(r, 5)),
                         static_cast<int>(q.Int(r, 6)),
                         q.Int(r, 7),
                         q.Int(r, 8)};
}

LeaderboardEntry ReadEntry(const auto& q, int r) {
    return LeaderboardEntry{q.Text(r, 0), q.Text(r, 1), q.Text(r, 2),
                            q.Int(r, 3),  q.Int(r, 4),  static_cast<int>(q.Int(r, 5)),
                            q.Text(r, 6), q.Int(r, 7),  q.Int(r, 8)};
}

FriendEdge ReadEdge(const auto& q, int r) {
    return FriendEdge{q.Text(r, 0), q.Text(r, 1), static_cast<int>(q.Int(r, 2)), q.Int(r, 3)};
}

}  // namespace

void PostgresStorage::LockItem(Connection& c, int64_t key) {
    if (openTransaction.storage != this || !openTransaction.locked.insert(key).second) return;
    Query(c, "SELECT pg_advisory_xact_lock($1::bigint)").Bind(key).Run();
}

int64_t PostgresStorage::ObjectKey(const std::string& collection, const std::string& key, const std::string& userId) {
    return LockKey({"object", collection, userId, key});
}
int64_t PostgresStorage::PairKey(const std::string& userId, const std::string& friendId) {
    // Both edges of a pair under one lock, so two players adding each other at once cannot deadlock.
    return LockKey({"pair", std::min(userId, friendId), std::max(userId, friendId)});
}
int64_t PostgresStorage::RecordKey(const std::string& leaderboardId, const std::string& ownerId) {
    return LockKey({"record", leaderboardId, ownerId});
}

PostgresStorage::PostgresStorage(std::string url) : url(std::move(url)) {}

PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& url, int connections, std::string& error) {
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(url));
    for (int i = 0; i < std::max(1, connections); ++i) {
        auto connection = Connection::Open(url, error);
        if (!connection) return nullptr;
        storage->idle.push_back(std::move(connection));
    }
    if (!storage->Migrate(error)) return nullptr;
    return storage;
}

bool PostgresStorage::Migrate(std::string& error) {
    Lease lease(*this);
    Connection& c = lease.Get();
    try {
        c.Exec("SET client_min_messages = warning");
        c.Exec("SELECT pg_advisory_lock(" + std::to_string(MIGRATION_LOCK) + ")");
        struct Unlock {
            Connection& c;
            ~Unlock() {
                PQclear(PQexec(c.pg, ("SELECT pg_advisory_unlock(" + std::to_string(MIGRATION_LOCK) + ")").c_str()));
            }
        } unlock{c};
        c.Exec("CREATE TABLE IF NOT EXISTS arvolt_schema (version INTEGER NOT NULL)");
        Query current(c, "SELECT version FROM arvolt_schema");
        current.Run();
        int version = current.Rows() > 0 ? static_cast<int>(current.Int(0, 0)) : 0;
        if (current.Rows() == 0) c.Exec("INSERT INTO arvolt_schema (version) VALUES (0)");
        if (version > SCHEMA_VERSION) {
            error = "the database was made by a newer server (schema " + std::to_string(version) + ")";
            return false;
        }
        for (; version < SCHEMA_VERSION; ++version) {
            c.Exec("BEGIN");
            try {
                c.Exec(SCHEMA[version]);
                c.Exec("UPDATE arvolt_schema SET version = " + std::to_string(version + 1));
                c.Exec("COMMIT");
            } catch (...) {
                PQclear(PQexec(c.pg, "ROLLBACK"));
                throw;
            }
        }
    } catch (const std::exception& failure) {
        error = std::string("schema migration failed: ") + failure.what();
        return false;
    }
    return true;
}

std::optional<UserRecord> PostgresStorage::FindUser(UserField field, const std::string& value) {
    static constexpr const char* COLUMN[] = {"id", "username", "email", "custom_id", "facebook_id"};
    Lease lease(*this);
    Query q(lease.Get(),
            std::string("SELECT ") + USER_COLUMNS + " FROM users WHERE " + COLUMN[static_cast<int>(field)] + " = $1");
    q.Bind(value).Run();
    if (q.Rows() == 0) return std::nullopt;
    return ReadUser(q, 0);
}

bool PostgresStorage::CreateUser(const UserRecord& user) {
    Lease lease(*this);
    // DO NOTHING on any taken unique column, so a taken name never aborts an open transaction.
    Query q(lease.Get(),
            "INSERT INTO users (id, username, display_name, email, password_hash, custom_id, facebook_id,"
            " lang_tag, metadata, create_time, update_time) VALUES ($1, $2, $3, NULLIF($4::text, ''), $5,"
            " NULLIF($6::text, ''), NULLIF($7::text, ''), $8, $9, $10, $11) ON CONFLICT DO NOTHING");
    q.Bind(user.id).Bind(user.username).Bind(user.displayName).Bind(user.email).Bind(user.passwordHash);
    q.Bind(user.customId).Bind(user.facebookId).Bind(user.langTag).Bind(user.metadata);
    q.Bind(user.createTime).Bind(user.updateTime);
    return q.Run() && q.Affected() == 1;
}

bool PostgresStorage::UpdateUser(const UserRecord& user) {
    Lease lease(*this);
    Connection& c = lease.Get();
    // Inside a transaction a broken constraint would abort all of it; a savepoint keeps it to this update.
    const bool inTransaction = openTransaction.storage == this;
    if (inTransaction) c.Exec("SAVEPOINT update_user");
    Query q(c,
            "UPDATE users SET username = $1, display_name = $2, email = NULLIF($3::text, ''), password_hash = $4,"
            " custom_id = NULLIF($5::text, ''), facebook_id = NULLIF($6::text, ''), lang_tag = $7, metadata = $8,"
            " update_time = $9 WHERE id = $10");
    q.Bind(user.username).Bind(user.displayName).Bind(user.email).Bind(user.passwordHash).Bind(user.customId);
    q.Bind(user.facebookId).Bind(user.langTag).Bind(user.metadata).Bind(user.updateTime).Bind(user.id);
    const bool updated = q.Run();
    if (inTransaction) c.Exec(updated ? "RELEASE update_user" : "ROLLBACK TO update_user");
    return updated;
}

std::optional<StorageObject> PostgresStorage::ReadObject(const std::string& collection, const std::string& key,
                                                         const std::string& userId) {
    Lease lease(*this);
    LockItem(lease.Get(), ObjectKey(collection, key, userId));
    Query q(lease.Get(), std::string("SELECT ") + OBJECT_COLUMNS +
                             " FROM storage WHERE collection = $1 AND key = $2 AND user_id = $3");
    q.Bind(collection).Bind(key).Bind(userId).Run();
    if (q.Rows() == 0) return std::nullopt;
    return ReadObjectRow(q, 0);
}

void PostgresStorage::WriteObject(const StorageObject& o) {
    Lease lease(*this);
    LockItem(lease.Get(), ObjectKey(o.collection, o.key, o.userId));
    Query q(lease.Get(),
            "INSERT INTO storage (collection, key, user_id, value, version, read, write, create_time, update_time)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (collection, user_id, key) DO UPDATE"
            " SET value = excluded.value, version = excluded.version, read = excluded.read,"
            " write = excluded.write, update_time = excluded.update_time");
    q.Bind(o.collection).Bind(o.key).Bind(o.userId).Bind(o.value).Bind(o.version);
    q.Bind(int64_t{o.permissionRead}).Bind(int64_t{o.permissionWrite}).Bind(o.createTime).Bind(o.updateTime);
    q.Run();
}

bool PostgresStorage::DeleteObject(const std::string& collection, const std::string& key, const std::string& userId) {
    Lease lease(*this);
    LockItem(lease.Get(), ObjectKey(collection, key, userId));
    Query q(lease.Get(), "DELETE FROM storage WHERE collection = $1 AND key = $2 AND user_id = $3");
    q.Bind(collection).Bind(key).Bind(userId).Run();
    return q.Affected() > 0;
}

std::vector<StorageObject> PostgresStorage::ListObjects(const std::string& collection, const std::string& userId,
                                                        int minRead, const ListPosition& after, int limit) {
    Lease lease(*this);
    Query q(lease.Get(), std::string("SELECT ") + OBJECT_COLUMNS +
                             " FROM storage WHERE collection = $1 AND ($2 = '' OR user_id = $2) AND read >= $3"
                             " AND (read, key, user_id COLLATE \"C\") > ($4, $5, $6)"
                             " ORDER BY read, key, user_id COLLATE \"C\" LIMIT $7");
    q.Bind(collection).Bind(userId).Bind(int64_t{minRead}).Bind(int64_t{after.read}).Bind(after.key);
    q.Bind(after.userId).Bind(int64_t{limit}).Run();
    std::vector<StorageObject> objects;
    for (int r = 0; r < q.Rows(); ++r) objects.push_back(ReadObjectRow(q, r));
    return objects;
}

std::optional<FriendEdge> PostgresStorage::GetEdge(const std::string& userId, const std::string& friendId) {
    Lease lease(*this);
    LockItem(lease.Get(), PairKey(userId, friendId));
    Query q(lease.Get(),
            "SELECT user_id, friend_id, state, update_time FROM friend_edges WHERE user_id = $1 AND friend_id = $2");
    q.Bind(userId).Bind(friendId).Run();
    if (q.Rows() == 0) return std::nullopt;
    return ReadEdge(q, 0);
}

void PostgresStorage::PutEdge(const FriendEdge& edge) {
    Lease lease(*this);
    LockItem(lease.Get(), PairKey(edge.userId, edge.friendId));
    // seq orders a list by the age of each edge's last change, also within one second.
    Query q(lease.Get(),
            "INSERT INTO friend_edges (user_id, friend_id, state, update_time, seq) VALUES ($1, $2, $3, $4,"
            " nextval('friend_edges_seq')) ON CONFLICT (user_id, friend_id) DO UPDATE SET state = excluded.state,"
            " update_time = excluded.update_time, seq = excluded.seq");
    q.Bind(edge.userId).Bind(edge.friendId).Bind(int64_t{edge.state}).Bind(edge.updateTime).Run();
}

void PostgresStorage::DeleteEdge(const std::string& userId, const std::string& friendId) {
    Lease lease(*this);
    LockItem(lease.Get(), PairKey(userId, friendId));
    Query q(lease.Get(), "DELETE FROM friend_edges WHERE user_id = $1 AND friend_id = $2");
    q.Bind(userId).Bind(friendId).Run();
}

std::vector<FriendEdge> PostgresStorage::ListEdges(const std::string& userId, int state, int offset, int limit) {
    Lease lease(*this);
    Query q(lease.Get(),
            "SELECT user_id, friend_id, state, update_time FROM friend_edges WHERE user_id = $1"
            " AND ($2::integer < 0 OR state = $2::integer) ORDER BY state, seq LIMIT $3 OFFSET $4");
    q.Bind(userId).Bind(int64_t{state}).Bind(int64_t{limit}).Bind(int64_t{offset}).Run();
    std::vector<FriendEdge> edges;
    for (int r = 0; r < q.Rows(); ++r) edges.push_back(ReadEdge(q, r));
    return edges;
}

std::optional<LeaderboardEntry> PostgresStorage::GetRecord(const std::string& leaderboardId,
                                                           const std::string& ownerId) {
    Lease lease(*this);
    LockItem(lease.Get(), RecordKey(leaderboardId, ownerId));
    Query q(lease.Get(), std::string("SELECT ") + RECORD_COLUMNS +
                             " FROM leaderboard_records WHERE leaderboard_id = $1 AND owner_id = $2");
    q.Bind(leaderboardId).Bind(ownerId).Run();
    if (q.Rows() == 0) return std::nullopt;
    return ReadEntry(q, 0);
}

void PostgresStorage::PutRecord(const LeaderboardEntry& e) {
    Lease lease(*this);
    LockItem(lease.Get(), RecordKey(e.leaderboardId, e.ownerId));
    Query q(lease.Get(),
            "INSERT INTO leaderboard_records (leaderboard_id, owner_id, username, score, subscore, num_score,"
            " metadata, create_time, update_time) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"
            " ON CONFLICT (leaderboard_id, owner_id) DO UPDATE SET username = excluded.username,"
            " score = excluded.score, subscore = excluded.subscore, num_score = excluded.num_score,"
            " metadata = excluded.metadata, update_time = excluded.update_time");
    q.Bind(e.leaderboardId).Bind(e.ownerId).Bind(e.username).Bind(e.score).Bind(e.subscore);
    q.Bind(int64_t{e.numScore}).Bind(e.metadata).Bind(e.createTime).Bind(e.updateTime).Run();
}

std::vector<LeaderboardEntry> PostgresStorage::ListRecords(const std::string& leaderboardId, int offset, int limit) {
    Lease lease(*this);
    Query q(lease.Get(), std::string("SELECT ") + RECORD_COLUMNS +
                             " FROM leaderboard_records WHERE leaderboard_id = $1"
                             " ORDER BY score DESC, subscore DESC, update_time, owner_id LIMIT $2 OFFSET $3");
    q.Bind(leaderboardId).Bind(int64_t{limit}).Bind(int64_t{offset}).Run();
    std::vector<LeaderboardEntry> entries;
    for (int r = 0; r < q.Rows(); ++r) entries.push_back(ReadEntry(q, r));
    return entries;
}

int PostgresStorage::RankOf(const std::string& leaderboardId, const std::string& ownerId) {
    const auto own = GetRecord(leaderboardId, ownerId);
    if (!own) return 0;
    Lease lease(*this);
    Query q(lease.Get(),
            "SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = $1 AND (score > $2 OR"
            " (score = $2 AND subscore > $3) OR (score = $2 AND subscore = $3 AND (update_time < $4 OR"
            " (update_time = $4 AND owner_id < $5))))");
    q.Bind(leaderboardId).Bind(own->score).Bind(own->subscore).Bind(own->updateTime).Bind(ownerId).Run();
    return static_cast<int>(q.Int(0, 0)) + 1;
}

int PostgresStorage::CountRecords(const std::string& leaderboardId) {
    Lease lease(*this);
    Query q(lease.Get(), "SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = $1");
    q.Bind(leaderboardId).Run();
    return static_cast<int>(q.Int(0, 0));
}

void PostgresStorage::RevokeToken(const std::string& tokenId, int64_t expiry, int64_t now) {
    Lease lease(*this);
    Query(lease.Get(), "DELETE FROM revoked_tokens WHERE expiry <= $1").Bind(now).Run();
    Query(lease.Get(),
          "INSERT INTO revoked_tokens (token_id, expiry) VALUES ($1, $2) ON CONFLICT (token_id) DO UPDATE"
          " SET expiry = excluded.expiry")
        .Bind(tokenId)
        .Bind(expiry)
        .Run();
}

std::vector<std::pair<std::string, int64_t>> PostgresStorage::ListRevokedTokens(int64_t now) {
    Lease lease(*this);
    Query q(lease.Get(), "SELECT token_id, expiry FROM revoked_tokens WHERE expiry > $1");
    q.Bind(now).Run();
    std::vector<std::pair<std::string, int64_t>> revoked;
    for (int r = 0; r < q.Rows(); ++r) revoked.emplace_back(q.Text(r, 0), q.Int(r, 1));
    return revoked;
}

bool PostgresStorage::IsTokenRevoked(const std::string& tokenId, int64_t now) {
    Lease lease(*this);
    Query q(lease.Get(), "SELECT 1 FROM revoked_tokens WHERE token_id = $1 AND expiry > $2");
    q.Bind(tokenId).Bind(now).Run();
    return q.Rows() > 0;
}

void PostgresStorage::RunInTransaction(const std::function<void()>& work) {
    if (openTransaction.storage == this) {
        // A transaction inside another one's work: a savepoint within it.
        Connection& c = *openTransaction.connection;
        const std::string name = "nested" + std::to_string(++openTransaction.depth);
        struct Depth {
            ~Depth() { --openTransaction.depth; }
        } depth;
        c.Exec("SAVEPOINT " + name);
        const auto lockedBefore = openTransaction.locked;
        try {
            work();
        } catch (...) {
            // Rolling back to the savepoint also lets go of the item locks taken after it.
            PQclear(PQexec(c.pg, ("ROLLBACK TO " + name).c_str()));
            openTransaction.locked = lockedBefore;
            throw;
        }
        c.Exec("RELEASE " + name);
        return;
    }
    Lease lease(*this);
    Connection& c = lease.Get();
    c.Exec("BEGIN");
    struct Open {
        explicit Open(const void* storage, Connection* connection) { openTransaction = {storage, connection, 0, {}}; }
        ~Open() { openTransaction = {}; }
    };
    try {
        Open open(this, &c);
        work();
    } catch (...) {
        PQclear(PQexec(c.pg, "ROLLBACK"));
        throw;
    }
    PGresult* result = PQexec(c.pg, "COMMIT");
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string message = ok ? "" : c.ErrorOf(result);
    PQclear(result);
    if (!ok) throw std::runtime_error("commit failed: " + message);
}

void PostgresStorage::QueueSearch(const QueuedSearch& search) {
    Lease lease(*this);
    Query(lease.Get(),
          "INSERT INTO pairing_queue (ticket, user_id, session_id, pod_id, game_type, custom_id, deck_rarity, mmr,"
          " score, since) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, " DATABASE_NOW_MS ") ON CONFLICT (user_id)"
          " DO UPDATE SET ticket = excluded.ticket, session_id = excluded.session_id, pod_id = excluded.pod_id,"
          " game_type = excluded.game_type, custom_id = excluded.custom_id, deck_rarity = excluded.deck_rarity,"
          " mmr = excluded.mmr, score = excluded.score, since = excluded.since, seq = DEFAULT, host_pod = '',"
          " partner = ''")
        .Bind(search.ticket)
        .Bind(search.userId)
        .Bind(search.sessionId)
        .Bind(search.podId)
        .Bind(search.gameType)
        .Bind(search.customId)
        .Bind(int64_t{search.deckRarity})
        .Bind(ExactText(search.mmr))
        .Bind(search.score)
        .Run();
}

void PostgresStorage::DropSearch(const std::string& ticket, const std::string& userId) {
    Lease lease(*this);
    Query(lease.Get(), "DELETE FROM pairing_queue WHERE ticket = $1 AND user_id = $2").Bind(ticket).Bind(userId).Run();
}

void PostgresStorage::DropSessionSearches(const std::string& sessionId) {
    Lease lease(*this);
    Query(lease.Get(), "DELETE FROM pairing_queue WHERE session_id = $1").Bind(sessionId).Run();
}

size_t PostgresStorage::CountSearches(const std::string& podId) {
    Lease lease(*this);
    Query q(lease.Get(), "SELECT COUNT(*) FROM pairing_queue WHERE pod_id = $1");
    q.Bind(podId).Run();
    return static_cast<size_t>(q.Int(0, 0));
}

void PostgresStorage::PodAlive(const std::string& podId, int64_t runningMatches) {
    Lease lease(*this);
    // The pairs given to it and not yet taken count as matches, so the turn does not pile more onto it meanwhile.
    Query(lease.Get(), "INSERT INTO pods (pod_id, seen, matches) VALUES ($1, " DATABASE_NOW_MS
                       ", $2::bigint + (SELECT COUNT(*) FROM pairing_queue WHERE host_pod = $1) / 2)"
                       " ON CONFLICT (pod_id) DO UPDATE SET seen = excluded.seen, matches = excluded.matches")
        .Bind(podId)
        .Bind(runningMatches)
        .Run();
}

void PostgresStorage::PodStopped(const std::string& podId) {
    RunInTransaction([&] {
        Lease lease(*this);
        Connection& c = lease.Get();
        Query(c, "DELETE FROM pods WHERE pod_id = $1").Bind(podId).Run();
        Query(c, "DELETE FROM pairing_queue WHERE pod_id = $1").Bind(podId).Run();
        Query(c, "UPDATE pairing_queue SET host_pod = '', partner = '' WHERE host_pod = $1").Bind(podId).Run();
        Query(c, "DELETE FROM pod_messages WHERE pod_id = $1").Bind(podId).Run();
    });
}

namespace {

const char* const SEARCH_COLUMNS =
    "ticket, user_id, session_id, pod_id, game_type, custom_id, deck_rarity, mmr, score, " DATABASE_NOW_MS " - since";

QueuedSearch ReadSearch(const auto& q, int r) {
    return QueuedSearch{q.Text(r, 0), q.Text(r, 1), q.Text(r, 2), q.Text(r, 3), q.Text(r, 4),
                        q.Text(r, 5), static_cast<int>(q.Int(r, 6)), std::stod(q.Text(r, 7)),
                        q.Int(r, 8), q.Int(r, 9)};
}

}  // namespace

bool PostgresStorage::PairingTurn(int64_t staleMs, const PairingPick& pick) {
    bool turn = false;
    RunInTransaction([&] {
        Lease lease(*this);
        Connection& c = lease.Get();
        Query lock(c, "SELECT pg_try_advisory_xact_lock($1::bigint)");
        lock.Bind(PAIRING_LOCK).Run();
        turn = lock.Text(0, 0) == "t";
        if (!turn) return;
        // A pod that stopped beating took its sockets with it: its searches can reach no one, and a pair given
        // to it goes back to the queue for the player left.
        Query(c, "DELETE FROM pods WHERE seen < " DATABASE_NOW_MS " - $1").Bind(staleMs).Run();
        Query(c, "DELETE FROM pairing_queue q WHERE NOT EXISTS (SELECT 1 FROM pods p WHERE p.pod_id = q.pod_id)").Run();
        Query(c, "DELETE FROM pod_messages m WHERE NOT EXISTS (SELECT 1 FROM pods p WHERE p.pod_id = m.pod_id)").Run();
        Query(c, "UPDATE pairing_queue q SET host_pod = '', partner = '' WHERE host_pod <> '' AND (NOT EXISTS"
                 " (SELECT 1 FROM pods p WHERE p.pod_id = q.host_pod) OR NOT EXISTS (SELECT 1 FROM pairing_queue o"
                 " WHERE o.ticket = q.partner))")
            .Run();
        Query pods(c, "SELECT pod_id, matches FROM pods ORDER BY pod_id");
        pods.Run();
        std::vector<PodLoad> live;
        for (int r = 0; r < pods.Rows(); ++r) live.push_back(PodLoad{pods.Text(r, 0), pods.Int(r, 1)});
        // Locked until the turn ends, so a search withdrawn meanwhile waits and then finds it gone.
        Query q(c, std::string("SELECT ") + SEARCH_COLUMNS + " FROM pairing_queue WHERE host_pod = '' ORDER BY seq"
                   " FOR UPDATE");
        q.Run();
        std::vector<QueuedSearch> searches;
        for (int r = 0; r < q.Rows(); ++r) searches.push_back(ReadSearch(q, r));
        for (const auto& placed : pick(searches, live)) {
            for (const auto& [ticket, partner] :
                 {std::pair{placed.ticketA, placed.ticketB}, std::pair{placed.ticketB, placed.ticketA}})
                Query(c, "UPDATE pairing_queue SET host_pod = $1, partner = $2 WHERE ticket = $3")
                    .Bind(placed.hostPodId)
                    .Bind(partner)
                    .Bind(ticket)
                    .Run();
            Query(c, "UPDATE pods SET matches = matches + 1 WHERE pod_id = $1").Bind(placed.hostPodId).Run();
        }
    });
    return turn;
}

std::vector<std::pair<QueuedSearch, QueuedSearch>> PostgresStorage::TakeHostedPairs(const std::string& podId) {
    std::vector<std::pair<QueuedSearch, QueuedSearch>> pairs;
    RunInTransaction([&] {
        Lease lease(*this);
        Connection& c = lease.Get();
        Query taken(c, std::string("DELETE FROM pairing_queue WHERE host_pod = $1 RETURNING ") + SEARCH_COLUMNS +
                           ", partner, seq");
        taken.Bind(podId).Run();
        std::vector<std::tuple<int64_t, QueuedSearch, std::string>> rows;
        for (int r = 0; r < taken.Rows(); ++r) rows.emplace_back(taken.Int(r, 11), ReadSearch(taken, r), taken.Text(r, 10));
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        std::unordered_set<std::string> paired;
        for (const auto& [seq, search, partner] : rows) {
            if (paired.contains(search.ticket)) continue;
            const auto other = std::find_if(rows.begin(), rows.end(),
                                            [&](const auto& row) { return std::get<1>(row).ticket == partner; });
            if (other != rows.end() && !paired.contains(partner)) {
                pairs.emplace_back(search, std::get<1>(*other));
                paired.insert(search.ticket);
                paired.insert(partner);
                continue;
            }
            // Its partner was withdrawn since the turn: back into the queue, keeping its place and its wait.
            Query(c, "INSERT INTO pairing_queue (ticket, user_id, session_id, pod_id, game_type, custom_id,"
                     " deck_rarity, mmr, score, since, seq) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, "
                     DATABASE_NOW_MS " - $10, $11) ON CONFLICT DO NOTHING")
                .Bind(search.ticket)
                .Bind(search.userId)
                .Bind(search.sessionId)
                .Bind(search.podId)
                .Bind(search.gameType)
                .Bind(search.customId)
                .Bind(int64_t{search.deckRarity})
                .Bind(ExactText(search.mmr))
                .Bind(search.score)
                .Bind(search.waitedMs)
                .Bind(seq)
                .Run();
        }
    });
    return pairs;
}

void PostgresStorage::PostToPod(const std::string& podId, const std::string& userId, const std::string& message) {
    Lease lease(*this);
    Query(lease.Get(), "INSERT INTO pod_messages (pod_id, user_id, message) VALUES ($1, $2, $3)")
        .Bind(podId)
        .Bind(userId)
        .Bind(message)
        .Run();
}

std::vector<std::pair<std::string, std::string>> PostgresStorage::TakePodMessages(const std::string& podId) {
    Lease lease(*this);
    Query q(lease.Get(), "DELETE FROM pod_messages WHERE pod_id = $1 RETURNING user_id, message, seq");
    q.Bind(podId).Run();
    std::vector<std::tuple<int64_t, std::string, std::string>> rows;
    for (int r = 0; r < q.Rows(); ++r) rows.emplace_back(q.Int(r, 2), q.Text(r, 0), q.Text(r, 1));
    std::sort(rows.begin(), rows.end());
    std::vector<std::pair<std::string, std::string>> messages;
    for (auto& [seq, user, message] : rows) messages.emplace_back(std::move(user), std::move(message));
    return messages;
}

int PostgresStorage::CountSignInFailure(const std::string& key, int64_t now, int64_t windowSeconds) {
    Lease lease(*this);
    // One statement, so tries on several pods at once each count.
    Query q(lease.Get(),
            "INSERT INTO sign_in_failures AS f (key, window_start, failures) VALUES ($1, $2, 1) ON CONFLICT (key) DO"
            " UPDATE SET window_start = CASE WHEN $2 - f.window_start >= $3 THEN $2 ELSE f.window_start END,"
            " failures = CASE WHEN $2 - f.window_start >= $3 THEN 1 ELSE f.failures + 1 END RETURNING failures");
    q.Bind(key).Bind(now).Bind(windowSeconds).Run();
    return static_cast<int>(q.Int(0, 0));
}

int PostgresStorage::SignInFailures(const std::string& key, int64_t now, int64_t windowSeconds) {
    Lease lease(*this);
    Query q(lease.Get(), "SELECT failures FROM sign_in_failures WHERE key = $1 AND $2 - window_start < $3");
    q.Bind(key).Bind(now).Bind(windowSeconds).Run();
    return q.Rows() == 0 ? 0 : static_cast<int>(q.Int(0, 0));
}

void PostgresStorage::ClearSignInFailures(const std::string& key) {
    Lease lease(*this);
    Query(lease.Get(), "DELETE FROM sign_in_failures WHERE key = $1").Bind(key).Run();
}

void PostgresStorage::DropSignInFailuresBefore(int64_t windowStart) {
    Lease lease(*this);
    Query(lease.Get(), "DELETE FROM sign_in_failures WHERE window_start < $1").Bind(windowStart).Run();
}

}  // namespace arvolt
