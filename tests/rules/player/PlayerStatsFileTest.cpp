/*
 * Checks reading and writing of the player's profile file against prepared fixtures. On the way
 * out the stats become JSON, the JSON is packed as a length-prefixed string into a binary payload,
 * and Base64 turns that into the file's text; reading goes back through the same stages. The
 * fixtures pin the exact bytes, and the later tests feed broken input to single stages and expect
 * an error, not a default profile.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rules/player/Base64.h"
#include "rules/player/NrbfString.h"
#include "rules/player/PlayerStatsFile.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

std::string ReadFixture(const std::string& name) {
    // Binary mode prevents newline translation, which would spoil the byte-for-byte comparisons.
    std::ifstream in(arvolt::test::FixturesDir().string() + "/player/" + name, std::ios::binary);
    // An EXPECT, since the fatal ASSERT macros work only in functions returning void.
    EXPECT_TRUE(in) << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayerStatsFile, NewProfileIsWrittenByteForByteAsTheHandMadeFile) {
    EXPECT_EQ(PlayerStatsFile::Encode(PlayerStats(133'000'000'000'000'000)), ReadFixture("new_profile.not"));
}

TEST(PlayerStatsFile, HandMadeFilesDecodeToTheirJsonWhateverTheLengthPrefixSize) {
    for (const char* name : {"new_profile", "length_two_bytes", "length_three_bytes"}) {
        const std::string json = ReadFixture(std::string(name) + ".json");
        EXPECT_EQ(PlayerStatsFile::DecodeJson(ReadFixture(std::string(name) + ".not")), json) << name;
        EXPECT_EQ(PlayerStatsFile::EncodeJson(json), ReadFixture(std::string(name) + ".not")) << name;
    }
    const PlayerStats two = PlayerStatsFile::Decode(ReadFixture("length_two_bytes.not"));
    EXPECT_EQ(two.money, 42);
    // These names cover UTF-8 characters of two, three and four bytes.
    EXPECT_EQ(two.stagesPlayed, (std::vector<std::string>{"Ärger_über_Öl", "€uro", "🂡"}));
    const PlayerStats three = PlayerStatsFile::Decode(ReadFixture("length_three_bytes.not"));
    EXPECT_EQ(three.cardsSeen.size(), 2999u);
    EXPECT_EQ(three.hardPuzzles, std::vector<std::string>{"Straße→🂡"});
}

TEST(PlayerStatsFile, LengthPrefixUsesSevenBitsPerByte) {
    struct Case {
        size_t length;
        std::string bytes;
    };
    // Seven bits per byte, lowest group first, with the top bit set while more bytes follow: 128
    // is 0 in the low group and 1 in the next, giving 80 01. The lengths sit where the prefix
    // grows by a byte. The first entry is built by count because a plain literal would end at its
    // zero byte.
    const Case cases[] = {
        {0, std::string(1, '\0')},
        {127, "\x7f"},
        {128, "\x80\x01"},
        {16383, "\xff\x7f"},
        {16384, std::string("\x80\x80\x01", 3)},
        {2097152, std::string("\x80\x80\x80\x01", 4)},
    };
    for (const Case& c : cases) {
        std::string out;
        NrbfString::AppendLengthPrefix(out, c.length);
        EXPECT_EQ(out, c.bytes) << c.length;
    }
}

TEST(PlayerStatsFile, SurroundingWhitespaceIsIgnored) {
    const std::string file = ReadFixture("new_profile.not");
    const std::string padded = "  \r\n" + file.substr(0, file.size() - 1) + "\r\n\r\n \t";
    EXPECT_EQ(PlayerStatsFile::DecodeJson(padded), ReadFixture("new_profile.json"));
}

TEST(PlayerStatsFile, BrokenFilesYieldNoProfileAndSayWhy) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"root_not_string.not", "the root object is not a string"},
        {"not_base64.not", "the file is not valid Base64"},
        {"truncated_payload.not", "the payload ends early"},
        {"not_json.not", "invalid JSON"},
        {"wrong_member_type.not", "member \"money\" is not an integer"},
    };
    for (const Case& c : cases) {
        try {
            PlayerStatsFile::Decode(ReadFixture(c.file));
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const std::exception& e) {
            // Looks for part of the message, so the error may carry further detail around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.file << ": " << e.what();
        }
    }
    EXPECT_THROW(PlayerStatsFile::Decode(" \n"), std::runtime_error);
}

TEST(PlayerStatsFile, PayloadsThatBendTheFormatAreRejected) {
    const std::string good = NrbfString::Write("{}");
    struct Case {
        const char* what;
        std::string payload;
    };
    std::string badVersion = good;
    // Turns the version into 2.0 and leaves the rest of the payload intact.
    badVersion[9] = 2;
    std::string trailing = good + "x";
    std::string noEnd = good.substr(0, good.size() - 1);
    // The first 22 bytes are what comes before the length prefix. The new prefix holds 35 one
    // bits, more than a 32-bit length can take.
    std::string longPrefix = good.substr(0, 22) + std::string("\xff\xff\xff\xff\x7f", 5);
    const Case cases[] = {
        {"version 2.0", badVersion},
        {"bytes after the end", trailing},
        {"no MessageEnd", noEnd},
        {"length prefix of five full bytes", longPrefix},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(NrbfString::Read(c.payload), NrbfString::Error) << c.what;
    }
    EXPECT_EQ(NrbfString::Read(good), "{}");
}

TEST(PlayerStatsFile, Base64RoundTripsEveryTailLengthAndRejectsBadPadding) {
    // Lengths 0 to 4 leave every remainder of a division by three, hence no, two or one padding
    // character. The last text has its size given because it contains a zero byte.
    for (const std::string& bytes :
         {std::string(""), std::string("a"), std::string("ab"), std::string("abc"), std::string("\0\xff\x10\x80", 4)}) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    }
    EXPECT_EQ(Base64::Encode("ab"), "YWI=");
    // In order: length not a multiple of four, data after padding, three padding characters,
    // padding in the middle, a character outside the alphabet, padding at the start.
    for (const char* bad : {"YWI", "YW=I", "Y===", "YWI=YWI=", "YW*=", "=AAA"}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace arvolt
