// The real Nakama JavaScript client (installed from the npm registry by scripts/install-node-deps) against the
// server: sign-in, storage, friends paging, leaderboards and a whole ranked match, run by Node.js with a bound.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "ServerFixture.h"
#include "support/TestPaths.h"

namespace arvolt::test {
namespace {

class NakamaJsPeer : public ServerFixture {
    void Configure(ServerConfig& config) override { config.turnClockMs = 20'000; }
};

std::string NodeFolder() {
    return (arvolt::test::SourceDir() / "tests/server/node").string();
}

TEST_F(NakamaJsPeer, CompletesEveryFlowOfTheGame) {
    const std::string folder = NodeFolder();
    ASSERT_TRUE(std::filesystem::exists(folder + "/node_modules/@heroiclabs/nakama-js/package.json") &&
                std::filesystem::exists(folder + "/node_modules/ws/package.json"))
        << "nakama-js or ws is not installed in " << folder << ": run scripts/install-node-deps";
    ASSERT_EQ(std::system("node --version > /dev/null 2>&1"), 0) << "Node.js (node) is not on the PATH";

    const std::string deck = nlohmann::json(DeckWithin(90, 110)).dump();
    const std::string command =
        "cd '" + folder + "' && timeout 90 node peer.mjs " + std::to_string(Port()) + " '" + deck + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("PEER OK"), std::string::npos) << output;
}

}  // namespace
}  // namespace arvolt::test
