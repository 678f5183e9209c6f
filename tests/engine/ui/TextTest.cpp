/*
 * Checks text from line breaking up to the recorded draw call, using a renderer whose character
 * widths are simple enough to work out by hand. Layout tests call the arranging step directly and
 * look at its lines and segments. Drawing tests set the transform first, begin a frame to empty
 * the recorded calls, draw, and then read position, size and colour from the recording.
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
    GameObject object{"text"};
    // Declared after the object because the reference is bound to a component that the object
    // creates. An empty string and size 20 are only the starting state, and each test sets what it
    // needs.
    Text& text = object.AddComponent<Text>("", 20);
    // Joins the segments of each line, so wrapping can be compared without regard to how colours
    // split a line. Width is the wrapping limit in the same units as the measured text.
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

TEST_F(TextLayout, WrapsAtWordsAndKeepsLineBreaks) {
    text.text = "one two three four";
    // "one two" takes 70, and adding " three" would make 130. "three four" takes exactly 100, so a
    // line that just fills the width is still accepted.
    EXPECT_EQ(Lines(100), (std::vector<std::string>{"one two", "three four"}));
    EXPECT_EQ(Lines(60), (std::vector<std::string>{"one", "two", "three", "four"}));
    text.text = "a\nb\n\nc";
    // Two breaks in a row must yield an empty line, however much width is left.
    EXPECT_EQ(Lines(1000), (std::vector<std::string>{"a", "b", "", "c"}));
    text.text = "unbreakableword";
    EXPECT_EQ(Lines(50), (std::vector<std::string>{"unbreakableword"})) << "a long word overflows";
    text.wrap = false;
    text.text = "one two three four";
    EXPECT_EQ(Lines(60), (std::vector<std::string>{"one two three four"}));
}

TEST_F(TextLayout, UmlautsMeasureAsOneCharacter) {
    text.text = "Größe Spaß";
    auto layout = text.Arrange(renderer, 1000, 20);
    // Ten characters give 100. Counting the 13 UTF-8 bytes instead would give 130.
    EXPECT_FLOAT_EQ(layout.lines[0].width, 100);
}

TEST_F(TextLayout, ColouredWordsKeepTheirColourAcrossWraps) {
    text.text = "<color=red>red words</color> plain";
    auto layout = text.Arrange(renderer, 100, 20);
    // "red words" is 90 wide and the whole text 150, so the break falls exactly where the colour
    // changes.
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
    // Free space is 200 - 40 = 160 across and 100 - 24 = 76 down. Centring takes half of each, 80
    // and 38, while right and bottom take all of it.
    const Case cases[] = {
        {Text::Alignment::TOP_LEFT, {0, 0}},   {Text::Alignment::TOP, {80, 0}},
        {Text::Alignment::TOP_RIGHT, {160, 0}}, {Text::Alignment::CENTER, {80, 38}},
        {Text::Alignment::BOTTOM_RIGHT, {160, 76}},
    };
    for (const Case& c : cases) {
        text.alignment = c.alignment;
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
    // At size 20 the line is 10 * 10 = 100 wide and 24 high, which fits 100 x 30. Size 21 would
    // need 105.
    EXPECT_FLOAT_EQ(text.FittedFontSize(renderer), 20);
    text.minFontSize = 25;
    EXPECT_FLOAT_EQ(text.FittedFontSize(renderer), 25) << "never below the minimum";
}

TEST_F(TextLayout, GroupAlphaAndScaleReachTheDrawCall) {
    object.transform.SetLocalScale({2, 2});
    text.text = "x";
    text.color = Color{1, 0, 0, 0.8f};
    renderer.BeginFrame(Color::Black());
    text.Draw(renderer, 0.5f);
    ASSERT_EQ(renderer.textCalls.size(), 1u);
    // The scale doubles size 20 to 40, and the group's alpha multiplies the text's own: 0.8 * 0.5
    // = 0.4.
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
    // No new frame is needed here, because the draw before recorded nothing and the count still
    // starts at zero.
    label.Draw(renderer, 1);
    ASSERT_EQ(renderer.textCalls.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.textCalls[0].size, 10);
}

}  // namespace
}  // namespace arvolt
