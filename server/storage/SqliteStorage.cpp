#include "server/storage/SqliteStorage.h"

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

namespace arvolt {

namespace {
// The storage whose writer thread this is, so a backend call made by a transaction's work runs on the writer's
// connection at once instead of queueing behind itself.
thread_local const void* writerThreadOf = nullptr;

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}
}  // namespace

// One connection with its prepared statements, each prepared on first use and kept; used by one thread at a time.
class SqliteStorage::Connection {
public:
    static std::unique_ptr<Connection> Open(const std::string& path, bool reader, std::string& error) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            error = "cannot open the database " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, 5000);
        // Fixed statements without outside input; WAL lets the readers go on while the writer commits.
        Exec(db, reader ? "PRAGMA query_only=ON;"
                        : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
        return std::unique_ptr<Connection>(new Connection(db));
    }
    ~Connection() {
        for (auto& [sql, cached] : statements) sqlite3_finalize(cached.statement);
        sqlite3_close(db);
    }

    // The cached statement for `sql`, or a fresh one when the cached one is in use further up the stack.
    sqlite3_stmt* Take(const std::string& sql, bool& cached) {
        auto found = statements.find(sql);
        if (found != statements.end() && !found->second.inUse) {
            found->second.inUse = true;
            cached = true;
            return found->second.statement;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQL prepare failed: ") + sqlite3_errmsg(db));
        cached = found == statements.end();
        if (cached) statements.emplace(sql, Cached{statement, true});
        return statement;
    }
    void Give(const std::string& sql, sqlite3_stmt* statement, bool cached) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (cached)
            statements[sql].inUse = false;
        else
            sqlite3_finalize(statement);
    }

    sqlite3* const db;

private:
    explicit Connection(sqlite3* db) : db(db) {}
    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    std::unordered_map<std::string, Cached> statements;
};

// One use of a prepared statement with positional binding; reset and handed back when it goes out of scope,
// so a reader holds no snapshot between calls.
class SqliteStorage::Statement {
public:
    Statement(Connection& connection, std::string sql)
        : connection(connection), sql(std::move(sql)), statement(connection.Take(this->sql, cached)) {}
    ~Statement() { connection.Give(sql, statement, cached); }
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
        throw std::runtime_error(std::string("SQL step failed: ") + sqlite3_errmsg(connection.db));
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
    Connection& connection;
    std::string sql;
    bool cached = false;
    sqlite3_stmt* statement;
    int index = 0;
    int lastError = 0;
};

// A caller's work waiting for the writer thread, and the answer it waits for.
struct SqliteStorage::Job {
    const std::function<void()>* work;
    std::exception_ptr failure;  // none: landed
    bool done = false;           // guarded by jobsMutex, as is the notify, so the job may go once it is seen
    std::condition_variable finished;
};

// A reader connection taken from the idle ones (or opened) for one call, and given back after it.
class SqliteStorage::ReaderLease {
public:
    explicit ReaderLease(SqliteStorage& storage) : storage(storage) {
        {
            std::lock_guard lock(storage.readersMutex);
            if (!storage.idleReaders.empty()) {
                connection = std::move(storage.idleReaders.back());
                storage.idleReaders.pop_back();
            }
        }
        if (connection) return;
        std::string error;
        connection = Connection::Open(storage.path, true, error);
        if (!connection) throw std::runtime_error(error);
    }
    ~ReaderLease() {
        std::lock_guard lock(storage.readersMutex);
        storage.idleReaders.push_back(std::move(connection));
    }
    ReaderLease(const ReaderLease&) = delete;
    ReaderLease& operator=(const ReaderLease&) = delete;
    Connection& Get() { return *connection; }

private:
    SqliteStorage& storage;
    std::unique_ptr<Connection> connection;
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

// ReadUser picks these up by position, so the order here is binding. COALESCE turns the NULL of an
// unset optional column back into an empty string.
const char* const USER_COLUMNS =
    "id, username, display_name, COALESCE(email, ''), password_hash, COALESCE(custom_id, ''),"
    " COALESCE(facebook_id, ''), lang_tag, metadata, create_time, update_time";

// The type is deduced, so these helpers need not name the nested Statement class. The statement
// must stand on a row, that is, after Step returned true.
template <class S>
UserRecord ReadUser(const S& s) {
    return UserRecord{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5),
                      s.Text(6), s.Text(7), s.Text(8), s.Int(9),  s.Int(10)};
}

