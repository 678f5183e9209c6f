/*
 * Checks that Regex handles the constructs the game's patterns rely on: conditional groups,
 * lookbehind, lazy quantifiers, optional groups and replacement. A pattern is compiled in the
 * constructor, which does not throw on a bad one but leaves ok() false and a text in error(), so
 * tests look at ok() before trusting a match. The e-mail test at the end combines these constructs
 * in one long pattern.
 */
#include "engine/platform/Regex.h"

#include <gtest/gtest.h>

#include "base/Log.h"

namespace arvolt {
namespace {

// The account dialogs' e-mail pattern, character for character.
const char* const EMAIL_PATTERN =
    "^(?(\")(\".+?(?<!\\\\)\"@)|(([0-9a-z]((\\.(?!\\.))|[-!#\\$%&'\\*\\+/=\\?\\^`{}|~\\w])*)(?<=[0-9a-z])@))"
    "(?([)([(\\d{1,3}.){3}\\d{1,3}])|(([0-9a-z][-0-9a-z]*[0-9a-z]*.)+[a-z0-9][-a-z0-9]{0,22}[a-z0-9]))$";

TEST(Regex, ConditionalGroupsTakeTheBranchOfTheirCondition) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // Tracing the first pattern: on "<tag" group 1 took "<", so the condition demands ">" and the
    // end of the text fails it. On "tag>" group 1 took no part, the condition adds nothing, and $
    // fails at the ">".
    const Case cases[] = {
        // group-number condition: a closing bracket only when an opening one was taken
        {"^(<)?[a-z]+(?(1)>)$", "<tag>", true},
        {"^(<)?[a-z]+(?(1)>)$", "tag", true},
        {"^(<)?[a-z]+(?(1)>)$", "<tag", false},
        {"^(<)?[a-z]+(?(1)>)$", "tag>", false},
        // bare-expression condition, tested as a lookahead
        {"^(?(\")\"[a-z]+\"|[a-z]+)$", "\"quoted\"", true},
        {"^(?(\")\"[a-z]+\"|[a-z]+)$", "plain", true},
        {"^(?(\")\"[a-z]+\"|[a-z]+)$", "\"open", false},
        // an explicit lookahead condition is left as it is
        {"^(?(?=\\d)\\d+|[a-z]+)$", "42", true},
        {"^(?(?=\\d)\\d+|[a-z]+)$", "4a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.text);
        Regex regex(c.pattern);
        ASSERT_TRUE(regex.ok()) << regex.error();
        EXPECT_EQ(regex.IsMatch(c.text), c.matches);
    }
}

TEST(Regex, LookbehindAndLazyQuantifiers) {
    Regex notAfterBackslash("\".+?(?<!\\\\)\"");
    ASSERT_TRUE(notAfterBackslash.ok()) << notAfterBackslash.error();
    // The text holds "a\"b" in quotes: the lazy part first reaches the quote after the backslash,
    // the lookbehind rejects it, and the match grows to the next quote. Position counts from 0, so
    // the four characters of "say " put the match at 4.
    std::optional<Regex::MatchResult> quoted = notAfterBackslash.Match("say \"a\\\"b\" and \"c\"");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->value, "\"a\\\"b\"");  // lazy: stops at the first unescaped quote
    EXPECT_EQ(quoted->position, 4u);

    Regex domain("(?<=@)[a-z.]+");
    std::optional<Regex::MatchResult> found = domain.Match("player@example.com");
    ASSERT_TRUE(found);
    // The "@" is only looked at by the lookbehind, so it is not part of the value.
    EXPECT_EQ(found->value, "example.com");

    Regex greedy("<.+>");
    Regex lazy("<.+?>");
    EXPECT_EQ(greedy.Match("<a><b>")->value, "<a><b>");
    EXPECT_EQ(lazy.Match("<a><b>")->value, "<a>");
}

TEST(Regex, GroupsAndReplacement) {
    Regex pair("([a-z]+)=(\\d+)?");
    std::optional<Regex::MatchResult> match = pair.Match("x: level=");
    ASSERT_TRUE(match);
    // The whole match is not in groups, so groups[0] is what a replacement calls $1. A group that
    // took no part still keeps its place, which holds later indexes steady.
    ASSERT_EQ(match->groups.size(), 2u);
    EXPECT_EQ(match->groups[0], "level");
    EXPECT_EQ(match->groups[1], std::nullopt);  // took no part
    EXPECT_EQ(Regex("(\\w+)@(\\w+)").Replace("a@b, c@d", "$2 at $1"), "b at a, d at c");
    EXPECT_EQ(Regex("x").Replace("none here", "y"), "none here");
    EXPECT_TRUE(Regex("ABC", Regex::Option::IGNORE_CASE).IsMatch("xabcx"));
    EXPECT_FALSE(Regex("ABC").IsMatch("xabcx"));
}

TEST(Regex, ABadPatternIsReportedAndMatchesNothing) {
    LogCapture log;
    Regex broken("(unclosed");
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("invalid regular expression \"(unclosed\""), std::string::npos);
    EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 1);
    EXPECT_FALSE(broken.IsMatch("(unclosed"));
    EXPECT_FALSE(broken.Match("(unclosed"));
    // With no usable pattern the text comes back unchanged.
    EXPECT_EQ(broken.Replace("text", "x"), "text");
}

TEST(Regex, TheEmailPatternCompilesAndJudgesAddresses) {
    Regex email(EMAIL_PATTERN);
    ASSERT_TRUE(email.ok()) << email.error();
    struct Case {
        const char* text;
        bool valid;
    };
    // A dot may not be followed by another dot, which stops "first..last", and the character
    // before "@" must be a lowercase letter or digit, which stops "player.". The space in "odd
    // name" passes because an opening quote selects the quoted branch.
    const Case cases[] = {
        {"player@example.com", true},
        {"first.last@mail.example.de", true},
        {"a+b_c@example.org", true},
        {"\"odd name\"@example.com", true},
        {"Player@example.com", false},   // case-sensitive: must start with a lowercase letter or digit
        {"first..last@example.com", false},
        {".player@example.com", false},
        {"player.@example.com", false},
        {"player@", false},
        {"player@ab", false},  // the domain needs at least four characters
        {"playerexample.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(email.IsMatch(c.text), c.valid);
    }
}

}  // namespace
}  // namespace arvolt
