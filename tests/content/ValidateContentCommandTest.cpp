// arvolt-tool validate-content on the game's content and on copies of it with one fault each: the summary line
// when all is well, exit code 1 and a message naming file, entry and field otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include "support/TestPaths.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

// The real content, which the tests only read. Faults are put into a copy under the scratch
// folder.
const fs::path CONTENT = arvolt::test::SourceDir() / "content";

// An exit code of -1 means the tool could not be started or did not end normally. No test expects
// it, so such a run cannot pass as success or as a reported content error.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool through the shell and keeps its two outputs apart: popen delivers standard output,
// while standard error goes to a file in scratch. Each run overwrites that file, but its text is
// copied into the result first. The content and scratch paths stand in single quotes, so they may
// hold spaces but no single quote.
ToolRun RunTool(const fs::path& content, const fs::path& scratch) {
    const fs::path errFile = scratch / "stderr.txt";
    const std::string command = arvolt::test::BinDir().string() + "/arvolt-tool validate-content --content '" +
                                content.string() + "' 2>'" + errFile.string() + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // Appends by count, as the buffer is not null-terminated. The pipe is drained before it is
    // closed, so a long output cannot leave the tool stuck or cut off.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), n);
    }
    // Waits for the command to end, so the error file is complete when it is read below. The
    // status is packed and must be decoded: on Linux, exit code 1 arrives as 256.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

class ValidateContent : public ::testing::Test {
protected:
    ValidateContent() {
        std::random_device seed;
        // The process id and a random number keep test processes that run at the same time out of
        // each other's folders.
        scratch = fs::temp_directory_path() / ("arvolt-validate-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(seed()));
        fs::create_directories(scratch);
    }
    ~ValidateContent() override {
        std::error_code error;
        // The overload with an error code does not throw. An exception leaving a destructor would
        // end the whole test program.
        fs::remove_all(scratch, error);
    }
    // A copy of the game's data files (not the pictures and sounds) to break one thing in.
    fs::path CopyOfContent() {
        const fs::path copy = scratch / "content";
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(CONTENT)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                fs::copy_file(entry.path(), copy / entry.path().filename());
            }
        }
        return copy;
    }
    // Replaces the first occurrence only; an empty replacement deletes it. The search text must
    // match the file to the character, so reformatting the content means updating the cases. If it
    // is not found, the assertion fails the test and leaves the file as it was, but it returns
    // only from this function and the caller carries on.
    static void Edit(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        content.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the edit is on disk before
        // the tool starts.
        std::ofstream(file, std::ios::binary) << content;
    }

    fs::path scratch;
};

TEST_F(ValidateContent, TheGamesContentEndsWithOneSummaryLine) {
    const ToolRun run = RunTool(CONTENT, scratch);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Exactly one newline means that nothing else was printed beside the summary, and the whole
    // output can be parsed as one JSON value.
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["cards"], 120);
    EXPECT_EQ(summary["stageGroups"], 9);
    // With the nine groups above, 45 to 63 stages is an average of five to seven a group.
    EXPECT_GE(summary["stages"].get<int>(), 45);
    EXPECT_LE(summary["stages"].get<int>(), 63);
    EXPECT_EQ(summary["missingTexts"], 0);
    EXPECT_EQ(summary["texts"]["en"], summary["texts"]["de"]);
    for (const char* difficulty : {"EASY", "MEDIUM", "HARD"}) {
        EXPECT_GE(summary["puzzles"][difficulty].get<int>(), 10) << difficulty;
    }
    EXPECT_GT(summary["quests"]["daily"].get<int>(), 0);
    EXPECT_GT(summary["shopItems"].get<int>(), 0);
    // The member order of the summary is fixed.
    EXPECT_EQ(run.out.substr(0, 10), R"({"cards":1)");
}