// Expects the nine columns in the order that ReadObject and ListObjects select them.
template <class S>
StorageObject ReadStorageObject(const S& s) {
    return StorageObject{
        s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), static_cast<int>(s.Int(5)), static_cast<int>(s.Int(6)),
        s.Int(7),  s.Int(8)};
}

// Positions follow RECORD_COLUMNS below.
template <class S>
LeaderboardEntry ReadEntry(const S& s) {
    return LeaderboardEntry{s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4), static_cast<int>(s.Int(5)),
                            s.Text(6), s.Int(7),  s.Int(8)};
}

const char* const RECORD_COLUMNS =
    "leaderboard_id, owner_id, username, score, subscore, num_score, metadata, create_time, update_time";

}  // namespace

SqliteStorage::SqliteStorage(std::string path) : path(std::move(path)) {}

SqliteStorage::~SqliteStorage() {
    if (writerThread.joinable()) {
        {
            std::lock_guard lock(jobsMutex);
            stopping = true;
        }
        jobsQueued.notify_all();
        writerThread.join();  // after the queued writes have landed
    }
}

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, std::string& error) {
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(path));
    storage->writer = Connection::Open(path, false, error);
    if (!storage->writer || !storage->Migrate(error)) return nullptr;
    storage->writerThread = std::thread([raw = storage.get()] { raw->WriterLoop(); });
    return storage;
}

