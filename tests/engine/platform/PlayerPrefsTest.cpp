/*
 * Checks PlayerPrefs as a typed key-value store kept in one JSON file: the constructor loads the
 * file, setters and deletions change the values in memory, and Save writes them out. Most tests
 * therefore save with one object and then look at the file itself or load it into a second object.
 * Each test that touches the disk works in its own temporary folder, so files left by one cannot
 * reach another. Failures are observed through LogCapture, which has to exist before the call
 * whose messages it should record.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TempFolder.h"

namespace arvolt {
namespace {

// Binary mode keeps the bytes as they are, so contents can be compared exactly. A file that is
// empty or cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no specified order; sorting makes the result comparable with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PlayerPrefs, ValuesSurviveSaveAndReloadWithTheirTypes) {
    test::TempFolder folder;
    // The folder "nested" does not exist yet, so Save has to create it.
    std::filesystem::path file = folder.path / "nested" / PlayerPrefs::FILE_NAME;
    {
        // The block ends this object before the file is loaded again, so the values below can only
        // come from disk.
        PlayerPrefs prefs(file);
        prefs.SetInt("PREF_LANGUAGE", 15);
        prefs.SetFloat("MUSIC_OPTION", -15.0f);
        prefs.SetFloat("SOUND_FX_OPTION", 2.5f);
        prefs.SetString("PREF_CURRENT_MENU", "MAIN \xC3\xBC\"quoted\"");
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.IsDirty());
    }
    PlayerPrefs reloaded(file);
    EXPECT_EQ(reloaded.GetInt("PREF_LANGUAGE", -1), 15);
    EXPECT_FLOAT_EQ(reloaded.GetFloat("MUSIC_OPTION", 0), -15.0f);  // a whole float stays a float
    EXPECT_FLOAT_EQ(reloaded.GetFloat("SOUND_FX_OPTION", 0), 2.5f);
    EXPECT_EQ(reloaded.GetString("PREF_CURRENT_MENU"), "MAIN \xC3\xBC\"quoted\"");
    // A value read as another type gives the default, as a missing one does.
    EXPECT_EQ(reloaded.GetInt("MUSIC_OPTION", 7), 7);
    // The stored number 15 is not converted to "15"; the caller's default comes back.
    EXPECT_EQ(reloaded.GetString("PREF_LANGUAGE", "none"), "none");
    EXPECT_EQ(reloaded.GetInt("ABSENT", -1), -1);
    EXPECT_TRUE(reloaded.HasKey("PREF_LANGUAGE"));
    EXPECT_FALSE(reloaded.HasKey("ABSENT"));
}

TEST(PlayerPrefs, SaveReplacesTheFileWithoutLeavingTemporaryFiles) {
    test::TempFolder folder;
    std::filesystem::path file = folder.path / PlayerPrefs::FILE_NAME;
    PlayerPrefs prefs(file);
    prefs.SetInt("A", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("A", 2);
    ASSERT_TRUE(prefs.Save());
    // Comparing the whole listing, not just looking for the file, is what catches a leftover
    // temporary file under whatever name.
    EXPECT_EQ(FileNames(folder.path), std::vector<std::string>{PlayerPrefs::FILE_NAME});
    nlohmann::json stored = nlohmann::json::parse(ReadAll(file));
    EXPECT_EQ(stored, nlohmann::json({{"A", 2}}));
}

TEST(PlayerPrefs, DeleteKeyAndDeleteAllReachTheFile) {
    test::TempFolder folder;
    std::filesystem::path file = folder.path / PlayerPrefs::FILE_NAME;
    PlayerPrefs prefs(file);
    prefs.SetInt("KEEP", 1);
    prefs.SetInt("DROP", 2);
    prefs.DeleteKey("DROP");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), nlohmann::json({{"KEEP", 1}}));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("KEEP"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), nlohmann::json::object());
    EXPECT_FALSE(PlayerPrefs(file).HasKey("KEEP"));
}

TEST(PlayerPrefs, UnreadableFileIsMovedAsideWithOneErrorAndTheGameStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The cases fail at different depths: two are not valid JSON, one is valid but has an array at
    // the top, and one is an object whose value is itself an array, which no preference type can
    // hold.
    const Case cases[] = {
        {"cut off", "{\"PREF_LANGUAGE\": 1"},
        {"not an object", "[1, 2]"},
        {"nested value", "{\"PREF_LANGUAGE\": [15]}"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        std::filesystem::path file = folder.path / PlayerPrefs::FILE_NAME;
        WriteAll(file, c.content);
        // Loading happens in the constructor, so the capture must start before prefs is built.
        LogCapture log;
        PlayerPrefs prefs(file);
        EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 1);
        EXPECT_TRUE(log.Contains("Preferences file " + file.string() + " is unreadable"));
        EXPECT_FALSE(prefs.HasKey("PREF_LANGUAGE"));

        // The broken file is kept byte for byte beside the new one.
        std::vector<std::string> names = FileNames(folder.path);
        // One name means the broken file was renamed, not copied, and no new file is written
        // before the first Save. The assertion also guards names[0] below.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("prefs.json.broken-"));
        EXPECT_EQ(ReadAll(folder.path / names[0]), c.content);

        prefs.SetInt("PREF_LANGUAGE", 10);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(PlayerPrefs(file).GetInt("PREF_LANGUAGE"), 10);
        EXPECT_EQ(FileNames(folder.path).size(), 2u);
    }
}

TEST(PlayerPrefs, MissingFileIsAQuietEmptyStartAndMemoryModeWritesNothing) {
    test::TempFolder folder;
    LogCapture log;
    PlayerPrefs fromFile(folder.path / PlayerPrefs::FILE_NAME);
    EXPECT_FALSE(fromFile.HasKey("X"));
    EXPECT_TRUE(log.Entries().empty());

    // Without a file, Save has nothing to write but still reports success, so callers need no
    // special case.
    PlayerPrefs memory;
    memory.SetString("X", "y");
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(memory.GetString("X"), "y");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST(PlayerPrefs, SaveIntoAnUnwritableFolderFailsWithAnError) {
    test::TempFolder folder;
    // A regular file in the folder's place blocks the write even when the tests run as root, which
    // permission bits would not.
    std::filesystem::path blocker = folder.path / "file";
    WriteAll(blocker, "x");  // a file where the folder should be
    PlayerPrefs prefs(blocker / PlayerPrefs::FILE_NAME);
    prefs.SetInt("A", 1);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    // The failed save leaves the change marked as unsaved.
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(log.Contains("Preferences not saved: "));
}

TEST(PlayerPrefs, DefaultFileLivesInTheConfigFolder) {
    // An override left in place would win over XDG_CONFIG_HOME and hide the value set below.
    Paths::ResetOverrides();
    test::ScopedEnv config("XDG_CONFIG_HOME", "/tmp/arvolt-config-test");
    EXPECT_EQ(PlayerPrefs::DefaultFile(), std::filesystem::path("/tmp/arvolt-config-test/arvolt/prefs.json"));
}

}  // namespace
}  // namespace arvolt
