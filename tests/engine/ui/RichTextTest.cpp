/*
 * Feeds markup strings through the parser and compares the resulting runs, each a stretch of text
 * with one colour and one bold flag. The default colour passed in marks text outside any colour
 * tag, so white in an expectation means that no tag applied. A tag that is not recognised must
 * survive as literal text instead of vanishing. Run equality decides the result, and the printer
 * only makes failures readable.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/RichText.h"

namespace arvolt {
namespace {

using Piece = RichText::Run;
}  // namespace

// Readable failures: the text of each run.
void PrintTo(const RichText::Run& run, std::ostream* os) { *os << '"' << run.text << "\" b=" << run.bold; }

namespace {
const Color W = Color::White();
const Color RED = Color::FromRgb(0xFF0000);
const Color GOLD = Color::FromRgb(0xFFD700);

TEST(RichText, ParsesColourAndBoldTagsIntoRuns) {
    struct Case {
        const char* markup;
        std::vector<Piece> runs;
    };
    // Eight hex digits carry alpha last: 80 is 128, so alpha becomes 128 / 255, about 0.502.
    const Case cases[] = {
        {"plain", {{"plain", W, false}}},
        {"a <color=#FF0000>red</color> b", {{"a ", W, false}, {"red", RED, false}, {" b", W, false}}},
        {"<color=red>x</color>", {{"x", RED, false}}},
        {"<color=#FFD700>gold <b>bold</b></color>!",
         {{"gold ", GOLD, false}, {"bold", GOLD, true}, {"!", W, false}}},
        {"<color=#FF000080>half</color>", {{"half", Color{1, 0, 0, 128 / 255.0f}, false}}},
        {"<color=\"red\">q</color>", {{"q", RED, false}}},
        // Not ours: left as text.
        {"<i>x</i>", {{"<i>x</i>", W, false}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", W, false}}},
        {"</color>stray", {{"</color>stray", W, false}}},
        {"a < b > c", {{"a < b > c", W, false}}},
        {"open <color=red>never closed", {{"open ", W, false}, {"never closed", RED, false}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup, W), c.runs) << c.markup;
}

TEST(RichText, StripAndNestedColours) {
    EXPECT_EQ(RichText::Strip("<color=red>Ü<color=#00FF00>ber</color></color> <b>die</b> Brücke"),
              "Über die Brücke");
    auto runs = RichText::Parse("<color=red>r<color=blue>b</color>r</color>", W);
    // The closing inner tag must return to the enclosing red, not to the default white, which
    // gives r, b, r as three runs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].color, Color::FromRgb(0x0000FF));
    EXPECT_EQ(runs[2].color, RED);
}

}  // namespace
}  // namespace arvolt
