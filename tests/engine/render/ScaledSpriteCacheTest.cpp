#include "engine/render/ScaledSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/OffscreenWindow.h"

namespace arvolt {
namespace {

// Entries carry no texture here: the cache's bookkeeping is what is under test.
ScaledSpriteCache::Key KeyOf(int width, int height, float srcX = 0, bool flipX = false) {
    return {nullptr, srcX, 0, 64, 64, width, height, flipX, 0, {}, {}};
}

TEST(ScaledSpriteCache, FindsOnlyTheSamePartAtTheSameSize) {
    ScaledSpriteCache cache;
    cache.Insert(KeyOf(50, 40), {nullptr, true, {}, nullptr, {}});
    ASSERT_NE(cache.Find(KeyOf(50, 40)), nullptr);
    EXPECT_TRUE(cache.Find(KeyOf(50, 40))->opaque);
    EXPECT_EQ(cache.Find(KeyOf(51, 40)), nullptr);
    EXPECT_EQ(cache.Find(KeyOf(50, 41)), nullptr);
    EXPECT_EQ(cache.Find(KeyOf(50, 40, 0.5f)), nullptr);
    EXPECT_EQ(cache.Find(KeyOf(50, 40, 0, true)), nullptr);
    auto* other = reinterpret_cast<const SDL_Texture*>(&cache);
    ScaledSpriteCache::Key otherPicture = KeyOf(50, 40);
    otherPicture.source = other;
    EXPECT_EQ(cache.Find(otherPicture), nullptr);

    cache.Insert(KeyOf(50, 40), {nullptr, false, {}, nullptr, {}});  // replacing keeps one entry
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Pixels(), 2000u);
    EXPECT_FALSE(cache.Find(KeyOf(50, 40))->opaque);
}

TEST(ScaledSpriteCache, EvictsTheLeastRecentlyDrawnBeyondItsPixels) {
    ScaledSpriteCache cache(300);
    cache.Insert(KeyOf(10, 10), {});
    cache.Insert(KeyOf(10, 11), {});
    cache.Insert(KeyOf(10, 9), {});
    EXPECT_EQ(cache.Pixels(), 300u);
    ASSERT_NE(cache.Find(KeyOf(10, 10)), nullptr);  // now the most recent
    cache.Insert(KeyOf(5, 2), {});
    EXPECT_EQ(cache.Find(KeyOf(10, 11)), nullptr);  // the least recent went
    EXPECT_NE(cache.Find(KeyOf(10, 10)), nullptr);
    EXPECT_NE(cache.Find(KeyOf(10, 9)), nullptr);
    EXPECT_EQ(cache.Pixels(), 200u);

    cache.Insert(KeyOf(40, 40), {});  // larger than the whole capacity: it alone stays
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find(KeyOf(40, 40)), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Pixels(), 0u);
}

// Pictures drawn from kept copies look as when filtered from the full picture each time.
class KeptPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::filesystem::create_directories(folder.path / "pictures");
        // A soft-edged disc with a colour ramp on a transparent square: partial alpha, a transparent border and
        // detail the filter must carry over.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                float dx = (x - 32) / 22.0f;
                float dy = (y - 24) / 18.0f;
                float inside = std::clamp((1 - (dx * dx + dy * dy)) * 3, 0.0f, 1.0f);
                Uint8* p = row + x * 4;
                p[0] = static_cast<Uint8>(x * 4);
                p[1] = static_cast<Uint8>(y * 5);
                p[2] = static_cast<Uint8>(((x / 4 + y / 4) % 2) * 255);
                p[3] = static_cast<Uint8>(inside * 255);
            }
        }
        ASSERT_EQ(IMG_SavePNG(surface, (folder.path / "pictures" / "disc.png").c_str()), 0);
        SDL_FreeSurface(surface);
        Paths::SetStreamingAssetsPath(folder.path);
    }
    void TearDown() override { Paths::ResetOverrides(); }

    std::unique_ptr<test::Picture> Draw(bool keep, const SpriteDraw& draw, const RectF* clip, const char* file) {
        std::string error;
        SdlRenderer::Options options;
        options.width = 640;
        options.height = 360;
        options.keepScaledPictures = keep;
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(options, error);
        EXPECT_NE(renderer, nullptr) << error;
        if (!renderer) return nullptr;
        // Two frames, so the second one draws from the kept copy made in the first.
        for (int frame = 0; frame < 2; ++frame) {
            renderer->BeginFrame(Color::FromRgb(0x305070));
            if (clip) renderer->PushClip(*clip);
            renderer->DrawSprite(draw);
            if (clip) renderer->PopClip();
            renderer->EndFrame();
        }
        std::filesystem::path path = folder.path / file;
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        return std::make_unique<test::Picture>(path);
    }

    test::TempFolder folder;
};

