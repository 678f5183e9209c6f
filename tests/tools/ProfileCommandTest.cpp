// arvolt-tool profile, run as the separate program it is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// Runs the tool through a shell and compares its exit code and standard output with fixture files
// or literal text. Execute builds the command line, reads the pipe to its end and returns both
// results as one value. The test class skips its tests when the tool has not been built, so a
// partial build reports no failures here.
struct ToolRun {
    int exitCode;
    std::string out;
};

std::string Tool() {
    return arvolt::test::BinDir().string() + "/arvolt-tool";
}
std::string Fixture(const char* name) {
    return arvolt::test::FixturesDir().string() + "/player/" + name;
}

// Reads the bytes unchanged, so comparisons are exact; a file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arguments are shell text, which lets a test redirect a fixture into standard input. Error
// output is dropped and stays out of the compared text.
ToolRun Execute(const std::string& arguments) {
    FILE* pipe = ::popen((Tool() + " " + arguments + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        out.append(buffer, n);
    }
    // pclose waits for the command and yields a wait status, not an exit code: on Linux exit code
    // 1 arrives as 256, and WEXITSTATUS turns it back into 1.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ProfileCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Tool())) {
            GTEST_SKIP() << "arvolt-tool is not built in " << arvolt::test::BinDir();
        }
    }
};

TEST_F(ProfileCommandTest, DecodePrintsTheJsonOfTheFile) {
    const ToolRun run = Execute("profile decode " + Fixture("length_two_bytes.not"));
    EXPECT_EQ(run.exitCode, 0);
    // decode ends its output with a newline that the fixture lacks; encode adds none.
    EXPECT_EQ(run.out, ReadFile(Fixture("length_two_bytes.json")) + "\n");
}

TEST_F(ProfileCommandTest, EncodeWritesTheFileTheGameWrites) {
    const ToolRun run = Execute("profile encode < " + Fixture("new_profile.json"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ReadFile(Fixture("new_profile.not")));
}

TEST_F(ProfileCommandTest, CheckSaysWhetherAFileLoadsAndWhyNot) {
    const ToolRun good = Execute("profile check " + Fixture("new_profile.not"));
    EXPECT_EQ(good.exitCode, 0);
    // Compared as text, so key order and the closing newline count.
    EXPECT_EQ(good.out, R"({"loads":true,"money":600,"created":133000000000000000,"lastSave":0,"cardsInBag":3,)"
                        R"("cardsSeen":19,"stagesPlayed":0})"
                        "\n");
    const ToolRun bad = Execute("profile check " + Fixture("root_not_string.not"));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, R"({"loads":false,"error":"the root object is not a string"})"
                       "\n");
    EXPECT_EQ(Execute("profile check /no/such/file").exitCode, 1);
}

TEST_F(ProfileCommandTest, BadInputAndBadUsageExitWithOne) {
    EXPECT_EQ(Execute("profile encode < " + Fixture("new_profile.not")).exitCode, 1);
    EXPECT_EQ(Execute("profile decode " + Fixture("not_base64.not")).exitCode, 1);
    EXPECT_EQ(Execute("profile").exitCode, 1);
    EXPECT_EQ(Execute("profile decode").exitCode, 1);
}

}  // namespace
}  // namespace arvolt