bool SqliteStorage::Migrate(std::string& error) {
    sqlite3* db = writer->db;
    int version = 0;
    {
        Statement s(*writer, "PRAGMA user_version");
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

size_t SqliteStorage::QueuedWrites() {
    std::lock_guard lock(jobsMutex);
    return jobs.size();
}

bool SqliteStorage::OnWriterThread() const {
    return writerThreadOf == this;
}

template <class Operation>
auto SqliteStorage::Read(Operation&& operation) {
    if (OnWriterThread()) return operation(*writer);  // inside a transaction: sees its own writes
    ReaderLease lease(*this);
    return operation(lease.Get());
}

template <class Operation>
auto SqliteStorage::Write(Operation&& operation) {
    if (OnWriterThread()) return operation(*writer);
    using Result = decltype(operation(*writer));
    if constexpr (std::is_void_v<Result>) {
        RunInTransaction([&] { operation(*writer); });
    } else {
        std::optional<Result> result;
        RunInTransaction([&] { result = operation(*writer); });
        return std::move(*result);
    }
}

void SqliteStorage::WriterLoop() {
    writerThreadOf = this;
    for (;;) {
        std::vector<Job*> batch;
        {
            std::unique_lock lock(jobsMutex);
            jobsQueued.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;
            while (!jobs.empty() && batch.size() < MAX_BATCH) {
                batch.push_back(jobs.front());
                jobs.pop_front();
            }
        }
        RunBatch(batch);
    }
}

void SqliteStorage::RunBatch(std::vector<Job*>& batch) {
    sqlite3* db = writer->db;
    std::vector<Job*> ran;  // done without a fault, waiting for the commit
    const auto failAll = [&ran](const std::exception_ptr& failure) {
        for (Job* job : ran) job->failure = failure;
        ran.clear();
    };
    // Every caller of the batch hears its outcome once the batch is over, landed or not.
    struct Answer {
        std::mutex& mutex;
        std::vector<Job*>& batch;
        ~Answer() {
            std::lock_guard lock(mutex);
            for (Job* job : batch) {
                job->done = true;
                job->finished.notify_one();
            }
        }
    } answer{jobsMutex, batch};
    bool open = false;
    for (Job* job : batch) {
        if (!open && !Exec(db, "BEGIN IMMEDIATE")) {
            job->failure = std::make_exception_ptr(
                std::runtime_error(std::string("cannot begin a transaction: ") + sqlite3_errmsg(db)));
            continue;
        }
        open = true;
        // Each caller's work in a savepoint of its own, so one caller's refused write leaves the others' in.
        try {
            if (!Exec(db, "SAVEPOINT job"))
                throw std::runtime_error(std::string("cannot begin a transaction: ") + sqlite3_errmsg(db));
            (*job->work)();
            if (!Exec(db, "RELEASE job"))
                throw std::runtime_error(std::string("SQL step failed: ") + sqlite3_errmsg(db));
            ran.push_back(job);
        } catch (...) {
            const auto failure = std::current_exception();
            if (sqlite3_get_autocommit(db)) {
                // SQLite ended the whole transaction by itself (a full disk among the causes), taking the work
                // of the callers before this one with it; they get the same cause.
                failAll(failure);
                open = false;
            } else {
                Exec(db, "ROLLBACK TO job");
                Exec(db, "RELEASE job");
            }
            job->failure = failure;
        }
    }
    if (!open) return;
    if (!Exec(db, "COMMIT")) {
        // Rolling back only what is still open keeps the real cause as the database's last word.
        const std::string cause = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        failAll(std::make_exception_ptr(std::runtime_error("commit failed: " + cause)));
    }
}

std::optional<UserRecord> SqliteStorage::FindUser(UserField field, const std::string& value) {
    static constexpr const char* COLUMN[] = {"id", "username", "email", "custom_id", "facebook_id"};
    return Read([&](Connection& c) -> std::optional<UserRecord> {
        Statement s(
            c, std::string("SELECT ") + USER_COLUMNS + " FROM users WHERE " + COLUMN[static_cast<int>(field)] + " = ?");
        s.Bind(value);
        if (!s.Step()) return std::nullopt;
        return ReadUser(s);
    });
}

bool SqliteStorage::CreateUser(const UserRecord& user) {
    return Write([&](Connection& c) {
        Statement s(c,
                    "INSERT INTO users (id, username, display_name, email, password_hash, custom_id, facebook_id,"
                    " lang_tag, metadata, create_time, update_time)"
                    " VALUES (?, ?, ?, NULLIF(?, ''), ?, NULLIF(?, ''), NULLIF(?, ''), ?, ?, ?, ?)");
        s.Bind(user.id).Bind(user.username).Bind(user.displayName).Bind(user.email).Bind(user.passwordHash);
        s.Bind(user.customId).Bind(user.facebookId).Bind(user.langTag).Bind(user.metadata);
        s.Bind(user.createTime).Bind(user.updateTime);
        return s.Run();
    });
}

bool SqliteStorage::UpdateUser(const UserRecord& user) {
    return Write([&](Connection& c) {
        Statement s(c,
                    "UPDATE users SET username = ?, display_name = ?, email = NULLIF(?, ''), password_hash = ?,"
                    " custom_id = NULLIF(?, ''), facebook_id = NULLIF(?, ''), lang_tag = ?, metadata = ?,"
                    " update_time = ? WHERE id = ?");
        s.Bind(user.username).Bind(user.displayName).Bind(user.email).Bind(user.passwordHash).Bind(user.customId);
        s.Bind(user.facebookId).Bind(user.langTag).Bind(user.metadata).Bind(user.updateTime).Bind(user.id);
        return s.Run();
    });
}

std::optional<StorageObject> SqliteStorage::ReadObject(const std::string& collection, const std::string& key,
                                                       const std::string& userId) {
    return Read([&](Connection& c) -> std::optional<StorageObject> {
        Statement s(c,
                    "SELECT collection, key, user_id, value, version, read, write, create_time, update_time"
                    " FROM storage WHERE collection = ? AND key = ? AND user_id = ?");
        s.Bind(collection).Bind(key).Bind(userId);
        if (!s.Step()) return std::nullopt;
        return ReadStorageObject(s);
    });
}

void SqliteStorage::WriteObject(const StorageObject& o) {
    Write([&](Connection& c) {
        Statement s(c,
                    "INSERT INTO storage (collection, key, user_id, value, version, read, write, create_time,"
                    " update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (collection, user_id, key) DO"
                    " UPDATE SET value = excluded.value, version = excluded.version, read = excluded.read,"
                    " write = excluded.write, update_time = excluded.update_time");
        s.Bind(o.collection).Bind(o.key).Bind(o.userId).Bind(o.value).Bind(o.version);
        s.Bind(int64_t{o.permissionRead}).Bind(int64_t{o.permissionWrite}).Bind(o.createTime).Bind(o.updateTime);
        s.Run();
    });
}

bool SqliteStorage::DeleteObject(const std::string& collection, const std::string& key, const std::string& userId) {
    return Write([&](Connection& c) {
        Statement s(c, "DELETE FROM storage WHERE collection = ? AND key = ? AND user_id = ?");
        s.Bind(collection).Bind(key).Bind(userId);
        s.Run();
        return sqlite3_changes(c.db) > 0;
    });
}

std::vector<StorageObject> SqliteStorage::ListObjects(const std::string& collection, const std::string& userId,
                                                      int minRead, const ListPosition& after, int limit) {
    return Read([&](Connection& c) {
        Statement s(c,
                    "SELECT collection, key, user_id, value, version, read, write, create_time, update_time"
                    " FROM storage WHERE collection = ?1 AND (?2 = '' OR user_id = ?2) AND read >= ?3"
                    " AND (read, key, user_id) > (?4, ?5, ?6) ORDER BY read, key, user_id LIMIT ?7");
        s.Bind(collection).Bind(userId).Bind(int64_t{minRead}).Bind(int64_t{after.read}).Bind(after.key);
        s.Bind(after.userId).Bind(int64_t{limit});
        std::vector<StorageObject> objects;
        while (s.Step()) objects.push_back(ReadStorageObject(s));
        return objects;
    });
}

std::optional<FriendEdge> SqliteStorage::GetEdge(const std::string& userId, const std::string& friendId) {
    return Read([&](Connection& c) -> std::optional<FriendEdge> {
        Statement s(c,
                    "SELECT user_id, friend_id, state, update_time FROM friend_edges WHERE user_id = ? AND"
                    " friend_id = ?");
        s.Bind(userId).Bind(friendId);
        if (!s.Step()) return std::nullopt;
        return FriendEdge{s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), s.Int(3)};
    });
}

void SqliteStorage::PutEdge(const FriendEdge& edge) {
    Write([&](Connection& c) {
        // seq orders a list by the age of each edge's last change, also within one second.
        Statement s(c,
                    "INSERT INTO friend_edges (user_id, friend_id, state, update_time, seq) VALUES (?, ?, ?, ?,"
                    " (SELECT COALESCE(MAX(seq), 0) + 1 FROM friend_edges)) ON CONFLICT (user_id, friend_id) DO"
                    " UPDATE SET state = excluded.state, update_time = excluded.update_time, seq = excluded.seq");
        s.Bind(edge.userId).Bind(edge.friendId).Bind(int64_t{edge.state}).Bind(edge.updateTime);
        s.Run();
    });
}

void SqliteStorage::DeleteEdge(const std::string& userId, const std::string& friendId) {
    Write([&](Connection& c) {
        Statement s(c, "DELETE FROM friend_edges WHERE user_id = ? AND friend_id = ?");
        s.Bind(userId).Bind(friendId);
        s.Run();
    });
}

std::vector<FriendEdge> SqliteStorage::ListEdges(const std::string& userId, int state, int offset, int limit) {
    return Read([&](Connection& c) {
        Statement s(c,
                    "SELECT user_id, friend_id, state, update_time FROM friend_edges WHERE user_id = ?"
                    " AND (? < 0 OR state = ?) ORDER BY state, seq LIMIT ? OFFSET ?");
        s.Bind(userId).Bind(int64_t{state}).Bind(int64_t{state}).Bind(int64_t{limit}).Bind(int64_t{offset});
        std::vector<FriendEdge> edges;
        while (s.Step()) edges.push_back(FriendEdge{s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), s.Int(3)});
        return edges;
    });
}

