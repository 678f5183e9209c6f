/*
 * Drives the gallery scene through a running Engine: simulated taps, drags and typing go in
 * through UiDriver, and results are read back from components and from the text the renderer was
 * given. The interaction tests share a fixture with a NullRenderer, while the screenshot tests
 * draw with SdlRenderer and save PNG files. The assets path is set before the scene loads and
 * reset at the end, because it is static state that would otherwise carry over into later tests.
 * Frames have to be run before animated or drawn results can be checked.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/app/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "app/gallery/GalleryCard.h"
#include "app/gallery/GalleryDropTarget.h"
#include "app/gallery/GalleryHandler.h"
#include "app/gallery/GalleryScene.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"

namespace arvolt {
namespace {


// GoogleTest builds a new fixture for each test, so click counts, landings and the chosen language
// start afresh every time.
class GalleryScreen : public ::testing::Test {
protected:
    GalleryScreen() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        engine.SetRenderer(&renderer);
        GalleryScene::Register(engine.scenes);
        engine.scenes.LoadScene(GalleryScene::NAME);
        // The test bodies measure positions straight away, so the scene gets two frames to run
        // first.
        Frames(2);
    }
    ~GalleryScreen() override { Paths::ResetOverrides(); }

    GameObject& Object(const std::string& path) {
        GameObject* o = engine.scenes.ActiveScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Vec2 Center(const std::string& path) { return Object(path).transform.WorldBounds().Center(); }
    void Frames(int n) { ui.Frames(n); }
    void Click(Vec2 p) { ui.Tap(p); }
    void Drag(Vec2 from, Vec2 to) { ui.Drag(from, to, 12); }
    GalleryHandler& Handler() { return *Object("Canvas").GetComponent<GalleryHandler>(); }

    // The order of these members matters. The engine keeps a raw pointer to the renderer and the
    // driver is built from the engine, so each must be constructed after the one it uses and
    // destroyed before it.
    NullRenderer renderer;
    Engine engine;
    test::UiDriver ui{engine, true};
};

TEST_F(GalleryScreen, DraggingTheCardOntoATargetLandsItThere) {
    const std::string card = "Canvas/DragPanel/Card";
    // Both centres are taken before the drag, since the card's own centre moves with it and the
    // way home is checked against this value later.
    Vec2 home = Center(card);
    Vec2 target = Center("Canvas/DragPanel/TargetB");
    Drag(home, target);
    Frames(40);  // the landing glide
    auto* drop = Object("Canvas/DragPanel/TargetB").GetComponent<GalleryDropTarget>();
    EXPECT_EQ(drop->landings, 1);
    EXPECT_EQ(drop->label->text, "Landed!");
    EXPECT_EQ(Object(card).GetComponent<GalleryCard>()->landedOn, drop);
    EXPECT_NEAR(Center(card).x, target.x, 1);
    EXPECT_NEAR(Center(card).y, target.y, 1);
    // The other target must stay untouched, so a landing counted on every target would fail here.
    EXPECT_EQ(Object("Canvas/DragPanel/TargetA").GetComponent<GalleryDropTarget>()->landings, 0);

    // Dropped on nothing: the card glides home and the target forgets it.
    Drag(Center(card), {1000, 80});
    Frames(40);
    EXPECT_NEAR(Center(card).x, home.x, 1);
    EXPECT_EQ(drop->label->text, "");
    // The label's field was checked above; this looks at what was drawn, so stale text left on
    // screen is caught too.
    EXPECT_TRUE(renderer.AllText().find("Landed!") == std::string::npos);
}

TEST_F(GalleryScreen, ThePlayButtonCountsClicksAndPlaysItsSound) {
    Click(Center("Canvas/Controls/PlayButton"));
    Click(Center("Canvas/Controls/PlayButton"));
    EXPECT_EQ(Handler().clicks, 2);
    EXPECT_EQ(Object("Canvas/Controls/ClickCount").GetComponent<Text>()->text, "Clicks: 2");
    EXPECT_TRUE(Object("Canvas/Controls/PlayButton").GetComponent<AudioSource>()->isPlaying());
}

TEST_F(GalleryScreen, TypingANameAndChoosingGermanChangesTheGreeting) {
    EXPECT_EQ(Handler().Greeting(), "Hello, <color=#FFD45A>stranger</color>!");
    Click(Center("Canvas/Controls/NameField"));
    // The ö takes two bytes in UTF-8, so the name also checks that text of more than one byte per
    // letter survives the input field.
    ui.Type("Jörg");
    ui.Key(InputEvent::Key::SUBMIT);
    EXPECT_EQ(Object("Canvas/Controls/NameField").GetComponent<InputField>()->text(), "Jörg");
    EXPECT_EQ(Object("Canvas/Controls/GreetingBox/Greeting").GetComponent<Text>()->text,
              "Hello, <color=#FFD45A>Jörg</color>!");

    Click(Center("Canvas/Controls/LanguageDropdown"));
    auto* dropdown = Object("Canvas/Controls/LanguageDropdown").GetComponent<Dropdown>();
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list's rows exist to be tapped only while it is open, hence the ASSERT before it. Child
    // 1 is the second row and gives value 1.
    Click(dropdown->ListObject()->GetChild(1)->transform.WorldBounds().Center());
    EXPECT_EQ(dropdown->value(), 1);
    // The renderer's text comes from drawn frames, so one more frame is needed for the German
    // greeting to show up in it.
    Frames(1);
    std::string shown = renderer.AllText();
    EXPECT_NE(shown.find("Hallo, "), std::string::npos);
    EXPECT_NE(shown.find("Jörg"), std::string::npos);
    EXPECT_NE(shown.find("Über die Brücke – Größe, Spaß"), std::string::npos);
}

// Renders the gallery with SDL on the offscreen driver and keeps the picture for people to look at.
TEST(GalleryScreenshot, RendersOffscreenIntoAPngWithMoreThanOneColour) {
    // SDL reads this variable when its video part starts, so it must be set before the renderer is
    // created. The last argument replaces a value that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
    std::string error;
    std::unique_ptr<SdlRenderer> sdl = SdlRenderer::Create({.width = 1280, .height = 720}, error);
    ASSERT_TRUE(sdl) << error;
    {
        // The engine holds a raw pointer to the SDL renderer, so this scope ends the engine's life
        // before sdl.reset() below.
        Engine engine;
        engine.SetRenderer(sdl.get());
        GalleryScene::Register(engine.scenes);
        engine.scenes.LoadScene(GalleryScene::NAME);
        test::UiDriver(engine, true).Frames(45);

        std::filesystem::create_directories(arvolt::test::ArtefactsDir());
        std::string path = arvolt::test::ArtefactsDir().string() + "/gallery.png";
        ASSERT_TRUE(sdl->SaveScreenshot(path));

        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The PNG may load in another pixel format. Converting to RGBA32 gives four bytes per
        // pixel, so each can be compared as one Uint32.
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        EXPECT_GE(shot->w, 640);
        const auto* pixels = static_cast<const Uint32*>(shot->pixels);
        // SDL gives the pitch in bytes, and rows may be padded. Divided by 4 it is the row step in
        // pixels, which can be larger than the width.
        int pitch = shot->pitch / 4;
        Uint32 first = pixels[0];
        int different = 0;
        // Sampling every seventh pixel both ways is enough here: a 1280 by 720 picture gives 183 *
        // 103 = 18849 samples, of which more than 1000 must differ from the top left pixel.
        for (int y = 0; y < shot->h; y += 7)
            for (int x = 0; x < shot->w; x += 7)
                if (pixels[y * pitch + x] != first) ++different;
        SDL_FreeSurface(shot);
        EXPECT_GT(different, 1000) << "the screenshot is (nearly) one colour";
    }
    sdl.reset();
    Paths::ResetOverrides();
}

// The gallery in every screenshot setting passes the layout check, before and after its language choice turns the
// greeting German.
TEST(GalleryScreenshot, EverySettingPassesTheLayoutCheckInBothLanguages) {
    Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
    // A failing ASSERT inside the lambda returns from the lambda only, so the path reset after
    // this call is still reached.
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        Engine engine;
        engine.SetRenderer(&sdl);
        GalleryScene::Register(engine.scenes);
        engine.scenes.LoadScene(GalleryScene::NAME);
        test::UiDriver ui(engine);
        ui.Frames(45);
        test::ExpectCleanLayout(engine);
        auto* dropdown = engine.scenes.ActiveScene().Find("Canvas/Controls/LanguageDropdown")->GetComponent<Dropdown>();
        ASSERT_NE(dropdown, nullptr);
        ui.Tap(dropdown->gameObject());
        ASSERT_TRUE(dropdown->IsExpanded());
        test::ExpectCleanLayout(engine);  // the open list too
        ui.Tap(dropdown->ListObject()->GetChild(1)->transform.WorldBounds().Center());
        ASSERT_EQ(dropdown->value(), 1);
        // The new language changes text lengths, so the layout gets time to settle before it is
        // checked again.
        ui.Settle(20);
        test::ExpectCleanLayout(engine);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("gallery")));
    });
    Paths::ResetOverrides();
}

}  // namespace
}  // namespace arvolt
