// Starts the game program itself, without a display, the way developers and CI take screenshots of a scene.
#include <gtest/gtest.h>

#include "engine/platform/TempFolder.h"
#include "engine/render/GameProgram.h"
#include "engine/render/OffscreenWindow.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

using test::Arvolt;
using test::ProgramRun;

TEST(GameProgram, WritesTheLastFrameOfAFixedRunAsPng) {
    test::TempFolder home;
    std::filesystem::path shot = arvolt::test::ArtefactsDir() / "engine" / "arvolt_gallery.png";
    // A picture left by an earlier run would let the test pass even if this run wrote nothing.
    std::filesystem::remove(shot);
    ProgramRun run = Arvolt(home, {"--scene", "Gallery", "--frames", "5", "--screenshot", shot.string(), "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    test::Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    // No size is given on the command line, so this is the default output size.
    EXPECT_EQ(picture.width(), 1920);
    EXPECT_EQ(picture.height(), 1080);
    // A blank or single-coloured frame would have the right size too; the colour count shows that
    // something was drawn.
    EXPECT_GT(picture.DistinctColours(), 20);
}

TEST(GameProgram, TheWindowSizeCanBeChosenAndIsLetterboxed) {
    test::TempFolder home;
    std::filesystem::path shot = home.path / "small.png";
    ProgramRun run = Arvolt(home, {"--scene", "Gallery", "--frames", "2", "--screenshot", shot.string(), "--width", "960",
                            "--height", "600"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    test::Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), 960);
    EXPECT_EQ(picture.height(), 600);
    // The 1920x1080 picture scales by min(960/1920, 600/1080) = 0.5 to 960x540, which leaves 60
    // rows, 30 above and 30 below. Row 5 lies inside the upper bar, and the tolerance of 0 demands
    // exact black.
    EXPECT_TRUE(test::Near(picture.At(480, 5), {0, 0, 0, 255}, 0));  // the bar above the canvas
}

TEST(GameProgram, BadStartsEndWithAClearMessageAndExitCode) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int exitCode;
        const char* message;
    };
    // Exit code 2 stands for a command line the program cannot accept, 1 for a valid one whose
    // content folder is absent. That folder is passed as an extra setting because the program does
    // not inherit the test's own environment.
    const Case cases[] = {
        {"unknown scene", {"--scene", "NoSuchScene"}, {}, 2, "arvolt: unknown scene \"NoSuchScene\""},
        {"frames without a file", {"--frames", "3"}, {}, 2, "arvolt: --frames needs --screenshot FILE.png"},
        {"not a number", {"--frames", "three", "--screenshot", "x.png"}, {}, 2,
         "arvolt: --frames needs a positive whole number"},
        {"unknown option", {"--fast"}, {}, 2, "arvolt: unknown option --fast"},
        {"value missing", {"--scene"}, {}, 2, "arvolt: missing value after --scene"},
        {"content folder missing", {"--scene", "Gallery"}, {"ARVOLT_CONTENT_DIR=/nonexistent/arvolt-content"}, 1,
         "arvolt: the content folder /nonexistent/arvolt-content does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder home;
        ProgramRun run = Arvolt(home, c.arguments, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The message may stand anywhere in stderr, so other output around it does not fail the
        // case.
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace arvolt
