#pragma once
// The arvolt-server program of this build as a child process of the test, on loopback with a data folder of its
// own, for tests that need the server to die as a process does (SIGKILL) and come back on the same database and
// port. Its log is read on a thread of its own until the process ends; the start waits, bounded, for the line
// that names the port. Only the process started here is ever signalled, by its id.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "online/net/NakamaClient.h"
#include "support/TestPaths.h"

namespace arvolt::test {

class ServerProgram {
public:
    // Longer than a start takes on two busy cores; a start that never names its port fails instead of hanging.
    static constexpr std::chrono::seconds START_LIMIT{20};

    // extraArguments: more flags for every start (times, log level).
    explicit ServerProgram(std::vector<std::string> extraArguments = {}) : extraArguments(std::move(extraArguments)) {
        std::random_device random;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("arvolt-e2e-server-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(dataFolder);
    }
    ~ServerProgram() {
        Kill();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // Starts the program (on a free port the first time, on the same port afterwards); false with the reason in
    // Log() when it did not come up.
    bool Start() {
        if (Running()) return true;
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
        const std::string program = BinDir().string() + "/arvolt-server";
        std::vector<std::string> args = {program,      "--data",      dataFolder.string(),
                                         "--port",     std::to_string(port),
                                         "--cards",    (SourceDir() / "content" / "cards.json").string(),
                                         "--threads",  "2",
                                         "--sign-in-threads", "1",
                                         "--log-level", "info",
                                         "--matchmaker-interval-ms", "50"};
        args.insert(args.end(), extraArguments.begin(), extraArguments.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        char* noEnvironment[] = {nullptr};
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), noEnvironment);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (spawned != 0) {
            ::close(pipeEnds[0]);
            pid = 0;
            std::lock_guard lock(mutex);
            log += "cannot start " + program + " (build it first)\n";
            return false;
        }
        const size_t logStart = [&] {
            std::lock_guard lock(mutex);
            ended = false;
            return log.size();
        }();
        reader = std::thread([this, fd = pipeEnds[0]] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0) break;
                std::lock_guard lock(mutex);
                log.append(buffer, static_cast<size_t>(n));
                changed.notify_all();
            }
            ::close(fd);
            std::lock_guard lock(mutex);
            ended = true;
            changed.notify_all();
        });
        std::unique_lock lock(mutex);
        const std::regex listening("listening on 127\\.0\\.0\\.1:(\\d+)");
        std::smatch found;
        const bool up = changed.wait_for(lock, START_LIMIT, [&] {
            const std::string since = log.substr(logStart);
            return ended || std::regex_search(since, found, listening);
        });
        const std::string since = log.substr(logStart);
        if (!up || !std::regex_search(since, found, listening)) {
            lock.unlock();
            Kill();
            return false;
        }
        port = static_cast<uint16_t>(std::stoi(found[1]));
        return true;
    }

    // The process dies at once, as on a crash or a power cut: nothing of it runs any more when this returns.
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = 0;
        }
        if (reader.joinable()) reader.join();
    }

    bool Running() const { return pid > 0; }
    pid_t Pid() const { return pid; }
    uint16_t Port() const { return port; }
    std::string Log() const {
        std::lock_guard lock(mutex);
        return log;
    }
    ServerAddress Address() const {
        ServerAddress address;
        address.scheme = "http";
        address.host = "127.0.0.1";
        address.port = port;
        address.serverKey = "defaultkey";
        return address;
    }

private:
    std::vector<std::string> extraArguments;
    std::filesystem::path dataFolder;
    uint16_t port = 0;
    pid_t pid = 0;
    std::thread reader;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string log;
    bool ended = false;
};

}  // namespace arvolt::test
