#include "server/storage/PostgresStorage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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
    // version 6: an item lock that fails at once when another transaction holds it, so a batch can hand the
    // callers before it to their commit instead of waiting with their locks held
    "CREATE FUNCTION arvolt_lock_free_item(item BIGINT) RETURNS VOID LANGUAGE plpgsql AS $$ BEGIN"
    " IF NOT pg_try_advisory_xact_lock(item) THEN RAISE EXCEPTION 'item % is locked', item"
    " USING ERRCODE = 'lock_not_available'; END IF; END $$;",
};
static_assert(std::size(SCHEMA) == PostgresStorage::SCHEMA_VERSION);

const char* const USER_COLUMNS =
    "id, username, display_name, COALESCE(email, ''), password_hash, COALESCE(custom_id, ''),"
    " COALESCE(facebook_id, ''), lang_tag, metadata, create_time, update_time";
const char* const OBJECT_COLUMNS = "collection, key, user_id, value, version, read, write, create_time, update_time";
const char* const RECORD_COLUMNS =
    "leaderboard_id, owner_id, username, score, subscore, num_score, metadata, create_time, update_time";
const char* const UNIQUE_VIOLATION = "23505";
const char* const LOCK_NOT_AVAILABLE = "55P03";
const char* const LOCK_ITEM = "SELECT pg_advisory_xact_lock($1::bigint)";
const char* const LOCK_FREE_ITEM = "SELECT arvolt_lock_free_item($1::bigint)";

// One statement as it is sent: with text parameters ($1, $2, ...) it is prepared once per connection, without
// any it goes as it is (savepoints, begin and commit).
struct Sent {
    std::string sql;
    std::vector<std::string> values;
    bool yieldable = false;  // an item lock that fails at once, not waits, when another transaction holds it
    int64_t lockKey = 0;
    int owner = 0;           // the caller of the batch whose work sent it (0: the batch's own)
    bool closesJob = false;  // that caller's last statement: its work is in once this succeeded

    static Sent Fixed(std::string sql, bool closesJob = false) {
        Sent sent{std::move(sql), {}, false, 0};
        sent.closesJob = closesJob;
        return sent;
    }
};

struct ClearResult {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

bool Succeeded(const Result& result) {
    const auto status = PQresultStatus(result.get());
    return result && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
}

bool HasState(const Result& result, const char* state) {
    const char* found = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    return found && std::string_view(found) == state;
}

// What a batch does when a caller's first item lock is held elsewhere: commits the callers before it and takes the
// lock in a new transaction, then sends `rest` (skipped behind the busy lock) again; returns as Judge does.
using YieldHandler =
    std::function<Result(PostgresStorage::Connection&, const Sent& lock, std::vector<Sent> rest, bool lastIsCallers)>;

// What a batch does when the statements left over from the caller before the current one (sent ahead with the
// current one's) failed: refuses that caller alone, and sends `rest` (the current caller's, skipped) again.
using TailHandler = std::function<Result(PostgresStorage::Connection&, const std::string& error, std::vector<Sent> rest,
                                         bool lastIsCallers)>;

// This thread's open transaction, so every call its work makes runs on the transaction's connection.
struct OpenTransaction {
    const void* storage = nullptr;
    PostgresStorage::Connection* connection = nullptr;
    int depth = 0;
    std::unordered_set<int64_t> locked;  // the item locks it holds
    // In a batch: the current caller's work has neither locked nor written anything yet, so it may start over in
    // a new transaction; the callers before it that ran without a fault wait for the commit.
    bool jobClean = false;
    std::function<bool()> othersWaiting;  // callers before the current one wait for the commit
    YieldHandler yield;                   // set in a batch
    // The batch's caller whose work returned but whose last statements go ahead with the next ones sent.
    int owner = 0;
    int pendingOwner = 0;
    std::function<void()> tailLanded;
    TailHandler tailFailed;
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

