/*
 * Exercises saving, loading, crash recovery and deletion of a player profile on real files in a
 * temporary folder. A test builds a PlayerStatsStore on a path in the fixture's folder, changes
 * the files through the store or with raw writes, and judges the outcome by what Load returns and
 * which files remain. The profiles differ in their money alone, so the amount tells which save a
 * loaded profile came from. Where logged load failures matter, a LogCapture is created before the
 * Load whose messages it counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "base/Log.h"
#include "rules/player/PlayerStatsFile.h"
#include "player/PlayerStatsStore.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

// GoogleTest constructs a new fixture object per test, so files left by one test do not reach the
// next.
class PlayerStatsStoreTest : public ::testing::Test {
protected:
    PlayerStatsStoreTest() {
        // The process id separates test programs running side by side, and the random number
        // separates the fixtures within one program.
        std::random_device seed;
        folder =
            fs::temp_directory_path() / ("arvolt-store-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        fs::create_directories(folder);
        file = folder / "unimportantFileYouCanDeleteIt.not";
    }
    ~PlayerStatsStoreTest() override {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // this destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(folder, error);
    }

    static PlayerStats Profile(int money) {
        PlayerStats stats(133'000'000'000'000'000);
        stats.money = money;
        return stats;
    }
    // Looks at the folder itself, not its subfolders. The suffix may stand anywhere in the name,
    // so kept files with something after it are counted too. The order of the result is
    // unspecified.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(PlayerStatsStore::BROKEN_SUFFIX) != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before the next line reads or renames it. Former content is truncated.
    void WriteRaw(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path folder;
    fs::path file;
};

TEST_F(PlayerStatsStoreTest, SaveThenLoadAndTheFormerFileBecomesTheBackup) {
    PlayerStatsStore store(file);
    // With neither a main file nor a backup, Load returns an empty optional and does not throw.
    EXPECT_FALSE(store.Load().has_value());
    store.Save(Profile(1));
    store.Save(Profile(2));
    EXPECT_EQ(store.Load()->money, 2);
    // The backup is read and decoded directly, because Load would return the main file's profile
    // and say nothing about the backup.
    EXPECT_EQ(PlayerStatsFile::Decode([&] {
                  std::ifstream in(store.BackupFile());
                  return std::string(std::istreambuf_iterator<char>(in), {});
              }())
                  .money,
              1);
    EXPECT_FALSE(fs::exists(store.TempFile()));
}

TEST_F(PlayerStatsStoreTest, AnUnreadableFileIsLoggedMovedAsideAndTheBackupLoaded) {
    PlayerStatsStore store(file);
    store.Save(Profile(1));
    // The second save is what creates the backup: it turns the file holding money 1 into the
    // backup, the one readable copy once the main file is overwritten below.
    store.Save(Profile(2));
    WriteRaw(file, "garbage that is not a profile\n");
    LogCapture log;
    const auto loaded = store.Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->money, 1);
    EXPECT_EQ(log.Count("LoadPlayerStats failed: the file is not valid Base64"), 1);
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside.front());
    // The broken text has to survive unchanged, so the file is moved aside and not rewritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "garbage that is not a profile\n");
    // Load returns the backup's profile without putting a main file back in place.
    EXPECT_FALSE(fs::exists(file));

    // The next save does not rotate the restored backup away while no main file exists.
    store.Save(Profile(3));
    EXPECT_EQ(store.Load()->money, 3);
    EXPECT_TRUE(fs::exists(store.BackupFile()));
}

TEST_F(PlayerStatsStoreTest, TwoBrokenFilesAreBothKeptAndNoProfileLoads) {
    PlayerStatsStore store(file);
    WriteRaw(file, "x");
    WriteRaw(store.BackupFile(), "y");
    LogCapture log;
    EXPECT_FALSE(store.Load().has_value());
    EXPECT_EQ(log.Count("LoadPlayerStats failed: "), 2);
    EXPECT_EQ(AsideFiles().size(), 2u);
    // The first Load moved both files away, so this adds one broken main file and no backup: 2
    // kept files become 3.
    WriteRaw(file, "x");
    EXPECT_FALSE(store.Load().has_value());
    EXPECT_EQ(AsideFiles().size(), 3u);  // a second failure never overwrites the first one kept
}

TEST_F(PlayerStatsStoreTest, AWriterKilledAtAnyByteOrStepAlwaysLeavesAGoodProfile) {
    const std::string newText = PlayerStatsFile::Encode(Profile(2));
    const std::string backupText = PlayerStatsFile::Encode(Profile(0));
    const std::string currentText = PlayerStatsFile::Encode(Profile(1));
    // The state two good saves leave behind, written directly so that a thousand runs stay quick.
    auto prepare = [&] {
        // Clearing the folder also removes the temporary file that the previous simulated crash
        // may have left.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteRaw(PlayerStatsStore(file).BackupFile(), backupText);
        WriteRaw(file, currentText);
    };
    LogCapture log;
    // The bound is inclusive: a text of n bytes gives n runs that crash and a last one, with cut
    // equal to n, that completes and must load as money 2.
    for (size_t cut = 0; cut <= newText.size(); ++cut) {
        prepare();
        PlayerStatsStore writer(file);
        writer.faults.writeLimit = cut;
        if (cut < newText.size()) {
            EXPECT_THROW(writer.SaveText(newText), PlayerStatsStore::SimulatedCrash);
        } else {
            writer.SaveText(newText);
        }
        // A new store on the same path plays the restarted program: it has none of the writer's
        // faults and knows just what is on disk.
        const auto loaded = PlayerStatsStore(file).Load();
        ASSERT_TRUE(loaded.has_value()) << "cut at byte " << cut;
        EXPECT_EQ(loaded->money, cut < newText.size() ? 1 : 2) << "cut at byte " << cut;
    }
    for (int step = 0; step < PlayerStatsStore::STEP_COUNT; ++step) {
        prepare();
        PlayerStatsStore writer(file);
        writer.faults.stopBefore = static_cast<PlayerStatsStore::Step>(step);
        EXPECT_THROW(writer.SaveText(newText), PlayerStatsStore::SimulatedCrash);
        const auto loaded = PlayerStatsStore(file).Load();
        ASSERT_TRUE(loaded.has_value()) << "stopped before step " << step;
        // Up to the replacing rename the last good profile loads (from the backup between the two renames).
        const bool replaced = step > static_cast<int>(PlayerStatsStore::Step::REPLACE);
        EXPECT_EQ(loaded->money, replaced ? 2 : 1) << "stopped before step " << step;
    }
    // A half-written temporary file must not be taken for a profile, and a main file missing
    // between the renames must not be reported as a failed load.
    EXPECT_EQ(log.Count("LoadPlayerStats failed: "), 0);
}

TEST_F(PlayerStatsStoreTest, ASaveIntoAFolderThatCannotBeWrittenFailsAndKeepsTheOldFile) {
    PlayerStatsStore store(file);
    store.Save(Profile(1));
    // A directory at that path makes the open fail for a privileged user too, whom removed write
    // permissions would not stop.
    fs::create_directory(store.TempFile());  // the temporary file cannot be opened for writing
    EXPECT_THROW(store.Save(Profile(2)), std::runtime_error);
    // The save fails while writing the temporary file, before the main file is touched.
    EXPECT_EQ(store.Load()->money, 1);
}

TEST_F(PlayerStatsStoreTest, DeleteRemovesTheProfileAndItsBackup) {
    PlayerStatsStore store(file);
    store.Save(Profile(1));
    // Without a second save there would be no backup for Delete to remove.
    store.Save(Profile(2));
    store.Delete();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(store.BackupFile()));
    EXPECT_FALSE(store.Load().has_value());
}

TEST_F(PlayerStatsStoreTest, TheFirstSaveCreatesTheDataFolder) {
    // Two folder levels are missing here, so creating just the last one would not be enough.
    PlayerStatsStore store(folder / "new" / "folder" / "profile.not");
    store.Save(Profile(4));
    EXPECT_EQ(store.Load()->money, 4);
}

}  // namespace
}  // namespace arvolt
