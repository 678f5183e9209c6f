/*
 * Checks how the static lookups of Paths choose a folder: an override set in code wins over an
 * environment variable, and a fallback serves when neither gives a usable value. Overrides and
 * environment belong to the whole process, so the fixture clears the former around each test and
 * ScopedEnv objects restore the latter when they leave scope. The last two tests point the content
 * folder at the fixture files and check which paths resolve and what a read returns for found,
 * refused and absent files.
 */
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include "engine/platform/TempFolder.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

const std::filesystem::path FIXTURE_CONTENT = arvolt::test::FixturesDir() / "engine" / "content";

class PathsTest : public ::testing::Test {
protected:
    // Clearing before as well as after keeps a test independent of overrides that code outside
    // this fixture left in the same process.
    void SetUp() override { Paths::ResetOverrides(); }
    void TearDown() override { Paths::ResetOverrides(); }
};

TEST_F(PathsTest, DataAndConfigFoldersFollowTheXdgVariablesWithHomeFallbacks) {
    struct Case {
        const char* name;
        std::optional<std::string> xdgData;
        std::optional<std::string> xdgConfig;
        const char* data;
        const char* config;
    };
    const Case cases[] = {
        {"set", "/srv/data", "/srv/config", "/srv/data/arvolt", "/srv/config/arvolt"},
        {"unset", std::nullopt, std::nullopt, "/home/p/.local/share/arvolt", "/home/p/.config/arvolt"},
        {"empty", "", "", "/home/p/.local/share/arvolt", "/home/p/.config/arvolt"},
        // Relative values are invalid by the XDG rules and ignored.
        {"relative", "data", "config", "/home/p/.local/share/arvolt", "/home/p/.config/arvolt"},
    };
    test::ScopedEnv home("HOME", "/home/p");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A nullopt removes the variable while "" sets it to an empty string; both must lead to
        // the fallback under HOME.
        test::ScopedEnv data("XDG_DATA_HOME", c.xdgData);
        test::ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfig);
        EXPECT_EQ(Paths::PersistentDataPath(), std::filesystem::path(c.data));
        EXPECT_EQ(Paths::ConfigPath(), std::filesystem::path(c.config));
    }
}

TEST_F(PathsTest, OverridesWinOverTheEnvironment) {
    test::ScopedEnv data("XDG_DATA_HOME", "/srv/data");
    test::ScopedEnv content("ARVOLT_CONTENT_DIR", "/srv/content");
    EXPECT_EQ(Paths::StreamingAssetsPath(), std::filesystem::path("/srv/content"));
    Paths::SetPersistentDataPath("/tmp/a");
    Paths::SetConfigPath("/tmp/b");
    Paths::SetStreamingAssetsPath("/tmp/c");
    EXPECT_EQ(Paths::PersistentDataPath(), std::filesystem::path("/tmp/a"));
    EXPECT_EQ(Paths::ConfigPath(), std::filesystem::path("/tmp/b"));
    EXPECT_EQ(Paths::StreamingAssetsPath(), std::filesystem::path("/tmp/c"));
    // An empty path takes the override away instead of becoming the folder, so the lookup returns
    // to ARVOLT_CONTENT_DIR, which is still set.
    Paths::SetStreamingAssetsPath({});
    EXPECT_EQ(Paths::StreamingAssetsPath(), std::filesystem::path("/srv/content"));
}

TEST_F(PathsTest, WithoutSettingTheContentBesideTheProgramIsFound) {
    test::ScopedEnv content("ARVOLT_CONTENT_DIR", std::nullopt);
    // Test programs sit in the build folder's bin/, which has share/arvolt/content beside it as an installed game.
    EXPECT_EQ(Paths::StreamingAssetsPath(), arvolt::test::GameContentDir());
}

TEST_F(PathsTest, StreamingAssetsCannotEscapeTheContentFolder) {
    Paths::SetStreamingAssetsPath(FIXTURE_CONTENT);
    struct Case {
        const char* path;
        bool allowed;
    };
    // What counts is where the path ends: "pictures/../../secret" goes one folder down and two up,
    // so it lands outside. "pictures/.." ends on the content folder itself and is refused as well,
    // like the empty path.
    const Case cases[] = {
        {"hello.json", true},
        {"pictures/card_back.png", true},
        {"./hello.json", true},
        {"..", false},
        {"../hello.json", false},
        {"pictures/../../secret", false},
        {"pictures/..", false},
        {"/etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<std::filesystem::path> resolved = Paths::StreamingAsset(c.path);
        EXPECT_EQ(resolved.has_value(), c.allowed);
        if (resolved) {
            // Paths compare element by element without being normalised, so "./hello.json" must
            // come back with its dot kept.
            EXPECT_EQ(*resolved, FIXTURE_CONTENT / c.path);
        }
        Paths::ReadResult read = Paths::ReadStreamingAsset(c.path);
        if (!c.allowed) {
            EXPECT_FALSE(read.bytes);
            EXPECT_EQ(read.error, std::string("refused content path outside the content folder: ") + c.path);
        }
    }
}

TEST_F(PathsTest, ReadingAStreamingAssetGivesItsBytesOrAnErrorNamingTheFile) {
    Paths::SetStreamingAssetsPath(FIXTURE_CONTENT);
    Paths::ReadResult found = Paths::ReadStreamingAsset("hello.json");
    ASSERT_TRUE(found.bytes);
    EXPECT_EQ(*found.bytes, "{\"hello\": \"content\"}\n");

    Paths::ReadResult missing = Paths::ReadStreamingAsset("absent.json");
    EXPECT_FALSE(missing.bytes);
    EXPECT_EQ(missing.error, "cannot open " + (FIXTURE_CONTENT / "absent.json").string() + ": No such file or directory");
}

}  // namespace
}  // namespace arvolt