    // A lost connection (or one left mid-pipeline by a failure) is opened again before its next use; its prepared
    // statements went with it.
    void Revive() {
        pending.clear();
        if (PQstatus(pg) == CONNECTION_OK && !broken) return;
        PQreset(pg);
        prepared.clear();
        nextName = 0;
        broken = false;
    }
    // Runs a fixed script (several statements, no parameters) outside any pipeline; throws what the database says.
    void Exec(const std::string& sql) {
        PGresult* result = PQexec(pg, sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        const std::string message = ok ? "" : ErrorOf(result);
        PQclear(result);
        if (!ok) throw std::runtime_error("SQL failed: " + message);
    }
    // Keeps `sent` to go ahead of the next statement whose answer is awaited, in the same round trip.
    void Defer(Sent sent) {
        sent.owner = openTransaction.owner;
        pending.push_back(std::move(sent));
    }
    std::vector<Sent> TakePending() { return std::exchange(pending, {}); }

    // Sends every statement of every segment, each segment closed by a sync, in one round trip, and reads all the
    // answers. A failed statement makes the database skip the rest of its segment (their results say so) but not
    // the segments after it.
    std::vector<std::vector<Result>> Pipeline(const std::vector<std::vector<Sent>>& segments) {
        if (PQenterPipelineMode(pg) != 1) Fail("cannot use the database connection");
        struct Leave {
            Connection& c;
            ~Leave() {
                if (PQexitPipelineMode(c.pg) != 1) c.broken = true;
            }
        } leave{*this};
        // A statement not yet prepared on this connection is prepared in the pipeline, just before its first run,
        // so it comes after whatever goes ahead of it (a rollback to a savepoint among them).
        std::unordered_map<std::string, std::string> preparing;  // sql -> name
        std::vector<std::vector<bool>> prepares(segments.size());
        for (size_t s = 0; s < segments.size(); ++s) {
            for (const auto& sent : segments[s]) {
                int ok = 0;
                if (sent.values.empty()) {
                    ok = PQsendQueryParams(pg, sent.sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
                } else {
                    auto name = prepared.find(sent.sql);
                    const std::string* statement = name != prepared.end() ? &name->second : nullptr;
                    if (!statement) {
                        auto queued = preparing.find(sent.sql);
                        if (queued == preparing.end()) {
                            queued = preparing.emplace(sent.sql, "s" + std::to_string(nextName++)).first;
                            if (PQsendPrepare(pg, queued->second.c_str(), sent.sql.c_str(),
                                              static_cast<int>(sent.values.size()), nullptr) != 1)
                                Fail("cannot send to the database");
                            prepares[s].push_back(true);
                        }
                        statement = &queued->second;
                    }
                    std::vector<const char*> pointers;
                    std::vector<int> lengths;
                    for (const auto& value : sent.values) {
                        pointers.push_back(value.data());
                        lengths.push_back(static_cast<int>(value.size()));
                    }
                    ok = PQsendQueryPrepared(pg, statement->c_str(), static_cast<int>(sent.values.size()),
                                             pointers.data(), lengths.data(), nullptr, 0);
                }
                if (ok != 1) Fail("cannot send to the database");
                prepares[s].push_back(false);
            }
            if (PQpipelineSync(pg) != 1) Fail("cannot send to the database");
        }
        std::vector<std::vector<Result>> results;
        for (size_t s = 0; s < segments.size(); ++s) {
            auto& answers = results.emplace_back();
            size_t statement = 0;
            for (const bool isPrepare : prepares[s]) {
                Result result(PQgetResult(pg));
                if (!result) Fail("the database connection was lost");
                while (PGresult* more = PQgetResult(pg)) PQclear(more);  // each statement's answers end in none
                if (!isPrepare) {
                    answers.push_back(std::move(result));
                    ++statement;
                } else if (Succeeded(result)) {
                    // The next statement of the segment is the first run of what was prepared.
                    const Sent& first = segments[s][statement];
                    prepared.emplace(first.sql, preparing.at(first.sql));
                }
            }
            Result sync(PQgetResult(pg));
            if (PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) Fail("the database connection was lost");
        }
        return results;
    }

    std::string ErrorOf(PGresult* result) const {
        std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(pg);
        if (message.empty()) message = PQerrorMessage(pg);
        if (message.empty() && result) message = PQresStatus(PQresultStatus(result));
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        return message;
    }

    PGconn* const pg;

private:
    explicit Connection(PGconn* pg) : pg(pg) {}
    [[noreturn]] void Fail(const char* what) {
        broken = true;
        throw std::runtime_error(std::string(what) + ": " + ErrorOf(nullptr));
    }

    std::unordered_map<std::string, std::string> prepared;  // sql -> statement name
    int nextName = 0;
    std::vector<Sent> pending;
    bool broken = false;
};

namespace {

// Looks at the answers to `segment` in order. The statements left over from the batch's previous caller come first:
// once the last of them succeeded that caller's work is in, and if one failed the batch's tail handler refuses
// that caller and sends the rest again. A deferred statement that failed throws what the database said, except a
// free-item lock another transaction holds, which the batch's yield takes over (the rest of the segment was
// skipped). Returns the last statement's answer when it is the caller's, for the caller to judge.
Result Judge(PostgresStorage::Connection& c, std::vector<Sent>& segment, std::vector<Result>& results,
             bool lastIsCallers) {
    for (size_t i = 0; i < segment.size(); ++i) {
        const bool tail = openTransaction.pendingOwner != 0 && segment[i].owner == openTransaction.pendingOwner;
        if (Succeeded(results[i])) {
            if (tail && segment[i].closesJob) openTransaction.tailLanded();
            if (lastIsCallers && i + 1 == segment.size()) return std::move(results[i]);
            continue;
        }
        if (tail) {
            std::vector<Sent> rest;
            for (size_t j = i + 1; j < segment.size(); ++j)
                if (segment[j].owner != segment[i].owner) rest.push_back(std::move(segment[j]));
            return openTransaction.tailFailed(c, c.ErrorOf(results[i].get()), std::move(rest), lastIsCallers);
        }
        if (lastIsCallers && i + 1 == segment.size()) return std::move(results[i]);
        if (segment[i].yieldable && HasState(results[i], LOCK_NOT_AVAILABLE) && openTransaction.yield)
            return openTransaction.yield(
                c, segment[i],
                {std::make_move_iterator(segment.begin() + i + 1), std::make_move_iterator(segment.end())},
                lastIsCallers);
        throw std::runtime_error("SQL step failed: " + c.ErrorOf(results[i].get()));
    }
    return nullptr;
}

// Sends what `c` holds deferred, and `last` when given, in one round trip; returns `last`'s answer.
Result Execute(PostgresStorage::Connection& c, std::optional<Sent> last) {
    std::vector<Sent> segment = c.TakePending();
    const bool lastIsCallers = last.has_value();
    if (last) {
        last->owner = openTransaction.owner;
        segment.push_back(std::move(*last));
    }
    if (segment.empty()) return nullptr;
    auto results = c.Pipeline({segment});
    return Judge(c, segment, results[0], lastIsCallers);
}

bool InTransactionOn(const PostgresStorage::Connection& c) {
    return openTransaction.connection == &c;
}

}  // namespace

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

// One run of a statement with text parameters ($1, $2, ... in the order bound), sent after whatever the
// connection holds deferred.
class PostgresStorage::Query {
public:
    Query(Connection& connection, std::string sql) : connection(connection), sql(std::move(sql)) {}
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(const std::string& text) {
        values.push_back(text);
        return *this;
    }
    Query& Bind(int64_t value) { return Bind(std::to_string(value)); }
    // false when the statement broke a unique constraint; throws on any other failure.
    bool Run() {
        if (sql.rfind("SELECT", 0) != 0) openTransaction.jobClean = false;
        result = Execute(connection, Sent{sql, values});
        if (Succeeded(result)) return true;
        if (HasState(result, UNIQUE_VIOLATION)) return false;
        throw std::runtime_error("SQL step failed: " + connection.ErrorOf(result.get()));
    }
    // A write whose answer nobody waits for: inside a transaction it goes ahead with the next statement that is
    // awaited (its failure fails the transaction's work there), outside one it runs at once.
    void Apply() {
        if (!InTransactionOn(connection)) {
            Run();
            return;
        }
        openTransaction.jobClean = false;
        connection.Defer(Sent{sql, values});
    }
    int Rows() const { return PQntuples(result.get()); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result.get(), row, column),
                           static_cast<size_t>(PQgetlength(result.get(), row, column)));
    }
    int64_t Int(int row, int column) const { return std::stoll(Text(row, column)); }
    int Affected() const { return std::atoi(PQcmdTuples(result.get())); }

private:
    Connection& connection;
    std::string sql;
    std::vector<std::string> values;
    Result result;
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

// A caller's transaction waiting for a writer thread, and the answer it waits for.
struct PostgresStorage::Job {
    const std::function<void()>* work = nullptr;
    std::exception_ptr failure;  // none: landed
    bool done = false;           // guarded by jobsMutex, as is the notify, so the job may go once it is seen
    std::condition_variable finished;
};

void PostgresStorage::LockItem(Connection& c, int64_t key) {
    if (openTransaction.storage != this || !openTransaction.locked.insert(key).second) return;
    // A caller's first lock, while callers before it in the batch wait for their commit, must not wait: the batch
    // holding it might be waiting for one of theirs. It fails at once instead, and the batch commits them first.
    const bool yieldable = openTransaction.yield && openTransaction.jobClean && openTransaction.depth == 0 &&
                           openTransaction.othersWaiting();
    openTransaction.jobClean = false;
    c.Defer(Sent{yieldable ? LOCK_FREE_ITEM : LOCK_ITEM, {std::to_string(key)}, yieldable, key});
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

PostgresStorage::~PostgresStorage() {
    {
        std::lock_guard lock(jobsMutex);
        stopping = true;
    }
    jobsQueued.notify_all();
    for (auto& writer : writers) writer.join();  // after the queued transactions have landed
}

std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& url, int connections, std::string& error) {
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(url));
    // A few writers with large batches beat many with small ones: every batch is a commit (a flush to disk on the
    // database's side) and a connection busy there.
    const int writerCount = std::max(1, connections / 4);
    for (int i = 0; i < std::max(1, connections - writerCount) + writerCount; ++i) {
        auto connection = Connection::Open(url, error);
        if (!connection) return nullptr;
        (static_cast<int>(storage->writerConnections.size()) < writerCount ? storage->writerConnections : storage->idle)
            .push_back(std::move(connection));
    }
    if (!storage->Migrate(error)) return nullptr;
    for (auto& connection : storage->writerConnections)
        storage->writers.emplace_back([raw = storage.get(), c = connection.get()] { raw->WriterLoop(*c); });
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
    if (inTransaction) c.Defer(Sent::Fixed("SAVEPOINT update_user"));
    Query q(c,
            "UPDATE users SET username = $1, display_name = $2, email = NULLIF($3::text, ''), password_hash = $4,"
            " custom_id = NULLIF($5::text, ''), facebook_id = NULLIF($6::text, ''), lang_tag = $7, metadata = $8,"
            " update_time = $9 WHERE id = $10");
    q.Bind(user.username).Bind(user.displayName).Bind(user.email).Bind(user.passwordHash).Bind(user.customId);
    q.Bind(user.facebookId).Bind(user.langTag).Bind(user.metadata).Bind(user.updateTime).Bind(user.id);
    const bool updated = q.Run();
    if (inTransaction) c.Defer(Sent::Fixed(updated ? "RELEASE update_user" : "ROLLBACK TO update_user"));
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
    q.Apply();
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
    q.Bind(edge.userId).Bind(edge.friendId).Bind(int64_t{edge.state}).Bind(edge.updateTime).Apply();
}

void PostgresStorage::DeleteEdge(const std::string& userId, const std::string& friendId) {
    Lease lease(*this);
    LockItem(lease.Get(), PairKey(userId, friendId));
    Query q(lease.Get(), "DELETE FROM friend_edges WHERE user_id = $1 AND friend_id = $2");
    q.Bind(userId).Bind(friendId).Apply();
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
    q.Bind(int64_t{e.numScore}).Bind(e.metadata).Bind(e.createTime).Bind(e.updateTime).Apply();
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
        c.Defer(Sent::Fixed("SAVEPOINT " + name));
        const auto lockedBefore = openTransaction.locked;
        try {
            work();
            c.Defer(Sent::Fixed("RELEASE " + name));
            Execute(c, std::nullopt);  // so a deferred write that fails fails this work, not the one around it
        } catch (...) {
            try {
                Execute(c, std::nullopt);
            } catch (...) {
            }
            // Rolling back to the savepoint also lets go of the item locks taken after it.
            try {
                c.Pipeline({{Sent::Fixed("ROLLBACK TO " + name)}});
            } catch (...) {
            }
            openTransaction.locked = lockedBefore;
            throw;
        }
        return;
    }
    Job job;
    job.work = &work;
    std::unique_lock lock(jobsMutex);
    jobs.push_back(&job);
    jobsQueued.notify_one();
    job.finished.wait(lock, [&] { return job.done; });
    if (job.failure) std::rethrow_exception(job.failure);
}

