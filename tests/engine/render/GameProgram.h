#pragma once
// Test helper: starts the game program itself, without a display and never through a shell, with a clean
// environment (offscreen video, dummy audio, temporary config and data folders under home). A run that does not
// end within a bound is killed and reported, so a program that hangs fails its test instead of holding the suite.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/TempFolder.h"
#include "support/TestPaths.h"

namespace arvolt::test {

struct ProgramRun {
    int exitCode = -1;
    std::string errors;  // what the program wrote to stderr
    std::string output;  // and to stdout
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Longer than any run of the game's tests takes even under sanitizers on two cores.
inline constexpr std::chrono::seconds PROGRAM_TIME_LIMIT{120};

// Waits for the child; kills it once the limit has passed (exit code -1 then).
inline int WaitBounded(pid_t child, const std::string& program) {
    const auto deadline = std::chrono::steady_clock::now() + PROGRAM_TIME_LIMIT;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << program << " did not end within " << PROGRAM_TIME_LIMIT.count() << " s and was stopped";
            return -1;
        }
        ::usleep(2000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program with the arguments and a clean environment (offscreen video, dummy audio, temporary config and
// data folders under home; extraEnvironment adds or replaces settings), never through a shell, in the working folder `cwd` (empty: the test's own).
inline ProgramRun RunProgram(const std::string& program, const TempFolder& home, std::vector<std::string> arguments,
                             std::vector<std::string> extraEnvironment = {}, const std::filesystem::path& cwd = {}) {
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                 "HOME=" + home.path.string(),
                                 "XDG_CONFIG_HOME=" + (home.path / "config").string(),
                                 "XDG_DATA_HOME=" + (home.path / "data").string()};
    if (const char* asan = std::getenv("ASAN_OPTIONS")) env.push_back(std::string("ASAN_OPTIONS=") + asan);
    // An extra setting replaces the clean one of the same name ("SDL_VIDEODRIVER=" runs as on a desktop).
    std::erase_if(env, [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& extra : extraEnvironment)
            if (extra.starts_with(name)) return true;
        return false;
    });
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
    std::string outputFile = (home.path / "stdout.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t child = 0;
    ProgramRun run;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot start " << program << " (build it first)";
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.exitCode = WaitBounded(child, program);
    run.errors = ReadWholeFile(errorFile);
    run.output = ReadWholeFile(outputFile);
    return run;
}

// Runs the game of this build, bin/arvolt.
inline ProgramRun Arvolt(const TempFolder& home, std::vector<std::string> arguments,
                         std::vector<std::string> extraEnvironment = {}) {
    return RunProgram(arvolt::test::BinDir().string() + "/arvolt", home, std::move(arguments),
                      std::move(extraEnvironment));
}

}  // namespace arvolt::test
