// The listener out of file descriptors: it pauses (on the test's clock) instead of retrying at once, and accepts
// the waiting connection once descriptors are free again.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerFixture.h"
#include "server/core/ServerLog.h"

namespace arvolt::test {
namespace {

class Accept : public ServerFixture {};

// The lowest descriptor number free now: with the soft limit set to it, no new descriptor can be made.
int LowestFreeDescriptor() {
    const int probe = dup(0);
    close(probe);
    return probe;
}

// Reads until the peer closes or `wait` passes, without blocking past it.
std::string ReadAll(int fd, std::chrono::milliseconds wait) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char chunk[4096];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) break;
        text.append(chunk, static_cast<size_t>(got));
    }
    return text;
}

TEST_F(Accept, OutOfDescriptorsTheListenerPausesAndThenAcceptsAgain) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime probes memory through a pipe, which an exhausted descriptor table refuses, and then
    // reports every virtual call the server makes meanwhile as one on a broken object.
    GTEST_SKIP() << "needs descriptors the sanitizer runtime takes for itself";
#endif
    ServerLogCapture log;
    ASSERT_EQ(HttpCall(Port(), "GET", "/healthcheck").status, 200);
    // The client socket is made while descriptors are free; its connection then waits for the server's accept.
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    rlimit exhausted = original;
    exhausted.rlim_cur = static_cast<rlim_t>(LowestFreeDescriptor());
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const bool paused = log.WaitFor("Cannot accept connections");
    // While paused the listener does not try again: one failure, one warning, however long it waits.
    const size_t warnings = log.Count("Cannot accept connections");
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &original), 0);
    ASSERT_TRUE(connected);
    ASSERT_TRUE(paused) << "no pause after the failed accept";
    EXPECT_EQ(warnings, 1u);
    const std::string request = "GET /healthcheck HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(write(client, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    clock->Advance(std::chrono::milliseconds(50));
    const std::string answer = ReadAll(client, std::chrono::seconds(10));
    close(client);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer;
    EXPECT_TRUE(log.WaitFor("Accepting connections again"));
    EXPECT_EQ(HttpCall(Port(), "GET", "/healthcheck").status, 200);
}

}  // namespace
}  // namespace arvolt::test
