// The fuzz targets' corpora (tests/fuzz/corpus), findings included, through the same harness on every test run:
// each input must give sound answers, also where no fuzzer is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProtocolFeeder.h"
#include "support/TestPaths.h"

namespace arvolt::test {
namespace {

std::vector<std::pair<std::string, std::string>> Corpus(const char* name) {
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "tests/fuzz/corpus" / name)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        inputs.emplace_back(entry.path().filename().string(), bytes.str());
    }
    return inputs;
}

TEST(FuzzCorpus, EveryHttpInputIsAnsweredSoundly) {
    ProtocolFeeder feeder;
    const auto inputs = Corpus("http");
    ASSERT_GE(inputs.size(), 10u);
    for (const auto& [name, bytes] : inputs) EXPECT_EQ(feeder.Http(bytes), "") << name;
}

TEST(FuzzCorpus, EveryEnvelopeIsAnsweredSoundly) {
    ProtocolFeeder feeder;
    const auto inputs = Corpus("envelope");
    ASSERT_GE(inputs.size(), 10u);
    for (const auto& [name, text] : inputs) EXPECT_EQ(feeder.Envelope(text), "") << name;
}

// Input reaches the calls behind the bearer check through the stand-in for a valid session.
TEST(FuzzCorpus, TheStandInSessionIsAValidOne) {
    ProtocolFeeder feeder;
    EXPECT_EQ(feeder.Http("GET /v2/account HTTP/1.1\r\nHost: a\r\nAuthorization: Bearer @\r\n\r\n"), "");
    EXPECT_EQ(feeder.LastStatus(), 200);
    EXPECT_EQ(feeder.Http("GET /v2/account HTTP/1.1\r\nHost: a\r\nAuthorization: Bearer x\r\n\r\n"), "");
    EXPECT_EQ(feeder.LastStatus(), 401);
}

}  // namespace
}  // namespace arvolt::test
