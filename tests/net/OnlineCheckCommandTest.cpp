// arvolt-tool online-check, run as the separate program it is, against a real server on loopback.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "LoopbackServer.h"
#include "support/TestPaths.h"

namespace arvolt::test {
namespace {

// Runs the tool as a child process and judges it by its exit code and by the JSON lines on its
// standard output, one for each step. OnlineCheck blocks until the tool has ended, so a server it
// talks to must be running beforehand and stay alive through the call. The tests expect exit code
// 0 when every step passes, 2 when a step fails or the address is refused, and 1 for bad
// arguments.
struct ToolRun {
    int exitCode = -1;
    std::vector<nlohmann::json> lines;
};

ToolRun OnlineCheck(const std::string& arguments) {
    // The command goes through the shell, which splits the arguments at spaces. Standard error is
    // dropped; only standard output is parsed.
    const std::string command = (BinDir() / "arvolt-tool").string() + " online-check " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // Comes after reading to the end of the output: pclose waits for the child, which could itself
    // be stuck writing to a full pipe.
    const int status = ::pclose(pipe);
    ToolRun run;
    // pclose gives a wait status, not the exit code, so the code has to be extracted. An end by
    // signal becomes -1, which no test expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream text(out);
    // With exceptions off, a line that is not JSON is kept as a discarded value, so it still
    // counts and fails the object check.
    for (std::string line; std::getline(text, line);) run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

TEST(OnlineCheckCommand, EveryStandardOperationPassesAgainstOurServer) {
    LoopbackServer server;
    ASSERT_TRUE(server.Running()) << server.StartError();
    const ToolRun run = OnlineCheck("--server http://127.0.0.1:" + std::to_string(server.Port()) + " --key defaultkey");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> steps;
    for (const auto& line : run.lines) {
        ASSERT_TRUE(line.is_object());
        steps.push_back(line.value("step", ""));
        // A missing "ok" counts as failed. The wrong-key test uses the opposite default, so there
        // too a missing field fails the check.
        EXPECT_TRUE(line.value("ok", false)) << line.dump();
    }
    const std::vector<std::string> expected = {
        "sign-up", "sign-in", "session-restore", "session-refresh", "account-get", "account-update",
        "account-read-back", "storage-write", "storage-read", "leaderboard-top", "leaderboard-around-me",
        "friend-sign-up", "friend-add", "friend-list", "friend-delete", "friend-list-after-delete",
        "socket-connect", "matchmaker-add", "matchmaker-remove", "summary"};
    // Comparing whole lists also catches a step that is missing, extra or out of order.
    EXPECT_EQ(steps, expected);
}

TEST(OnlineCheckCommand, AWrongKeyFailsAtTheFirstStepWithTheServersReason) {
    LoopbackServer server;
    ASSERT_TRUE(server.Running()) << server.StartError();
    const ToolRun run = OnlineCheck("--server http://127.0.0.1:" + std::to_string(server.Port()) + " --key wrong");
    EXPECT_EQ(run.exitCode, 2);
    // One line for the failed step and one closing line: the steps after a failed sign-up are not
    // reported.
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].value("step", ""), "sign-up");
    EXPECT_FALSE(run.lines[0].value("ok", true));
    EXPECT_EQ(run.lines[0].value("error", ""), "Server key invalid (401)");
    EXPECT_FALSE(run.lines[1].value("ok", true));
}

TEST(OnlineCheckCommand, PlainHttpToARemoteHostAndBadArgumentsAreRefused) {
    const ToolRun remote = OnlineCheck("--server http://game.example.com:7350");
    EXPECT_EQ(remote.exitCode, 2);
    ASSERT_FALSE(remote.lines.empty());
    EXPECT_NE(remote.lines[0].value("error", "").find("https"), std::string::npos) << remote.lines[0].dump();
    EXPECT_EQ(OnlineCheck("--server ftp://x").exitCode, 1);
    EXPECT_EQ(OnlineCheck("").exitCode, 1);
}

}  // namespace
}  // namespace arvolt::test
