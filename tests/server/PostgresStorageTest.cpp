// The PostgreSQL backend on its own, on a fresh database of the test PostgreSQL (skipped without one): migration
// once and idempotent, all-or-nothing transactions that nest, read-then-write transactions that take turns, and a
// taken name that leaves the rest of its transaction in.
#include <gtest/gtest.h>

#include <thread>

#include "TestDatabase.h"
#include "server/storage/PostgresStorage.h"

namespace arvolt::test {
namespace {

StorageObject Object(const std::string& key, const std::string& value) {
    StorageObject object;
    object.collection = "saves";
    object.key = key;
    object.userId = "u1";
    object.value = value;
    object.version = "v1";
    return object;
}

UserRecord User(const std::string& id, const std::string& username) {
    UserRecord user;
    user.id = id;
    user.username = username;
    user.createTime = user.updateTime = 1;
    return user;
}

class Postgres : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestDatabase::ServerUrl())
            GTEST_SKIP() << "no test PostgreSQL (run under tests/server/postgres/with-postgres)";
        std::string error;
        database = TestDatabase::Create(error);
        ASSERT_TRUE(database) << error;
        storage = PostgresStorage::Open(database->Url(), 4, error);
        ASSERT_TRUE(storage) << error;
    }
    void TearDown() override {
        storage.reset();
        database.reset();
    }

    std::optional<TestDatabase> database;
    std::unique_ptr<PostgresStorage> storage;
};

TEST_F(Postgres, OpeningAgainKeepsTheDataAndPodsStartingTogetherMigrateOnce) {
    storage->WriteObject(Object("kept", R"({"n":1})"));
    std::vector<std::thread> pods;
    std::atomic<int> opened{0};
    for (int i = 0; i < 4; ++i)
        pods.emplace_back([&] {
            std::string error;
            if (auto other = PostgresStorage::Open(database->Url(), 1, error);
                other && other->ReadObject("saves", "kept", "u1"))
                ++opened;
        });
    for (auto& pod : pods) pod.join();
    EXPECT_EQ(opened, 4);
}

TEST_F(Postgres, ATransactionLandsWholeOrNotAtAllAndNests) {
    EXPECT_THROW(storage->RunInTransaction([&] {
        storage->WriteObject(Object("a", R"({"n":1})"));
        storage->WriteObject(Object("b", R"({"n":2})"));
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_FALSE(storage->ReadObject("saves", "a", "u1"));
    storage->RunInTransaction([&] {
        storage->WriteObject(Object("outer", R"({"n":1})"));
        EXPECT_TRUE(storage->ReadObject("saves", "outer", "u1"));
        EXPECT_THROW(storage->RunInTransaction([&] {
            storage->WriteObject(Object("inner", R"({"n":2})"));
            throw std::runtime_error("inner refused");
        }),
                     std::runtime_error);
    });
    EXPECT_TRUE(storage->ReadObject("saves", "outer", "u1"));
    EXPECT_FALSE(storage->ReadObject("saves", "inner", "u1"));
}

TEST_F(Postgres, ReadThenWriteTransactionsTakeTurnsSoNoUpdateIsLost) {
    storage->WriteObject(Object("counter", "0"));
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < ROUNDS; ++i)
                storage->RunInTransaction([&] {
                    const auto current = storage->ReadObject("saves", "counter", "u1");
                    storage->WriteObject(Object("counter", std::to_string(std::stoi(current->value) + 1)));
                });
        });
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(storage->ReadObject("saves", "counter", "u1")->value, std::to_string(THREADS * ROUNDS));
}

TEST_F(Postgres, ATakenNameIsRefusedWithoutUndoingTheRestOfItsTransaction) {
    ASSERT_TRUE(storage->CreateUser(User("id-1", "alice")));
    ASSERT_TRUE(storage->CreateUser(User("id-2", "bob")));
    storage->RunInTransaction([&] {
        EXPECT_FALSE(storage->CreateUser(User("id-3", "alice")));
        UserRecord bob = *storage->FindUser(StorageBackend::UserField::ID, "id-2");
        bob.username = "alice";
        EXPECT_FALSE(storage->UpdateUser(bob));
        storage->WriteObject(Object("after", R"({"n":1})"));
    });
    EXPECT_TRUE(storage->ReadObject("saves", "after", "u1"));
    EXPECT_EQ(storage->FindUser(StorageBackend::UserField::ID, "id-2")->username, "bob");
    EXPECT_FALSE(storage->FindUser(StorageBackend::UserField::ID, "id-3"));
}

TEST_F(Postgres, KeysListInByteOrderAsOnSqlite) {
    for (const char* key : {"b", "B", "a", "_", "A1", "a1"}) storage->WriteObject(Object(key, "{}"));
    std::vector<std::string> keys;
    const auto listed = storage->ListObjects("saves", "u1", 0, {}, 10);
    for (const auto& object : listed) keys.push_back(object.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A1", "B", "_", "a", "a1", "b"}));
    const StorageBackend::ListPosition afterUnderscore{listed[2].permissionRead, "_", "u1"};
    EXPECT_EQ(storage->ListObjects("saves", "u1", 0, afterUnderscore, 10).front().key, "a");
}

}  // namespace
}  // namespace arvolt::test