TEST_F(KeptPicturesTest, LookTheSameAsFilteredEveryTime) {
    struct Case {
        const char* name;
        SpriteDraw draw;
        int tolerance = 0;  // steps a colour channel may differ by
    };
    const Case cases[] = {
        {"its own size", {.sprite = "disc", .dst = {600, 300, 192, 144}}},
        {"smaller", {.sprite = "disc", .dst = {612, 303, 150, 111}}},
        {"larger", {.sprite = "disc", .dst = {300, 150, 1200, 780}}},
        {"mirrored", {.sprite = "disc", .dst = {612, 303, 150, 111}, .flipX = true}},
        {"a part", {.sprite = "disc", .dst = {600, 300, 600, 450}, .uv = {0.25f, 0.25f, 0.5f, 0.5f}}},
        {"tinted see-through", {.sprite = "disc", .dst = {612, 303, 450, 333}, .tint = {1, 0.5f, 0.2f, 0.6f}}},
        // A blended fill rounds one step apart from a blended copy.
        {"see-through plain rectangle", {.sprite = "", .dst = {300, 150, 1200, 780}, .tint = {1, 0.5f, 0.2f, 0.6f}}, 1},
        {"nine-sliced", {.sprite = "disc", .dst = {300, 150, 1200, 780}, .sliceBorder = 12}},
        {"nine-sliced, small, between pixels, mirrored and tinted",
         {.sprite = "disc", .dst = {613.4f, 301.7f, 151, 112}, .tint = {0.3f, 1, 0.6f, 0.7f}, .sliceBorder = 20,
          .flipX = true}},
        // Untinted triangles blend with exact division, an untinted copy with a shift: see-through pixels of a
        // kept turned copy may round two steps apart.
        {"turned", {.sprite = "disc", .dst = {600, 300, 600, 450}, .rotation = 30}, 2},
        {"turned back, smaller, between pixels",
         {.sprite = "disc", .dst = {613.4f, 301.7f, 151, 112}, .rotation = -45},
         2},
        {"turned and tinted see-through",
         {.sprite = "disc", .dst = {600, 300, 450, 333}, .tint = {0.3f, 1, 0.6f, 0.7f}, .rotation = 200, .flipX = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto kept = Draw(true, c.draw, nullptr, "kept.png");
        auto filtered = Draw(false, c.draw, nullptr, "filtered.png");
        ASSERT_TRUE(kept && kept->ok() && filtered && filtered->ok());
        int worst = 0;
        int differing = 0;
        int drawn = 0;
        for (int y = 0; y < kept->height(); ++y) {
            for (int x = 0; x < kept->width(); ++x) {
                test::Rgba a = kept->At(x, y);
                test::Rgba b = filtered->At(x, y);
                int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, difference);
                differing += difference > c.tolerance;
                drawn += !test::Near(b, {0x30, 0x50, 0x70, 255}, 0);
            }
        }
        EXPECT_GT(drawn, 300);  // the picture is really on screen
        EXPECT_EQ(differing, 0) << "largest difference " << worst;
    }
}

// A see-through plain rectangle, and a picture of one see-through colour, blend the frame as the software
// renderer blends that picture, over every colour below.
TEST_F(KeptPicturesTest, AFlatSeeThroughColourBlendsAsThePictureOfIt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 128, 51, 153));
    ASSERT_EQ(IMG_SavePNG(surface, (folder.path / "pictures" / "veil.png").c_str()), 0);
    SDL_FreeSurface(surface);
    const RectF area{90, 60, 1500, 900};  // partly over the ramp of the disc, partly over the plain background
    auto frame = [&](bool keep, std::string_view veil, const char* file) {
        std::string error;
        SdlRenderer::Options options{.width = 640, .height = 360};
        options.keepScaledPictures = keep;
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(options, error);
        EXPECT_NE(renderer, nullptr) << error;
        for (int frame = 0; frame < 2; ++frame) {
            renderer->BeginFrame(Color::FromRgb(0x305070));
            renderer->DrawSprite({.sprite = "disc", .dst = {0, 0, 1920, 1080}});
            renderer->DrawSprite({.sprite = veil,
                                  .dst = area,
                                  .tint = veil.empty() ? Color{1, 128 / 255.0f, 0.2f, 0.6f} : Color::White()});
            renderer->EndFrame();
        }
        std::filesystem::path path = folder.path / file;
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        return std::make_unique<test::Picture>(path);
    };
    auto reference = frame(false, "veil", "triangles.png");
    ASSERT_TRUE(reference->ok());
    for (auto [veil, file] : {std::pair{"", "plain.png"}, std::pair{"veil", "flat.png"}}) {
        SCOPED_TRACE(file);
        auto picture = frame(true, veil, file);
        ASSERT_TRUE(picture->ok());
        int differing = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                test::Rgba a = picture->At(x, y);
                test::Rgba b = reference->At(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_EQ(differing, 0);
        // Over the plain background, outside the disc: 60 % of the colour on 0x305070.
        EXPECT_TRUE(test::Near(picture->At(35, 25), {171, 107, 74, 255}, 2)) << test::Describe(picture->At(35, 25));
        EXPECT_TRUE(test::Near(picture->At(20, 10), {0x30, 0x50, 0x70, 255}, 0)) << test::Describe(picture->At(20, 10));
    }
}

// A clip cuts the kept copy to whole pixels: inside it the picture is where it is unclipped, not shifted.
TEST_F(KeptPicturesTest, AClipCutsThePictureWithoutMovingIt) {
    const SpriteDraw draw{.sprite = "disc", .dst = {150, 150, 1200, 780}};
    const RectF clip{300, 330, 600, 180};  // window pixels 100..300 x 110..170
    auto whole = Draw(true, draw, nullptr, "whole.png");
    auto clipped = Draw(true, draw, &clip, "clipped.png");
    ASSERT_TRUE(whole && whole->ok() && clipped && clipped->ok());
    int wrong = 0;
    for (int y = 0; y < clipped->height(); ++y) {
        for (int x = 0; x < clipped->width(); ++x) {
            bool inside = x >= 100 && x < 300 && y >= 110 && y < 170;
            test::Rgba expected = inside ? whole->At(x, y) : test::Rgba{0x30, 0x50, 0x70, 255};
            wrong += !test::Near(clipped->At(x, y), expected, 0);
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace arvolt
