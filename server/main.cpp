// arvolt-server's entry point: reads the settings, runs the server until SIGTERM or SIGINT, then stops it cleanly.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "server/GameServer.h"
#include "server/core/ServerLog.h"

int main(int argc, char** argv) {
    using namespace arvolt;
    const auto parsed = ServerConfig::FromArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpShown) {
        std::fputs(ServerConfig::Usage().c_str(), stdout);
        return 0;
    }
    if (!parsed.config) {
        std::fprintf(stderr, "arvolt-server: %s\n%s", parsed.error.c_str(), ServerConfig::Usage().c_str());
        return 2;
    }
    // Blocked before the threads start, so only the wait below receives the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto server = GameServer::Start(*parsed.config, nullptr, error);
    if (!server) {
        std::fprintf(stderr, "arvolt-server: %s\n", error.c_str());
        return 1;
    }
    int signal = 0;
    sigwait(&stopSignals, &signal);
    ServerLog::Info(signal == SIGTERM ? "SIGTERM received, stopping" : "SIGINT received, stopping");
    server->Stop();
    return 0;
}
