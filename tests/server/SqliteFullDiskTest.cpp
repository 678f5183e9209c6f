// The database on a full disk: a write that cannot land fails with the disk's own reason, leaves nothing half
// written, and the database works on once there is room.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "FullDiskVfs.h"
#include "server/storage/SqliteStorage.h"

namespace arvolt::test {
namespace {

// The key alone tells two of these objects apart, since collection, user and version are the same.
StorageObject Object(const std::string& key) {
    StorageObject object;
    object.collection = "decks";
    object.key = key;
    object.userId = "u1";
    object.value = std::string(2'000, 'x');
    object.version = "v1";
    return object;
}

TEST(SqliteOnAFullDisk, AFailedWriteNamesTheFullDiskAndLeavesNothingHalfWritten) {
    // Declared before `storage`, so it is destroyed after the database even when a failed
    // assertion leaves the test early.
    FullDiskVfs vfs;
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("arvolt-full-disk-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    std::string error;
    auto storage = SqliteStorage::Open((folder / "arvolt.db").string(), error);
    ASSERT_TRUE(storage) << error;

    // Set after Open has succeeded, so the failure caught below comes from the write and not from
    // creating the database.
    FullDiskVfs::full = true;
    std::string message;
    try {
        storage->RunInTransaction([&] {
            storage->WriteObject(Object("a"));
            storage->WriteObject(Object("b"));
        });
    } catch (const std::exception& failure) {
        message = failure.what();
    }
    FullDiskVfs::full = false;
    EXPECT_NE(message.find("database or disk is full"), std::string::npos) << message;
    // SQLite can end a transaction by itself on a full disk. A ROLLBACK sent after that fails with
    // this text, which must not replace the real reason.
    EXPECT_EQ(message.find("no transaction is active"), std::string::npos) << message;
    EXPECT_FALSE(storage->ReadObject("decks", "a", "u1"));
    EXPECT_FALSE(storage->ReadObject("decks", "b", "u1"));

    storage->RunInTransaction([&] { storage->WriteObject(Object("a")); });
    EXPECT_TRUE(storage->ReadObject("decks", "a", "u1"));
    // Closes the database before its folder is removed, as Windows refuses to delete open files.
    storage.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace arvolt::test
