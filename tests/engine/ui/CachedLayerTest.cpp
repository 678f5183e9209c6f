// A backdrop kept as one picture must look exactly like the same subtree drawn directly, show every change in
// the next frame, and be drawn anew only when something in it changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace arvolt {
namespace {

// Draws with a real renderer and compares saved pictures pixel by pixel. A test calls Open before
// Build, and the redraws counter tells whether a frame reused the kept picture or drew it anew.
class CachedLayerTest : public test::OffscreenWindowTest {
protected:
    void Build() {
        // Takes the renderer as it is now, so it must have been opened before.
        engine.SetRenderer(renderer.get());
        layerObject = &Box("Layer", {0, 0, 1920, 1080}, "");
        layerObject->GetComponent<Image>()->color = Color{0.3f, 0.2f, 0.1f, 1};
        layer = &layerObject->AddComponent<CachedLayer>();
        picture = &Box("Picture", {100, 80, 700, 500}, "test_box", layerObject);
        Image& framed = *Box("Framed", {900, 100, 600, 400}, "test_frame", layerObject).GetComponent<Image>();
        framed.type = Image::Type::SLICED;
        framed.sliceBorder = 4;
        // Half transparent and laid across Picture, Framed and Turned, so wrong blending or a
        // wrong draw order inside the kept picture changes pixels.
        shade = &Box("Shade", {300, 300, 1200, 500}, "", layerObject);
        shade->GetComponent<Image>()->color = Color{0.2f, 0.4f, 0.9f, 0.5f};
        turned = &Box("Turned", {1300, 600, 300, 200}, "test_box", layerObject);
        turned->transform.SetLocalRotation(30);
        GameObject& label = layerObject->CreateChild("Label");
        Place(label, {200, 850, 1200, 100});
        text = &label.AddComponent<Text>();
        text->text = "Kept backdrop";
        text->fontSize = 48;
        // Drawn above the layer each frame.
        Box("Above", {0, 500, 1920, 200}, "", nullptr).GetComponent<Image>()->color = Color{1, 1, 1, 0.3f};
    }

    // Without a parent the box becomes a root object of the active scene and so stands outside the
    // layer's subtree.
    GameObject& Box(const std::string& name, RectF r, const std::string& sprite, GameObject* parent = nullptr) {
        GameObject& o = parent ? parent->CreateChild(name) : engine.scenes.ActiveScene().CreateObject(name);
        Place(o, r);
        o.AddComponent<Image>(sprite);
        return o;
    }
    static void Place(GameObject& o, RectF r) {
        o.transform.SetAnchors({0, 0}, {0, 0});
        o.transform.SetPivot({0.5f, 0.5f});
        o.transform.SetSize({r.w, r.h});
        // The pivot is the middle, so the position is the rectangle's centre: {100, 80, 700, 500}
        // goes to (450, 330). World coordinates let children use the same screen layout as their
        // parents.
        o.transform.SetWorldPosition({r.x + r.w / 2, r.y + r.h / 2});
    }

    // Renders a frame of its own before saving, so each call can also raise the layer's redraws. A
    // name used again overwrites the earlier file.
    std::unique_ptr<test::Picture> Shot(const std::string& name) {
        engine.Render();
        std::filesystem::path file = folder.path / (name + ".png");
        EXPECT_TRUE(renderer->SaveScreenshot(file.string()));
        return std::make_unique<test::Picture>(file);
    }
    // The frame drawn with the layer kept, next to the same frame drawn directly.
    void ExpectSameAsDirect(const std::string& what) {
        SCOPED_TRACE(what);
        // Has to be taken while the layer is still enabled; disabling the component makes the same
        // subtree draw directly. It is enabled again at the end so that callers can go on counting
        // redraws.
        auto kept = Shot("kept");
        layer->SetEnabled(false);
        auto direct = Shot("direct");
        layer->SetEnabled(true);
        ExpectSame(*kept, *direct);
    }
    // Returns how many pixels differ by more than the tolerance. Both pictures must have the same
    // size, as the loops run over the first one's.
    static int Differences(const test::Picture& a, const test::Picture& b, int tolerance) {
        EXPECT_TRUE(a.ok() && b.ok());
        EXPECT_EQ(a.width(), b.width());
        EXPECT_EQ(a.height(), b.height());
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!test::Near(a.At(x, y), b.At(x, y), tolerance)) ++differing;
        return differing;
    }
    static void ExpectSame(const test::Picture& a, const test::Picture& b) { EXPECT_EQ(Differences(a, b, 2), 0); }

