// The layout check finds what it is there to find: a text too long for its box, an object outside its parent or
// the canvas, a text key one language lacks; and it lets through what stands out on purpose. Measured with the
// headless renderer, whose letters are half the font size wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Place.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/LayoutCheck.h"
#include "support/TestPaths.h"
#include "ui/LayoutOptOut.h"
#include "ui/TextKey.h"

namespace arvolt {
namespace {

class LayoutCheckTest : public ::testing::Test {
protected:
    LayoutCheckTest() {
        canvas.transform.SetAnchors({0, 0}, {0, 0});
        canvas.transform.SetPivot({0, 0});
        canvas.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
    }
    std::vector<std::string> Problems() { return test::LayoutProblems(canvas, renderer); }
    // A 20-point label: each letter 10 units wide, a line about 20 high.
    Text& Label(GameObject& parent, const std::string& name, RectF r, const std::string& text) {
        return Place(parent, name, r).AddComponent<Text>(text, 20, Color::White());
    }

    NullRenderer renderer;
    Engine engine;
    GameObject& canvas = engine.scenes.ActiveScene().CreateObject("Canvas");
};

TEST_F(LayoutCheckTest, ATidyPanelHasNoProblems) {
    GameObject& panel = Place(canvas, "Panel", {100, 100, 400, 200});
    Label(panel, "Title", {10, 10, 380, 40}, "Twelve chars");
    Place(panel, "Icon", {350, 150, 40, 40}).AddComponent<Image>();
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, ATextTooLongForItsBoxIsNamedWithItsPath) {
    GameObject& panel = Place(canvas, "Panel", {100, 100, 400, 200});
    Label(panel, "Title", {10, 10, 100, 24}, "Much too long for this box");
    const std::vector<std::string> problems = Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("Canvas/Panel/Title: \"Much too long for this box\" needs", 0), 0u) << problems[0];
}

TEST_F(LayoutCheckTest, BestFitThatShrinksTheTextEnoughPasses) {
    Text& fitted = Label(canvas, "Fitted", {10, 10, 150, 40}, "Twenty letters long.");
    fitted.wrap = false;
    EXPECT_EQ(Problems().size(), 1u);  // 200 wide at size 20
    fitted.bestFit = true;
    fitted.minFontSize = 10;
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, AnObjectOutsideItsParentOrTheCanvasIsFound) {
    GameObject& panel = Place(canvas, "Panel", {100, 100, 400, 200});
    Place(panel, "Badge", {380, -20, 40, 40}).AddComponent<Image>();
    Place(canvas, "OffScreen", {CANVAS_WIDTH - 20, 10, 40, 40}).AddComponent<Image>();
    const std::vector<std::string> problems = Problems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind("Canvas/Panel/Badge: lies outside its parent", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("Canvas/OffScreen: lies outside its parent", 0), 0u) << problems[1];  // the canvas
    EXPECT_EQ(problems[2].rfind("Canvas/OffScreen: lies outside the canvas", 0), 0u) << problems[2];
}

TEST_F(LayoutCheckTest, WhatStandsOutOnPurposeOrIsHiddenPasses) {
    GameObject& panel = Place(canvas, "Panel", {100, 100, 400, 200});
    GameObject& glow = Place(panel, "Glow", {-30, -30, 460, 260});
    glow.AddComponent<LayoutOptOut>("a glow around the panel");
    Place(glow, "Spark", {-10, 0, 20, 20});  // the whole subtree may stand out
    // What a mask clips: a list's content reaches below its viewport.
    GameObject& viewport = Place(panel, "Viewport", {0, 0, 400, 100});
    viewport.AddComponent<RectMask>();
    Place(viewport, "Content", {0, 0, 400, 900});
    // A slider's handle is taller than its track.
    GameObject& track = Place(panel, "Slider", {20, 150, 300, 10});
    Slider& slider = track.AddComponent<Slider>();
    slider.handleRect = &Place(track, "Handle", {0, -10, 20, 30});
    // Hidden objects are not looked at.
    Place(panel, "Hidden", {500, 500, 40, 40}).SetActive(false);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, AKeyOneLanguageLacksIsNamedWithTheLanguage) {
    Paths::SetStreamingAssetsPath(test::GameContentDir());
    Text& known = Label(canvas, "Known", {10, 10, 400, 40}, "Attack");
    known.gameObject().AddComponent<TextKey>().keys = {"fight_detail_attack"};
    EXPECT_EQ(test::MissingTextKeys(canvas), std::vector<std::string>{});
    Text& unknown = Label(canvas, "Unknown", {10, 60, 400, 40}, "?");
    unknown.gameObject().AddComponent<TextKey>().keys = {"no_such_text_key"};
    EXPECT_EQ(test::MissingTextKeys(canvas), (std::vector<std::string>{"no_such_text_key (en)", "no_such_text_key (de)"}));
    Paths::ResetOverrides();
}

}  // namespace
}  // namespace arvolt
