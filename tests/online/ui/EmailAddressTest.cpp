// The sign-up form's e-mail check: the HTML standard's valid e-mail addresses whose domain holds a dot, whatever
// their case or length, and nothing else; and arvolt-tool check-email, which answers the same per address.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "online/ui/EmailAddress.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

struct Case {
    const char* address;
    bool valid;
};

// Each entry pairs an address with the answer expected for it. The refused ones mostly break a
// single rule, so a failure points at that rule: a space, a missing dot, an empty label, or a
// hyphen at a label's edge.
constexpr Case CASES[] = {
    // Deliverable addresses a phone or a person types.
    {"player@1und1.de", true},
    {"Player@web.de", true},
    {"jo@web.de", true},
    {"a@b.co", true},
    {"PLAYER@EXAMPLE.COM", true},
    {"first.last+arvolt@mail.example.org", true},
    {"o'brien@example.ie", true},
    {"x_y-z!#$%&*/=?^`{|}~@example.com", true},
    {"player@sub-domain.example.com", true},
    {"1234@123.45", true},
    {"player@xn--mnchen-3ya.de", true},
    // Typos and what is no address.
    {"player@exa mple.com", false},
    {"player@example", false},
    {"player@localhost", false},
    {"player.example.com", false},
    {"@example.com", false},
    {"player@", false},
    {"player@.example.com", false},
    {"player@example.com.", false},
    {"player@example..com", false},
    {"player@-example.com", false},
    {"player@example-.com", false},
    {"pla yer@example.com", false},
    {" player@example.com", false},
    {"player@example.com ", false},
    {"player@@example.com", false},
    {"player@exam@ple.com", false},
    {"\"quoted\"@example.com", false},
    {"player@[127.0.0.1]", false},
    {"player@example.c_m", false},
    {"spieler@münchen.de", false},
    {"", false},
};

TEST(EmailCheck, TakesExactlyTheValidAddressesWithADottedDomain) {
    // EXPECT rather than ASSERT lets the loop go on after a wrong answer, and the quotes in the
    // message make leading and trailing spaces visible.
    for (const Case& c : CASES) {
        EXPECT_EQ(EmailAddress::IsEmail(c.address), c.valid) << "\"" << c.address << "\"";
    }
}

TEST(EmailCheck, ALabelMayHoldAtMostSixtyThreeCharacters) {
    const std::string label63(63, 'a');
    EXPECT_TRUE(EmailAddress::IsEmail("player@" + label63 + ".com"));
    // One more "a" makes the label 64 characters long, the first length that is refused.
    EXPECT_FALSE(EmailAddress::IsEmail("player@" + label63 + "a.com"));
}

TEST(EmailCheck, TheToolAnswersOneJsonLinePerAddress) {
    // The shell quotes keep the address with the space as one argument. Standard error is dropped,
    // so that what is parsed below is standard output alone.
    const std::string command = test::BinDir().string() +
                                "/arvolt-tool check-email 'player@exa mple.com' player@example player@1und1.de "
                                "Player@web.de jo@web.de 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose gives the exit status, so the tool has to end with 0 although two of the five
    // addresses are invalid.
    ASSERT_EQ(::pclose(pipe), 0);
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    // parse throws on a line that is not JSON, which fails the test as well.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    const std::vector<std::pair<std::string, bool>> expected = {{"player@exa mple.com", false},
                                                                {"player@example", false},
                                                                {"player@1und1.de", true},
                                                                {"Player@web.de", true},
                                                                {"jo@web.de", true}};
    // The loop below indexes lines by the size of expected, so a differing count has to stop the
    // test here.
    ASSERT_EQ(lines.size(), expected.size()) << out;
    for (size_t i = 0; i < expected.size(); ++i) {
        // The answers must come in the order of the arguments.
        EXPECT_EQ(lines[i]["email"], expected[i].first);
        EXPECT_EQ(lines[i]["valid"], expected[i].second) << expected[i].first;
    }
}

}  // namespace
}  // namespace arvolt