    // The renderer belongs to the base fixture and is therefore destroyed after the engine that
    // uses it.
    Engine engine;
    // The pointers are set by Build and refer to objects owned by the scene.
    GameObject* layerObject = nullptr;
    CachedLayer* layer = nullptr;
    GameObject* picture = nullptr;
    GameObject* shade = nullptr;
    GameObject* turned = nullptr;
    Text* text = nullptr;
};

TEST_F(CachedLayerTest, KeptFramesLookLikeDirectDrawingAtEveryWindowSize) {
    SdlRenderer& r = Open();
    Build();
    // Letterboxed sizes keep the bars in the picture too; each new size draws it anew once.
    const std::pair<int, int> sizes[] = {{1920, 1080}, {1280, 720}, {1000, 1000}, {1600, 900}};
    // Counts one redraw for each size: the first frame at a new size draws the picture, the frames
    // after it must reuse it.
    int expected = 0;
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        r.SetResolution(width, height, false);
        engine.Render();  // draws the kept picture
        EXPECT_EQ(layer->redraws(), ++expected);
        auto shown = Shot("shown");
        EXPECT_EQ(shown->width(), width);
        EXPECT_EQ(layer->redraws(), expected);
        ExpectSameAsDirect("shown from the kept picture");
        // The comparison above switched the layer off and on again; that alone must not cost a
        // redraw.
        engine.Render();
        EXPECT_EQ(layer->redraws(), expected);
    }
}

TEST_F(CachedLayerTest, EveryChangeInsideShowsInTheNextFrameAndOnlyChangesDrawAnew) {
    Open();
    Build();
    // One edit inside the layer, with the name that appears in failure messages.
    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    // The changes add up, since none is undone: the text changes with the new sprite and colour in
    // place, and the last entry runs with Turned hidden.
    const Change changes[] = {
        {"sprite", [&] { picture->GetComponent<Image>()->sprite = "test_frame"; }},
        {"colour",
         [&] {
             shade->GetComponent<Image>()->color = Color{0.9f, 0.1f, 0.1f, 0.6f};
         }},
        {"text", [&] { text->text = "Changed text"; }},
        {"active flag", [&] { turned->SetActive(false); }},
        {"transform",
         [&] {
             picture->transform.SetWorldPosition({600, 600});
         }},
    };
    // The first frame draws the picture and the next two only show it, which leaves the counter at
    // 1.
    engine.Render();
    engine.Render();
    engine.Render();
    EXPECT_EQ(layer->redraws(), 1);
    int expected = 1;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        auto before = Shot("before");
        change.apply();
        // Exactly one redraw may happen between the two pictures, in the very frame that follows
        // the change.
        auto after = Shot("after");
        EXPECT_EQ(layer->redraws(), ++expected);
        // Makes sure the change is visible at all; otherwise a stale picture could pass the
        // comparison below.
        EXPECT_GT(Differences(*before, *after, 2), 0);
        ExpectSameAsDirect(change.what);
        engine.Render();
        engine.Render();
        EXPECT_EQ(layer->redraws(), expected);
    }
}

TEST_F(CachedLayerTest, ALayerNotDrawnFirstIsDrawnDirectly) {
    Open();
    Build();
    Box("Before", {0, 0, 400, 400}, "", nullptr).GetComponent<Image>()->color = Color{0, 1, 0, 1};
    // Box adds the object behind the existing ones in the scene's order, so it has to be moved to
    // the front of that order to be drawn before the layer.
    engine.scenes.ActiveScene().Find("Before")->SetAsFirstSibling();
    engine.Render();
    engine.Render();
    // Stays at zero because something has been drawn before the layer, so no kept picture is made.
    EXPECT_EQ(layer->redraws(), 0);
    ExpectSameAsDirect("under another draw");
}

TEST(CachedLayerWithoutKeptPictures, ARendererThatKeepsNoLayersGetsTheSameDrawsEveryFrame) {
    // Declared before the engine, so it outlives the engine that holds its address.
    NullRenderer renderer;
    Engine engine;
    engine.SetRenderer(&renderer);
    GameObject& root = engine.scenes.ActiveScene().CreateObject("Layer");
    CachedLayer& layer = root.AddComponent<CachedLayer>();
    root.AddComponent<Image>("back");
    root.CreateChild("Front").AddComponent<Image>("front");
    engine.scenes.ActiveScene().CreateObject("Top").AddComponent<Image>("top");
    for (int frame = 0; frame < 2; ++frame) {
        engine.Render();
        // The exact list also in the second frame shows that the subtree is really drawn again,
        // parent before child and the later root object last.
        EXPECT_EQ(renderer.spriteNames, (std::vector<std::string>{"back", "front", "top"}));
    }
    EXPECT_EQ(layer.redraws(), 0);
}

}  // namespace
}  // namespace arvolt
