/*
 * Pins down how Text breaks, measures, colours, aligns and draws its content, using a renderer
 * whose character widths can be worked out by hand. The layout tests set fields on one shared Text
 * and read the result of Arrange, often through Lines, which reduces it to plain strings. The
 * fitting tests ask FittedFontSize for the size chosen for a rectangle. The drawing tests begin a
 * frame, call Draw and inspect the text calls the renderer recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Text.h"

namespace arvolt {
namespace {

// NullRenderer measures every character as half the font size: at size 20, 10 units each.
class TextLayout : public ::testing::Test {
protected:
    NullRenderer renderer;
    // Members are built in declaration order, so the object must stand before the reference to the
    // Text added to it.
    GameObject object{"text"};
    Text& text = object.AddComponent<Text>("", 20);
    // Lays out at the text's own fontSize, so best fit plays no part here, and joins the coloured
    // segments of each line into one string.
    std::vector<std::string> Lines(float width) {
        std::vector<std::string> out;
        for (const auto& line : text.Arrange(renderer, width, text.fontSize).lines) {
            std::string s;
            for (const auto& seg : line.segments) s += seg.text;
            out.push_back(s);
        }
        return out;
    }
};

// At 100, "one two" takes 70 and adding " three" would make 130, while "three four" fills exactly
// 100 and still fits. At 60 even "one two" is too wide.
TEST_F(TextLayout, WrapsAtWordsAndKeepsLineBreaks) {
    text.text = "one two three four";
    EXPECT_EQ(Lines(100), (std::vector<std::string>{"one two", "three four"}));
    EXPECT_EQ(Lines(60), (std::vector<std::string>{"one", "two", "three", "four"}));
    // Two line breaks in a row leave an empty line, which must survive as an entry of its own.
    text.text = "a\nb\n\nc";
    EXPECT_EQ(Lines(1000), (std::vector<std::string>{"a", "b", "", "c"}));
    text.text = "unbreakableword";
    EXPECT_EQ(Lines(50), (std::vector<std::string>{"unbreakableword"})) << "a long word overflows";
    text.wrap = false;
    text.text = "one two three four";
    EXPECT_EQ(Lines(60), (std::vector<std::string>{"one two three four"}));
}

// Soft hyphens (U+00AD) are not drawn, but a word too wide for a line of its own breaks at them, showing a
// hyphen there, and after its own hyphens; a word that fits moves to the next line whole.
TEST_F(TextLayout, AWordTooWideForALineBreaksAtItsSoftHyphens) {
    text.text = "Fleder\xC2\xADmaus\xC2\xADschwarm";  // 10 units a letter
    EXPECT_EQ(Lines(1000), (std::vector<std::string>{"Fledermausschwarm"}));
    // "Fledermaus-" is 11 characters, exactly 110: the hyphen that appears at the break counts
    // towards the width.
    EXPECT_EQ(Lines(110), (std::vector<std::string>{"Fledermaus-", "schwarm"}));
    // "Fleder-" needs 70, but "Fledermaus-" needs 110, so the first break comes earlier.
    // "mausschwarm" would again be 110, which forces the second.
    EXPECT_EQ(Lines(80), (std::vector<std::string>{"Fleder-", "maus-", "schwarm"}));
    EXPECT_EQ(Lines(40), (std::vector<std::string>{"Fleder-", "maus-", "schwarm"})) << "the pieces overflow";
    text.text = "ein Fleder\xC2\xADmaus\xC2\xADschwarm";
    // The whole text needs 210, but the compound alone needs 170 and fits a line, so it moves down
    // unbroken.
    EXPECT_EQ(Lines(200), (std::vector<std::string>{"ein", "Fledermausschwarm"}));
    // "ein Fleder-" would fit 110 exactly, yet the broken word still starts on a fresh line and
    // "ein" stays alone.
    EXPECT_EQ(Lines(110), (std::vector<std::string>{"ein", "Fledermaus-", "schwarm"}));
    text.text = "Will-o'-the-Wisp";
    // "Will-o'-" takes 80 and "Will-o'-the-" would take 120, so the last hyphen that fits is the
    // second.
    EXPECT_EQ(Lines(100), (std::vector<std::string>{"Will-o'-", "the-Wisp"}));
    text.text = "-minus";
    EXPECT_EQ(Lines(30), (std::vector<std::string>{"-minus"})) << "a leading hyphen is no break";
    text.wrap = false;
    text.text = "Fleder\xC2\xADmaus";
    EXPECT_EQ(Lines(50), (std::vector<std::string>{"Fledermaus"}));
    // The literal is split before "b" because b is a hex digit and would otherwise be read as part
    // of the \xAD escape.
    EXPECT_EQ(Text::WithoutSoftHyphens("a\xC2\xAD" "b\xC2\xAD"), "ab");
}

// With best fit, a long compound takes two lines at a larger size rather than one line at a small one.
TEST_F(TextLayout, BestFitBreaksALongCompoundBeforeShrinkingIt) {
    object.transform.SetAnchorPreset({0, 0});
    object.transform.SetSize({110, 60});
    text.bestFit = true;
    text.minFontSize = 8;
    text.text = "Fledermausschwarm";
    // 17 letters at half the size each need 8.5 times the size, so 110 units allow at most about
    // 12.9.
    EXPECT_LT(text.FittedFontSize(renderer), 13);  // one line of 17 letters
    text.text = "Fleder\xC2\xADmaus\xC2\xADschwarm";
    EXPECT_FLOAT_EQ(text.FittedFontSize(renderer), 20);  // "Fledermaus-" over "schwarm"
}

// ö and ß take two bytes each in UTF-8: counting bytes would give 13 characters and a width of 130
// instead of 100.
TEST_F(TextLayout, UmlautsMeasureAsOneCharacter) {
    text.text = "Größe Spaß";
    auto layout = text.Arrange(renderer, 1000, 20);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 100);
}

// The tags take no width: "red words" is 90 and fits, while "red words plain" would be 150. The
// space at the wrap is dropped, so the second line starts with "plain".
TEST_F(TextLayout, ColouredWordsKeepTheirColourAcrossWraps) {
    text.text = "<color=red>red words</color> plain";
    auto layout = text.Arrange(renderer, 100, 20);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].segments[0].text, "red words");
    EXPECT_EQ(layout.lines[0].segments[0].color, Color::FromRgb(0xFF0000));
    EXPECT_EQ(layout.lines[1].segments[0].text, "plain");
    EXPECT_EQ(layout.lines[1].segments[0].color, Color::White());
}

TEST_F(TextLayout, AlignmentPlacesTheLinesInTheRectangle) {
    object.transform.SetAnchorPreset({0, 0});
    object.transform.SetSize({200, 100});
    text.text = "abcd";  // 40 wide, 24 high
    struct Case {
        Text::Alignment alignment;
        Vec2 topLeft;
    };
    // Free space is 200 - 40 = 160 across and 100 - 24 = 76 down; centring takes half of each,
    // giving 80 and 38.
    const Case cases[] = {
        {Text::Alignment::TOP_LEFT, {0, 0}},   {Text::Alignment::TOP, {80, 0}},
        {Text::Alignment::TOP_RIGHT, {160, 0}}, {Text::Alignment::CENTER, {80, 38}},
        {Text::Alignment::BOTTOM_RIGHT, {160, 76}},
    };
    for (const Case& c : cases) {
        text.alignment = c.alignment;
        // Starting a frame empties textCalls, so each case sees just its own call.
        renderer.BeginFrame(Color::Black());
        text.Draw(renderer, 1);
        ASSERT_EQ(renderer.textCalls.size(), 1u);
        EXPECT_NEAR(renderer.textCalls[0].topLeft.x, c.topLeft.x, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(renderer.textCalls[0].topLeft.y, c.topLeft.y, 1e-3f) << static_cast<int>(c.alignment);
    }
}

TEST_F(TextLayout, BestFitShrinksUntilTheTextFits) {
    object.transform.SetSize({100, 30});
    text.fontSize = 40;
    text.text = "abcdefghij";  // 10 characters: fits 100 wide at size 20
    text.bestFit = true;
    // Ten characters need 5 times the size, so 100 units allow 20, half of the fontSize set above.
    EXPECT_FLOAT_EQ(text.FittedFontSize(renderer), 20);
    text.minFontSize = 25;
    EXPECT_FLOAT_EQ(text.FittedFontSize(renderer), 25) << "never below the minimum";
}

TEST_F(TextLayout, GroupAlphaAndScaleReachTheDrawCall) {
    // The scale multiplies the drawn size, 20 * 2 = 40, and the alpha passed to Draw multiplies
    // the colour's own, 0.8 * 0.5 = 0.4.
    object.transform.SetLocalScale({2, 2});
    text.text = "x";
    text.color = Color{1, 0, 0, 0.8f};
    renderer.BeginFrame(Color::Black());
    text.Draw(renderer, 0.5f);
    ASSERT_EQ(renderer.textCalls.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.textCalls[0].size, 40);
    EXPECT_FLOAT_EQ(renderer.textCalls[0].color.a, 0.4f);
}

TEST_F(TextLayout, ATextShrunkToNothingIsNotDrawn) {
    text.text = "x";
    // A zero on either axis alone is enough to suppress the call.
    for (const Vec2 scale : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}}) {
        object.transform.SetLocalScale(scale);
        renderer.BeginFrame(Color::Black());
        text.Draw(renderer, 1);
        EXPECT_TRUE(renderer.textCalls.empty()) << "scale " << scale.x << "," << scale.y;
    }
    GameObject parent{"dialog"};
    GameObject& child = parent.CreateChild("label");
    Text& label = child.AddComponent<Text>("points", 20);
    parent.transform.SetLocalScale({0, 0});
    renderer.BeginFrame(Color::Black());
    label.Draw(renderer, 1);
    EXPECT_TRUE(renderer.textCalls.empty()) << "a shrunk parent takes its texts with it";
    parent.transform.SetLocalScale({0.5f, 0.5f});
    // No new frame is needed here, as the draw before it recorded nothing. The parent's scale
    // halves the size from 20 to 10.
    label.Draw(renderer, 1);
    ASSERT_EQ(renderer.textCalls.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.textCalls[0].size, 10);
}

}  // namespace
}  // namespace arvolt
