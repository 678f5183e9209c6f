/*
 * Creates and drops throwaway PostgreSQL databases, opening a separate libpq connection for each
 * statement. CREATE and DROP connect to the server's postgres database, because PostgreSQL cannot
 * drop the database a session is connected to; Run connects to the new one. A non-empty name means
 * the object owns a database: moving clears the source's name, so one object is left to drop it.
 */
#include "TestDatabase.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <random>

namespace arvolt::test {
namespace {

// A statement that returns rows counts as failed, since its status is PGRES_TUPLES_OK.
bool Exec(const std::string& databaseUrl, const std::string& sql, std::string& error) {
    PGconn* pg = PQconnectdb(databaseUrl.c_str());
    bool ok = PQstatus(pg) == CONNECTION_OK;
    if (ok) {
        PGresult* result = PQexec(pg, sql.c_str());
        ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok) error = PQresultErrorMessage(result);
        PQclear(result);
    } else {
        error = PQerrorMessage(pg);
    }
    // Needed after a failed connection too, or its PGconn would leak.
    PQfinish(pg);
    return ok;
}

}  // namespace

std::optional<std::string> TestDatabase::ServerUrl() {
    const char* url = std::getenv("ARVOLT_TEST_POSTGRES");
    if (!url || !*url) return std::nullopt;
    return std::string(url);
}

std::optional<TestDatabase> TestDatabase::Create(std::string& error) {
    const auto server = ServerUrl();
    if (!server) {
        error = "no test PostgreSQL (ARVOLT_TEST_POSTGRES is not set)";
        return std::nullopt;
    }
    std::random_device random;
    const std::string name = "arvolt_test_" + std::to_string(random()) + std::to_string(random());
    if (!Exec(*server + "/postgres", "CREATE DATABASE " + name, error)) return std::nullopt;
    return TestDatabase(*server, name);
}

bool TestDatabase::Run(const std::string& sql, std::string& error) const {
    return Exec(url, sql, error);
}

// The parameters are moved from by then, so url is built from the two members, which are declared
// before it.
TestDatabase::TestDatabase(std::string serverUrl, std::string name)
    : serverUrl(std::move(serverUrl)), name(std::move(name)), url(this->serverUrl + "/" + this->name) {}

TestDatabase::TestDatabase(TestDatabase&& other) noexcept
    : serverUrl(std::move(other.serverUrl)), name(std::move(other.name)), url(std::move(other.url)) {
    other.name.clear();
}

TestDatabase& TestDatabase::operator=(TestDatabase&& other) noexcept {
    if (this == &other) return *this;
    // Drops the database held so far while its name is still known.
    Drop();
    serverUrl = std::move(other.serverUrl);
    name = std::move(other.name);
    url = std::move(other.url);
    other.name.clear();
    return *this;
}

TestDatabase::~TestDatabase() {
    Drop();
}

void TestDatabase::Drop() {
    if (name.empty()) return;
    std::string ignored;
    // FORCE ends sessions still open on the database, which would make the drop fail.
    Exec(serverUrl + "/postgres", "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", ignored);
    name.clear();
}

}  // namespace arvolt::test
