#pragma once
// A fresh PostgreSQL database per test, on the throwaway server tests/server/postgres/with-postgres starts (its
// base URL in ARVOLT_TEST_POSTGRES); dropped again when the test ends. Without that server there is none, and the
// tests run on SQLite alone.
#include <optional>
#include <string>

namespace arvolt::test {

class TestDatabase {
public:
    static std::optional<std::string> ServerUrl();  // the base URL, when a test PostgreSQL runs
    // Creates a new empty database; none (with the reason) when no test PostgreSQL runs or it failed.
    static std::optional<TestDatabase> Create(std::string& error);
    TestDatabase(TestDatabase&& other) noexcept;
    TestDatabase& operator=(TestDatabase&& other) noexcept;
    ~TestDatabase();

    const std::string& Url() const { return url; }
    // Runs a statement that returns no rows on this database, as another program would (e.g. to age a row).
    bool Run(const std::string& sql, std::string& error) const;

private:
    TestDatabase(std::string serverUrl, std::string name);
    void Drop();
    std::string serverUrl, name, url;
};

}  // namespace arvolt::test
