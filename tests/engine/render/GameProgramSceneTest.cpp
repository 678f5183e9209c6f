// Starts the game program itself, without a display, the way developers and CI take screenshots of a scene.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/TempFolder.h"
#include "engine/render/OffscreenWindow.h"

namespace arvolt {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string errors;  // what the program wrote to stderr
};

// Runs bin/arvolt with the arguments and a clean environment (offscreen video, dummy audio, temporary
// config and data folders), never through a shell.
ProgramRun Arvolt(const test::TempFolder& home, std::vector<std::string> arguments,
           std::vector<std::string> extraEnvironment = {}) {
    std::string program = std::string(ARVOLT_BIN_DIR) + "/arvolt";
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                 "HOME=" + home.path.string(),
                                 "XDG_CONFIG_HOME=" + (home.path / "config").string(),
                                 "XDG_DATA_HOME=" + (home.path / "data").string()};
    if (const char* asan = std::getenv("ASAN_OPTIONS")) env.push_back(std::string("ASAN_OPTIONS=") + asan);
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string errorFile = (home.path / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    ProgramRun run;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot start " << program << " (build the arvolt target first)";
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errorFile);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

TEST(GameProgram, WritesTheLastFrameOfAFixedRunAsPng) {
    test::TempFolder home;
    std::filesystem::path shot = std::filesystem::path(ARVOLT_TEST_ARTEFACTS) / "engine" / "arvolt_gallery.png";
    std::filesystem::remove(shot);
    ProgramRun run = Arvolt(home, {"--scene", "Gallery", "--frames", "5", "--screenshot", shot.string(), "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    test::Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width(), 1920);
    EXPECT_EQ(picture.height(), 1080);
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
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

}  // namespace
}  // namespace arvolt
