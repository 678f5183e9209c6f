// The SQLite backend's one writer thread: callers' writes that queue up together land in one commit, each caller
// still all-or-nothing on its own; readers read beside an open write; transactions nest.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <random>
#include <thread>

#include "TestGate.h"
#include "server/storage/SqliteStorage.h"

namespace arvolt::test {
namespace {

StorageObject Object(const std::string& key, const std::string& value = R"({"n":1})") {
    StorageObject object;
    object.collection = "saves";
    object.key = key;
    object.userId = "u1";
    object.value = value;
    object.version = "v1";
    return object;
}

class SqliteBatches : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("arvolt-sqlite-batch-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        std::string error;
        storage = SqliteStorage::Open((folder / "arvolt.db").string(), error);
        ASSERT_TRUE(storage) << error;
    }
    void TearDown() override {
        storage.reset();
        std::filesystem::remove_all(folder);
    }
    // Waits (bounded) until `count` callers' writes are queued behind the one the writer runs.
    bool WaitUntilQueued(size_t count) {
        for (int i = 0; i < 1'000'000 && storage->QueuedWrites() < count; ++i) std::this_thread::yield();
        return storage->QueuedWrites() >= count;
    }

    std::filesystem::path folder;
    std::unique_ptr<SqliteStorage> storage;
};

TEST_F(SqliteBatches, ARefusedCallerInABatchTakesNoOtherCallersWriteWithIt) {
    Gate gate;
    auto holder = std::async(std::launch::async, [&] {
        storage->RunInTransaction([&] {
            storage->WriteObject(Object("held"));
            gate.Wait();
        });
    });
    ASSERT_TRUE(gate.WaitUntilReached());
    // These two queue behind the held one and run as one batch once it is let go.
    auto landed = std::async(std::launch::async, [&] {
        storage->RunInTransaction([&] {
            storage->WriteObject(Object("kept-1"));
            storage->WriteObject(Object("kept-2"));
        });
    });
    auto refused = std::async(std::launch::async, [&] {
        storage->RunInTransaction([&] {
            storage->WriteObject(Object("refused-1"));
            throw std::invalid_argument("version check failed");
        });
    });
    ASSERT_TRUE(WaitUntilQueued(2));
    // A reader is not held up by the open write, and does not see it before its commit.
    EXPECT_FALSE(storage->ReadObject("saves", "held", "u1"));
    gate.Open();
    holder.get();
    landed.get();
    EXPECT_THROW(refused.get(), std::invalid_argument);
    EXPECT_TRUE(storage->ReadObject("saves", "held", "u1"));
    EXPECT_TRUE(storage->ReadObject("saves", "kept-1", "u1"));
    EXPECT_TRUE(storage->ReadObject("saves", "kept-2", "u1"));
    EXPECT_FALSE(storage->ReadObject("saves", "refused-1", "u1"));
}

TEST_F(SqliteBatches, ManyThreadsWritingAtOnceAllLandAndReadBackTheirOwn) {
    constexpr int THREADS = 16;
    constexpr int WRITES = 50;
    std::vector<std::thread> writers;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < WRITES; ++i) {
                const std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
                storage->WriteObject(Object(key, "{\"i\":" + std::to_string(i) + "}"));
                // A write answered is a write every reader sees.
                const auto back = storage->ReadObject("saves", key, "u1");
                if (!back || back->value != "{\"i\":" + std::to_string(i) + "}") ++mismatches;
            }
        });
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(mismatches, 0);
    StorageBackend::ListPosition after;
    int listed = 0;
    for (;;) {
        const auto page = storage->ListObjects("saves", "u1", 0, after, 100);
        listed += static_cast<int>(page.size());
        if (page.size() < 100) break;
        after = {page.back().permissionRead, page.back().key, page.back().userId};
    }
    EXPECT_EQ(listed, THREADS * WRITES);
}

TEST_F(SqliteBatches, ATransactionInsideAnotherRollsBackAloneAndSeesTheOuterWrites) {
    storage->RunInTransaction([&] {
        storage->WriteObject(Object("outer"));
        EXPECT_TRUE(storage->ReadObject("saves", "outer", "u1"));  // its own write, before the commit
        EXPECT_THROW(storage->RunInTransaction([&] {
            storage->WriteObject(Object("inner"));
            throw std::runtime_error("inner refused");
        }),
                     std::runtime_error);
        EXPECT_FALSE(storage->ReadObject("saves", "inner", "u1"));
    });
    EXPECT_TRUE(storage->ReadObject("saves", "outer", "u1"));
    EXPECT_FALSE(storage->ReadObject("saves", "inner", "u1"));
}

}  // namespace
}  // namespace arvolt::test
