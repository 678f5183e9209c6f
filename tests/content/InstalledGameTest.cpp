// The install rules: `cmake --install` into a temporary prefix puts the programs in bin/ and the content with its
// fonts in share/arvolt/content, and the installed game, started outside the source tree, finds its content there
// and renders a scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/TempFolder.h"
#include "engine/render/GameProgram.h"
#include "engine/render/OffscreenWindow.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

// The cmake that configured this build, as its cache records it.
std::string CMakeOfThisBuild() {
    std::ifstream cache(arvolt::test::BuildDir() / "CMakeCache.txt");
    const std::string key = "CMAKE_COMMAND:INTERNAL=";
    for (std::string line; std::getline(cache, line);) {
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return "cmake";
}

TEST(InstalledGame, RunsFromItsPrefixOutsideTheSourceTree) {
    test::TempFolder home;
    test::TempFolder prefix;
    const test::ProgramRun install = test::RunProgram(
        CMakeOfThisBuild(), home, {"--install", arvolt::test::BuildDir().string(), "--prefix", prefix.path.string()});
    ASSERT_EQ(install.exitCode, 0) << install.errors << install.output;

    for (const char* program : {"arvolt", "arvolt-tool", "arvolt-server"}) {
        const fs::path file = prefix.path / "bin" / program;
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::none) << file;
    }
    const fs::path content = prefix.path / "share" / "arvolt" / "content";
    for (const char* file : {"cards.json", "stages.json", "localizedText_en.json", "localizedText_de.json",
                             "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", "pictures/card_back.png"}) {
        EXPECT_TRUE(fs::is_regular_file(content / file)) << file << " is a file of its own, not a link";
        EXPECT_FALSE(fs::is_symlink(content / file)) << file;
    }

    // Started from an unrelated folder with no content setting: it finds the content beside its bin/ folder.
    test::TempFolder elsewhere;
    const fs::path shot = elsewhere.path / "gallery.png";
    const test::ProgramRun game =
        test::RunProgram((prefix.path / "bin" / "arvolt").string(), home,
                         {"--scene", "Gallery", "--frames", "5", "--screenshot", shot.string()}, {}, elsewhere.path);
    ASSERT_EQ(game.exitCode, 0) << game.errors;
    test::Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), 1920);
    EXPECT_GT(picture.DistinctColours(), 20);

    const test::ProgramRun check = test::RunProgram((prefix.path / "bin" / "arvolt-tool").string(), home,
                                                    {"validate-content"}, {}, elsewhere.path);
    EXPECT_EQ(check.exitCode, 0) << check.errors;
    EXPECT_EQ(check.output.rfind(R"({"cards":)", 0), 0u) << check.output;
}

}  // namespace
}  // namespace arvolt