size_t PostgresStorage::QueuedWrites() {
    std::lock_guard lock(jobsMutex);
    return jobs.size();
}

void PostgresStorage::Answer(std::vector<Job*>& answered, std::exception_ptr failure) {
    // Every copy of the failure is handed over before anyone hears of it, so this thread holds none by then: the
    // last caller to let go of it frees it, on its own thread, after it has read it.
    for (Job* job : answered) job->failure = failure;
    failure = nullptr;
    std::lock_guard lock(jobsMutex);
    for (Job* job : answered) {
        job->done = true;
        job->finished.notify_one();
    }
    answered.clear();
}

void PostgresStorage::WriterLoop(Connection& c) {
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
        RunBatch(c, batch);
    }
}

namespace {

// The failure of a COMMIT's answer, or none when it committed (an aborted transaction "commits" as a rollback).
std::exception_ptr CommitFailure(PostgresStorage::Connection& c, const Result& result) {
    if (Succeeded(result) && std::string_view(PQcmdStatus(result.get())) == "COMMIT") return nullptr;
    return std::make_exception_ptr(
        std::runtime_error("commit failed: " + (Succeeded(result) ? std::string("the transaction was rolled back")
                                                                  : c.ErrorOf(result.get()))));
}

}  // namespace

void PostgresStorage::RunBatch(Connection& c, std::vector<Job*>& batch) {
    std::vector<Job*> landed;  // ran without a fault, waiting for the commit
    Job* tail = nullptr;       // its work returned; its last statements go ahead with the next ones sent
    std::unordered_set<int64_t> lockedBeforeJob, tailKeys;
    bool open = false;
    openTransaction = {};
    openTransaction.storage = this;
    openTransaction.connection = &c;
    struct Close {
        ~Close() { openTransaction = {}; }
    } close;
    openTransaction.othersWaiting = [&] { return !landed.empty() || tail; };
    openTransaction.tailLanded = [&] {
        landed.push_back(tail);
        tail = nullptr;
        openTransaction.pendingOwner = 0;
    };
    openTransaction.tailFailed = [&](Connection& conn, const std::string& error, std::vector<Sent> rest,
                                     bool lastIsCallers) {
        // That caller alone is refused: its savepoint (still open, as its release was skipped) is rolled back and
        // its item locks taken again, as the current caller may rely on one it found held.
        std::vector<Job*> refused{tail};
        tail = nullptr;
        openTransaction.pendingOwner = 0;
        Answer(refused, std::make_exception_ptr(std::runtime_error("SQL step failed: " + error)));
        std::vector<Sent> again;
        for (const int64_t key : tailKeys) again.push_back(Sent{LOCK_ITEM, {std::to_string(key)}, false, key});
        for (auto& sent : rest) again.push_back(std::move(sent));
        auto results = conn.Pipeline({{Sent::Fixed("ROLLBACK TO job"), Sent::Fixed("RELEASE job")}, again});
        if (!Succeeded(results[0][0]) || !Succeeded(results[0][1]))
            throw std::runtime_error("SQL step failed: " + conn.ErrorOf(results[0][0].get()));
        return Judge(conn, again, results[1], lastIsCallers);
    };
    openTransaction.yield = [&](Connection& conn, const Sent& busy, std::vector<Sent> rest, bool lastIsCallers) {
        // The callers before this one land now; this one waits for its item in a transaction of its own, with
        // nothing of theirs held, and goes on where it stood (it had neither locked nor written anything).
        std::vector<Sent> again{Sent::Fixed("BEGIN"), Sent::Fixed("SAVEPOINT job"),
                                Sent{LOCK_ITEM, busy.values, false, busy.lockKey}};
        for (auto& sent : rest) again.push_back(std::move(sent));
        // Answered before this one waits, so the commit is the round trip's end.
        auto results = conn.Pipeline({{Sent::Fixed("ROLLBACK TO job")}, {Sent::Fixed("COMMIT")}});
        Answer(landed, CommitFailure(conn, results[1][0]));
        openTransaction.locked = {busy.lockKey};
        lockedBeforeJob.clear();
        if (!Succeeded(results[0][0]))
            throw std::runtime_error("SQL step failed: " + conn.ErrorOf(results[0][0].get()));
        auto waited = conn.Pipeline({again});
        return Judge(conn, again, waited[0], lastIsCallers);
    };
    // A caller alone in its batch needs no savepoint: its transaction is its own.
    const bool alone = batch.size() == 1;
    int callers = 0;
    for (Job* job : batch) {
        if (!open) {
            c.Revive();
            openTransaction.owner = 0;
            c.Defer(Sent::Fixed("BEGIN"));
            open = true;
            openTransaction.locked.clear();
        }
        lockedBeforeJob = openTransaction.locked;
        openTransaction.jobClean = true;
        openTransaction.depth = 0;
        openTransaction.owner = ++callers;
        std::exception_ptr failure;
        // Each caller's work in a savepoint of its own, so one caller's refused write leaves the others' in.
        try {
            if (!alone) c.Defer(Sent::Fixed("SAVEPOINT job"));
            (*job->work)();
            if (!alone) c.Defer(Sent::Fixed("RELEASE job", true));
            if (tail) {
                // This work sent nothing it waited for, so the caller before is still unsent: both go now.
                Execute(c, std::nullopt);
                landed.push_back(job);
            } else {
                tail = job;
                // Alone, its statements' failure is the commit's: it is answered with the commit's outcome.
                openTransaction.pendingOwner = alone ? 0 : callers;
                tailKeys.clear();
                for (const int64_t key : openTransaction.locked)
                    if (!lockedBeforeJob.contains(key)) tailKeys.insert(key);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Out of the handler, so the caller's copy of the failure may be the last one (see Answer).
        if (failure) {
            bool kept = false;
            if (!alone) {
                try {
                    Execute(c, std::nullopt);
                } catch (...) {
                }
                try {
                    auto results = c.Pipeline({{Sent::Fixed("ROLLBACK TO job"), Sent::Fixed("RELEASE job")}});
                    kept = Succeeded(results[0][0]) && Succeeded(results[0][1]);
                } catch (...) {
                }
            }
            c.TakePending();
            if (!kept || PQtransactionStatus(c.pg) != PQTRANS_INTRANS) {
                // The whole transaction is gone, and with it the work of the callers before this one; they get
                // the same cause.
                try {
                    c.Pipeline({{Sent::Fixed("ROLLBACK")}});
                } catch (...) {
                }
                if (tail) landed.push_back(std::exchange(tail, nullptr));
                openTransaction.pendingOwner = 0;
                open = false;
            }
            openTransaction.locked = lockedBeforeJob;
            std::vector<Job*> refused = open ? std::vector<Job*>{} : std::exchange(landed, {});
            refused.push_back(job);
            Answer(refused, std::exchange(failure, nullptr));
        }
    }
    if (!open) return;
    openTransaction.owner = 0;
    std::exception_ptr failure;
    try {
        failure = CommitFailure(c, Execute(c, Sent::Fixed("COMMIT")));
    } catch (...) {
        failure = std::current_exception();
    }
    if (tail) landed.push_back(std::exchange(tail, nullptr));  // not judged: the connection failed first
    if (failure && PQtransactionStatus(c.pg) != PQTRANS_IDLE) {
        try {
            c.Pipeline({{Sent::Fixed("ROLLBACK")}});
        } catch (...) {
        }
    }
    Answer(landed, std::move(failure));
}

void PostgresStorage::RunAlone(const std::function<void()>& work) {
    Lease lease(*this);
    Connection& c = lease.Get();
    c.Defer(Sent::Fixed("BEGIN"));
    struct Open {
        explicit Open(const void* storage, Connection* connection) {
            openTransaction = {};
            openTransaction.storage = storage;
            openTransaction.connection = connection;
        }
        ~Open() { openTransaction = {}; }
    };
    try {
        Open open(this, &c);
        work();
        if (const auto failure = CommitFailure(c, Execute(c, Sent::Fixed("COMMIT")))) std::rethrow_exception(failure);
    } catch (...) {
        try {
            Execute(c, std::nullopt);
        } catch (...) {
        }
        if (PQtransactionStatus(c.pg) != PQTRANS_IDLE) {
            try {
                c.Pipeline({{Sent::Fixed("ROLLBACK")}});
            } catch (...) {
            }
        }
        throw;
    }
}

namespace {

const char* const SEARCH_COLUMNS =
    "ticket, user_id, session_id, pod_id, game_type, custom_id, deck_rarity, mmr, score, " DATABASE_NOW_MS " - since";

QueuedSearch ReadSearch(const auto& q, int r) {
    return QueuedSearch{q.Text(r, 0), q.Text(r, 1), q.Text(r, 2), q.Text(r, 3), q.Text(r, 4),
                        q.Text(r, 5), static_cast<int>(q.Int(r, 6)), std::stod(q.Text(r, 7)),
                        q.Int(r, 8), q.Int(r, 9)};
}

// The search's first nine columns, in SEARCH_COLUMNS' order: the other half of ReadSearch.
auto& BindSearch(auto& q, const QueuedSearch& search) {
    return q.Bind(search.ticket)
        .Bind(search.userId)
        .Bind(search.sessionId)
        .Bind(search.podId)
        .Bind(search.gameType)
        .Bind(search.customId)
        .Bind(int64_t{search.deckRarity})
        .Bind(ExactText(search.mmr))
        .Bind(search.score);
}

}  // namespace

void PostgresStorage::QueueSearch(const QueuedSearch& search) {
    Lease lease(*this);
    Query queue(lease.Get(),
                "INSERT INTO pairing_queue (ticket, user_id, session_id, pod_id, game_type, custom_id, deck_rarity, mmr,"
                " score, since) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, " DATABASE_NOW_MS
                ") ON CONFLICT (user_id)"
                " DO UPDATE SET ticket = excluded.ticket, session_id = excluded.session_id, pod_id = excluded.pod_id,"
                " game_type = excluded.game_type, custom_id = excluded.custom_id, deck_rarity = excluded.deck_rarity,"
                " mmr = excluded.mmr, score = excluded.score, since = excluded.since, seq = DEFAULT, host_pod = '',"
                " partner = ''");
    BindSearch(queue, search).Run();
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

bool PostgresStorage::PairingTurn(int64_t staleMs, const PairingPick& pick) {
    bool turn = false;
    const auto takeTurn = [&] {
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
    };
    // Not batched: the turn's pick may take a while, and no caller should wait for it.
    if (openTransaction.storage == this)
        RunInTransaction(takeTurn);
    else
        RunAlone(takeTurn);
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
            const std::string& wanted = partner;  // a lambda may not capture a structured binding in every compiler
            const auto other = std::find_if(rows.begin(), rows.end(),
                                            [&](const auto& row) { return std::get<1>(row).ticket == wanted; });
            if (other != rows.end() && !paired.contains(partner)) {
                pairs.emplace_back(search, std::get<1>(*other));
                paired.insert(search.ticket);
                paired.insert(partner);
                continue;
            }
            // Its partner was withdrawn since the turn: back into the queue, keeping its place and its wait.
            Query back(c, "INSERT INTO pairing_queue (ticket, user_id, session_id, pod_id, game_type, custom_id,"
                          " deck_rarity, mmr, score, since, seq) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, "
                          DATABASE_NOW_MS " - $10, $11) ON CONFLICT DO NOTHING");
            BindSearch(back, search).Bind(search.waitedMs).Bind(seq).Run();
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
