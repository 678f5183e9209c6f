// Settings from flags and the config file, the program's clean stop on SIGTERM, a restart keeping sessions, and
// the pod path prefix.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "MatchFlow.h"
#include "server/core/ServerConfig.h"
#include "support/TestPaths.h"

namespace arvolt::test {
namespace {

TEST(ServerSettings, SignInAndListLimitsAreSettings) {
    const auto defaults = ServerConfig::FromArgs({});
    ASSERT_TRUE(defaults.config) << defaults.error;
    // Hashing follows the cores the server may run on unless set.
    EXPECT_EQ(defaults.config->signInThreads, 0);
    // With signInThreads left at 0, SignInThreadCount() falls back to the core count, so the raw
    // field and the effective number have to be checked apart.
    EXPECT_EQ(defaults.config->SignInThreadCount(), ServerConfig::AvailableCores());
    EXPECT_EQ(defaults.config->signInFailuresPerAccount, 10);
    EXPECT_EQ(defaults.config->signInFailuresPerAddress, 100);
    EXPECT_EQ(defaults.config->signInFailureWindowSeconds, 900);
    EXPECT_EQ(defaults.config->maxListBytes, size_t{1} << 20);
    // The JSON keys are the flag names without the leading dashes. The second argument is the
    // config that the text is applied to.
    const auto parsed = ServerConfig::FromJsonText(
        R"({"sign-in-threads": 6, "sign-in-failures-per-account": 0, "sign-in-failures-per-address": 40,)"
        R"( "sign-in-failure-window-seconds": 60, "max-list-bytes": 65536})",
        ServerConfig());
    ASSERT_TRUE(parsed.config) << parsed.error;
    EXPECT_EQ(parsed.config->signInThreads, 6);
    // A count that is set is used as it stands: 6 stays 6, whatever the number of cores.
    EXPECT_EQ(parsed.config->SignInThreadCount(), 6);
    EXPECT_EQ(parsed.config->signInFailuresPerAccount, 0);
    EXPECT_EQ(parsed.config->signInFailuresPerAddress, 40);
    EXPECT_EQ(parsed.config->signInFailureWindowSeconds, 60);
    EXPECT_EQ(parsed.config->maxListBytes, 65536u);
    EXPECT_EQ(ServerConfig::FromArgs({"--sign-in-threads", "many"}).error,
              "setting sign-in-threads has an invalid value: many");
}

TEST(ServerSettings, TheDatabaseIsSqliteUnlessAPostgresUrlIsGiven) {
    EXPECT_EQ(ServerConfig::FromArgs({}).config->database, "");
    const auto postgres =
        ServerConfig::FromArgs({"--database", "postgres://arvolt@db:5432/arvolt", "--database-connections", "8"});
    ASSERT_TRUE(postgres.config) << postgres.error;
    EXPECT_EQ(postgres.config->database, "postgres://arvolt@db:5432/arvolt");
    EXPECT_EQ(postgres.config->databaseConnections, 8);
    // The scheme is checked while the settings are parsed, so a wrong URL is reported before a
    // server or a connection exists.
    EXPECT_EQ(ServerConfig::FromArgs({"--database", "mysql://db/arvolt"}).error,
              "database must be empty (SQLite in the data folder) or a postgres:// URL");
}

TEST(ServerSettings, ThePodTimeOutIsASetting) {
    EXPECT_EQ(ServerConfig::FromArgs({}).config->podTimeoutMs, 10'000);
    const auto parsed = ServerConfig::FromJsonText(R"({"pod-timeout-ms": 1500})", ServerConfig{});
    ASSERT_TRUE(parsed.config) << parsed.error;
    EXPECT_EQ(parsed.config->podTimeoutMs, 1500);
    // "0" is a readable number, so this is the range check speaking, with its own message instead
    // of the "has an invalid value" one that unreadable text gets.
    EXPECT_EQ(ServerConfig::FromArgs({"--pod-timeout-ms", "0"}).error, "the pod time-out must be positive");
}

TEST(ServerSettings, TheSocketCloseTimeOutIsASetting) {
    EXPECT_EQ(ServerConfig::FromArgs({}).config->socketCloseTimeoutMs, 5'000);
    const auto parsed = ServerConfig::FromJsonText(R"({"socket-close-timeout-ms": 250})", ServerConfig{});
    ASSERT_TRUE(parsed.config) << parsed.error;
    EXPECT_EQ(parsed.config->socketCloseTimeoutMs, 250);
    EXPECT_EQ(ServerConfig::FromArgs({"--socket-close-timeout-ms", "1200"}).config->socketCloseTimeoutMs, 1200);
}

TEST(ServerSettings, TheCoresCountedAreThoseTheServerMayRunOn) {
    // The present mask is read first because it serves twice: to pick a CPU that may be used, and
    // to undo the pinning. Pid 0 stands for the calling thread.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    // CPU 0 may lie outside the mask, as in a container limited to CPUs 4 to 7, where this loop
    // ends with first = 4. Pinning to a forbidden CPU would make sched_setaffinity fail.
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // Counted while pinned but compared only once the mask is back, so the rest of the test
    // process does not stay on one core.
    const int pinned = ServerConfig::AvailableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(pinned, 1);
    // The expected number comes from the mask and not from the machine: a mask of CPUs 4 to 7
    // gives 4, even on a host with 64.
    EXPECT_EQ(ServerConfig::AvailableCores(), CPU_COUNT(&all));
}

TEST(ServerSettings, FlagsOverrideTheConfigFile) {
    const auto file = std::filesystem::temp_directory_path() / "arvolt-server-config-test.json";
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before FromArgs opens it.
    std::ofstream(file) << R"({"port": 9000, "server-key": "from-file", "pod-path": "pod-b", "turn-clock-ms": 5000})";
    const auto parsed = ServerConfig::FromArgs({"--config", file.string(), "--port", "9100", "--log-level", "warn"});
    // Removed before the first assertion, so a failing one leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(parsed.config) << parsed.error;
    // The port is given in both places, 9000 in the file and 9100 as a flag, and the flag wins.
    // The server key, pod path and turn clock are only in the file and must come through.
    EXPECT_EQ(parsed.config->port, 9100);
    EXPECT_EQ(parsed.config->serverKey, "from-file");
    // The file says "pod-b"; the missing leading slash is added while parsing.
    EXPECT_EQ(parsed.config->podPath, "/pod-b");
    EXPECT_EQ(parsed.config->turnClockMs, 5000);
    EXPECT_EQ(parsed.config->logLevel, ServerLog::Level::WARNING);
    // Neither the file nor a flag names these last two, so they show that reading a config file
    // leaves other defaults alone.
    EXPECT_EQ(parsed.config->dataFolder, "./arvolt-server-data");
    EXPECT_EQ(parsed.config->bindAddress, "127.0.0.1");

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // 70000 is above 65535, the highest port. A flag at the end with no value after it is reported
    // as an unexpected argument, not as a missing value.
    const std::vector<Case> bad = {
        {{"--port", "70000"}, "setting port has an invalid value: 70000"},
        {{"--nonsense", "1"}, "unknown setting: nonsense"},
        {{"--log-level", "loud"}, "log level must be debug, info, warn or error: loud"},
        {{"--port"}, "unexpected argument: --port"},
        {{"--config", "/nonexistent/arvolt.json"}, "cannot read the config file /nonexistent/arvolt.json"},
    };
    for (const auto& c : bad) {
        const auto result = ServerConfig::FromArgs(c.args);
        EXPECT_FALSE(result.config) << c.error;
        EXPECT_EQ(result.error, c.error);
    }
    EXPECT_TRUE(ServerConfig::FromArgs({"--help"}).helpShown);
}

// Runs the built program as a child process, since the signal handling and the exit status can
// only be seen from outside. The child's stderr comes back through a pipe and serves both to learn
// the port and to check the shutdown messages.
TEST(ServerProgram, StopsCleanlyOnSigterm) {
    const std::string binary = arvolt::test::BinDir().string() + "/arvolt-server";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";
    // The process id in the name keeps test processes running side by side out of each other's
    // data.
    const auto data = std::filesystem::temp_directory_path() / ("arvolt-server-program-" + std::to_string(getpid()));
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        const std::string cards = arvolt::test::SourceDir().string() + "/content/cards.json";
        // Port 0 lets the system choose a free port, which the parent then reads from the
        // "listening on" line.
        execl(binary.c_str(), binary.c_str(), "--data", data.c_str(), "--port", "0", "--cards", cards.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the forked copy without running the test
        // program's exit handlers or flushing its copied buffers; the parent then sees the pipe
        // end and fails with the log.
        _exit(127);
    }
    // The parent must give up its own write end: while it is open, read never reports the end of
    // the pipe and the loops below could wait forever.
    close(output[1]);
    std::string log;
    char buffer[512];
    std::smatch port;
    const std::regex listening("listening on 127\\.0\\.0\\.1:(\\d+)");
    // A read may return part of a line or several lines, so the search runs over all the text
    // gathered so far.
    while (!std::regex_search(log, port, listening)) {
        const ssize_t n = read(output[0], buffer, sizeof buffer);
        if (n <= 0) break;
        log.append(buffer, static_cast<size_t>(n));
    }
    // Searched again because the loop also ends when the child dies before listening. The match
    // points into log, so the port must be taken from it before more text is appended.
    ASSERT_TRUE(std::regex_search(log, port, listening)) << log;
    EXPECT_EQ(HttpCall(static_cast<uint16_t>(std::stoi(port[1])), "GET", "/healthcheck").body, "{}");
    kill(child, SIGTERM);
    // Draining to the end of the pipe before waitpid keeps the child from blocking on a full pipe
    // while it logs its shutdown. A read of 0 ends the loop, an error leaves through the break.
    while (const ssize_t n = read(output[0], buffer, sizeof buffer)) {
        if (n < 0) break;
        log.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(output[0]);
    // WIFEXITED tells a normal exit from death by the signal: a program that did not handle
    // SIGTERM would be killed by it and fail here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_NE(log.find("SIGTERM received, stopping"), std::string::npos) << log;
    EXPECT_NE(log.find("arvolt-server stopped"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(data / "token-secret"));
    // The mask keeps the group's read, write and execute bits, and none of them may be set on the
    // secret's file.
    EXPECT_EQ(std::filesystem::status(data / "token-secret").permissions() & std::filesystem::perms::group_all,
              std::filesystem::perms::none);
    std::filesystem::remove_all(data);
}

class Restart : public ServerFixture {};

// Inside this class the name Restart means the class and hides the fixture's Restart(), so the
// stop and start are written out.
TEST_F(Restart, SessionsAndDataSurviveARestart) {
    const Player alice = SignUp("alice");
    ASSERT_EQ(Call("PUT", "/v2/account", alice, R"({"display_name":"Alice"})").status, 200);
    // A copy, because the server it comes from is destroyed two lines further on.
    ServerConfig config = server->Config();
    server->Stop();
    server.reset();
    std::string error;
    server = GameServer::Start(config, nullptr, error);
    ASSERT_TRUE(server) << error;
    // Alice still carries the token issued before the restart, so a 200 shows that the session
    // outlived the server. Port() asks the new server, which may listen elsewhere.
    const auto account = Call("GET", "/v2/account", alice);
    ASSERT_EQ(account.status, 200) << account.body;
    EXPECT_EQ(account.Json()["user"]["display_name"], "Alice");
}

class Pod : public ServerFixture {
    void Configure(ServerConfig& config) override { config.podPath = "/pod-a"; }
};

TEST_F(Pod, ThePodPathPrefixIsServedAndAnnouncedToPairedPlayers) {
    EXPECT_EQ(HttpCall(Port(), "GET", "/pod-a/healthcheck").body, "{}");
    const Player anna = SignUp("anna");
    EXPECT_EQ(HttpCall(Port(), "GET", "/pod-a/v2/account", Bearer(anna.token)).status, 200);
    // "/pod-ab" starts with the same characters as "/pod-a"; the prefix has to match a whole path
    // segment, not just the beginning of the text.
    EXPECT_EQ(HttpCall(Port(), "GET", "/pod-ab/v2/account", Bearer(anna.token)).status, 404);
    const Player ben = SignUp("ben");
    GiveDeck(anna, 0, 1000);
    GiveDeck(ben, 0, 1000);
    MatchClient a;
    a.player = anna;
    a.socket = TestSocket::Open(Port(), anna.token, true, "/pod-a");
    MatchClient b;
    b.player = ben;
    b.socket = TestSocket::Open(Port(), ben.token, true, "/pod-a");
    ASSERT_TRUE(a.socket && b.socket);
    // Both players ask for the same customID, which lets the matchmaker pair them.
    a.Rpc("matchmaker-add", R"({"gameType":"custom","customID":"pods"})");
    b.Rpc("matchmaker-add", R"({"gameType":"custom","customID":"pods"})");
    const auto stream = a.socket->WaitFor([](const nlohmann::json& f) { return f.contains("stream_data"); });
    ASSERT_TRUE(stream);
    // The data field is a string that itself holds JSON, hence the second parse.
    EXPECT_EQ(nlohmann::json::parse((*stream)["stream_data"]["data"].get<std::string>())["connection"], "/pod-a");
}

TEST_F(Pod, OversizedBodiesAreRefused) {
    // The body is 1,048,576 + 1,024 = 1,049,600 bytes, just over one MiB. The refusal is a 400
    // with a JSON body, not HTTP's 413.
    const auto reply = HttpCall(Port(), "POST", "/v2/account/authenticate/email", BasicAuth("defaultkey"),
                                std::string((1 << 20) + 1024, 'x'));
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.body, R"({"code":3,"message":"http: request body too large"})");
}

}  // namespace
}  // namespace arvolt::test