std::optional<LeaderboardEntry> SqliteStorage::GetRecord(const std::string& leaderboardId, const std::string& ownerId) {
    return Read([&](Connection& c) -> std::optional<LeaderboardEntry> {
        Statement s(c, std::string("SELECT ") + RECORD_COLUMNS +
                           " FROM leaderboard_records WHERE leaderboard_id = ? AND owner_id = ?");
        s.Bind(leaderboardId).Bind(ownerId);
        if (!s.Step()) return std::nullopt;
        return ReadEntry(s);
    });
}

void SqliteStorage::PutRecord(const LeaderboardEntry& e) {
    Write([&](Connection& c) {
        Statement s(c,
                    "INSERT INTO leaderboard_records (leaderboard_id, owner_id, username, score, subscore,"
                    " num_score, metadata, create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
                    " ON CONFLICT (leaderboard_id, owner_id) DO UPDATE SET username = excluded.username,"
                    " score = excluded.score, subscore = excluded.subscore, num_score = excluded.num_score,"
                    " metadata = excluded.metadata, update_time = excluded.update_time");
        s.Bind(e.leaderboardId).Bind(e.ownerId).Bind(e.username).Bind(e.score).Bind(e.subscore);
        s.Bind(int64_t{e.numScore}).Bind(e.metadata).Bind(e.createTime).Bind(e.updateTime);
        s.Run();
    });
}