TEST_F(ValidateContent, BrokenContentNamesFileEntryAndField) {
    // The message is searched for as a part of standard error, so it may be just the start of a
    // line.
    struct Case {
        const char* name;
        const char* file;
        std::string from;
        std::string to;
        const char* message;
    };
    // Some messages point away from the edited text. The unlock 1_8_EASY is reported as stage 1_8,
    // without its difficulty. The key added only to the German file is reported against the
    // English one, where it is missing. The doubled card_7 is reported at index 8, the inserted
    // copy, as indices count from 0 and the first one sits at 7.
    const Case cases[] = {
        {"a stat above 9", "cards.json", R"("attackType": "P", "attackPower": 2, "phyDef": 1, "magDef": 0, "directions": ["NE"]})",
         R"("attackType": "P", "attackPower": 12, "phyDef": 1, "magDef": 0, "directions": ["NE"]})", "cards.json: card 1"},
        {"an unlock by a stage that does not exist", "stages.json", R"("stagesToUnlockAnd": ["1_1_EASY"])",
         R"("stagesToUnlockAnd": ["1_8_EASY"])", "stages.json: stage 1_2: stagesToUnlockAnd: no stage '1_8'"},
        {"an enemy card of another group", "stages.json", R"("enemyCardIds": [9, 10, 7, 3, 5, 8])", R"("enemyCardIds": [100, 10, 7, 3, 5, 8])",
         "stages.json: stage 1_3: enemyCardIds[0]: card 100 is not a card of SG_1"},
        {"a card name missing in German", "localizedText_de.json", R"({"key": "card_7", "value": "Feldmaus"},)", "",
         "localizedText_de.json: key 'card_7': missing"},
        {"a German-only key", "localizedText_de.json", R"({"key": "card_7", "value": "Feldmaus"},)",
         R"({"key": "card_7", "value": "Feldmaus"}, {"key": "card_7_extra", "value": "Maus"},)",
         "localizedText_en.json: key 'card_7_extra': missing (present in localizedText_de.json)"},
        {"a duplicate key", "localizedText_en.json", R"({"key": "card_7", "value": "Field Mouse"},)",
         R"({"key": "card_7", "value": "Field Mouse"}, {"key": "card_7", "value": "Mouse"},)",
         "localizedText_en.json: cardNames[8]: key: 'card_7' is already defined in cardNames"},
        {"a broken bad-word file", "badwords.json", R"({ "badwords": [)", R"({ "words": [)",
         "badwords.json: badwords: must be a list of words"},
    };
    for (const Case& c : cases) {
        const fs::path copy = CopyOfContent();
        Edit(copy / c.file, c.from, c.to);
        const ToolRun run = RunTool(copy, scratch);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // A failed run prints no summary at all, so nothing reading standard output can take it
        // for a good one.
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ":\n" << run.err;
        // The copy must go before the next case: faults would add up otherwise, and copy_file
        // refuses to overwrite an existing file.
        fs::remove_all(copy);
    }
}

TEST_F(ValidateContent, AMissingFileIsNamed) {
    const fs::path copy = CopyOfContent();
    fs::remove(copy / "stages.json");
    const ToolRun run = RunTool(copy, scratch);
    EXPECT_EQ(run.exitCode, 1);
    // The end of the message is the system's own text for a file that does not exist, so the whole
    // path and the reason are both checked.
    const std::string message =
        "stages.json: cannot open " + (copy / "stages.json").string() + ": No such file or directory";
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
}

TEST_F(ValidateContent, MissingPicturesOnlyWarn) {
    // The copy holds no pictures at all: every picture is reported in one warning, and the rest decides.
    const fs::path copy = CopyOfContent();
    const ToolRun run = RunTool(copy, scratch);
    EXPECT_NE(run.err.find("warning: "), std::string::npos);
    EXPECT_NE(run.err.find("pictures named by the content are not in pictures/ yet: card_0"), std::string::npos)
        << run.err;
    // The complete content serves as the yardstick: equal exit codes show that the missing
    // pictures alone do not change the result.
    const ToolRun original = RunTool(CONTENT, scratch);
    EXPECT_EQ(run.exitCode, original.exitCode);
}

}  // namespace
}  // namespace arvolt