std::vector<LeaderboardEntry> SqliteStorage::ListRecords(const std::string& leaderboardId, int offset, int limit) {
    return Read([&](Connection& c) {
        Statement s(c, std::string("SELECT ") + RECORD_COLUMNS +
                           " FROM leaderboard_records WHERE leaderboard_id = ?"
                           " ORDER BY score DESC, subscore DESC, update_time, owner_id LIMIT ? OFFSET ?");
        s.Bind(leaderboardId).Bind(int64_t{limit}).Bind(int64_t{offset});
        std::vector<LeaderboardEntry> entries;
        while (s.Step()) entries.push_back(ReadEntry(s));
        return entries;
    });
}

int SqliteStorage::RankOf(const std::string& leaderboardId, const std::string& ownerId) {
    const auto own = GetRecord(leaderboardId, ownerId);
    if (!own) return 0;
    return Read([&](Connection& c) {
        Statement s(c,
                    "SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = ? AND (score > ? OR"
                    " (score = ? AND subscore > ?) OR (score = ? AND subscore = ? AND (update_time < ? OR"
                    " (update_time = ? AND owner_id < ?))))");
        s.Bind(leaderboardId).Bind(own->score).Bind(own->score).Bind(own->subscore).Bind(own->score);
        s.Bind(own->subscore).Bind(own->updateTime).Bind(own->updateTime).Bind(ownerId);
        s.Step();
        return static_cast<int>(s.Int(0)) + 1;
    });
}

int SqliteStorage::CountRecords(const std::string& leaderboardId) {
    return Read([&](Connection& c) {
        Statement s(c, "SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = ?");
        s.Bind(leaderboardId);
        s.Step();
        return static_cast<int>(s.Int(0));
    });
}

void SqliteStorage::RevokeToken(const std::string& tokenId, int64_t expiry, int64_t now) {
    Write([&](Connection& c) {
        Statement(c, "DELETE FROM revoked_tokens WHERE expiry <= ?").Bind(now).Run();
        Statement(c, "INSERT OR REPLACE INTO revoked_tokens (token_id, expiry) VALUES (?, ?)")
            .Bind(tokenId)
            .Bind(expiry)
            .Run();
    });
}

std::vector<std::pair<std::string, int64_t>> SqliteStorage::ListRevokedTokens(int64_t now) {
    return Read([&](Connection& c) {
        Statement s(c, "SELECT token_id, expiry FROM revoked_tokens WHERE expiry > ?");
        s.Bind(now);
        std::vector<std::pair<std::string, int64_t>> revoked;
        while (s.Step()) revoked.emplace_back(s.Text(0), s.Int(1));
        return revoked;
    });
}

void SqliteStorage::RunInTransaction(const std::function<void()>& work) {
    if (OnWriterThread()) {
        // A transaction inside another one's work: a savepoint within it.
        sqlite3* db = writer->db;
        const std::string name = "nested" + std::to_string(++savepointDepth);
        struct Depth {
            int& depth;
            ~Depth() { --depth; }
        } depth{savepointDepth};
        if (!Exec(db, "SAVEPOINT " + name))
            throw std::runtime_error(std::string("cannot begin a transaction: ") + sqlite3_errmsg(db));
        try {
            work();
        } catch (...) {
            if (!sqlite3_get_autocommit(db)) {
                Exec(db, "ROLLBACK TO " + name);
                Exec(db, "RELEASE " + name);
            }
            throw;
        }
        if (!Exec(db, "RELEASE " + name))
            throw std::runtime_error(std::string("SQL step failed: ") + sqlite3_errmsg(db));
        return;
    }
    Job job{&work};
    {
        std::unique_lock lock(jobsMutex);
        if (stopping) throw std::runtime_error("the database is closed");
        jobs.push_back(&job);
        jobsQueued.notify_one();
        job.finished.wait(lock, [&job] { return job.done; });
    }
    if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace arvolt
