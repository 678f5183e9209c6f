/*
 * Points the content path at the fixture pictures, opens a renderer, draws a frame and loads its
 * screenshot back for pixel checks. Tests must call Open before Frame, because Frame draws with
 * the renderer that Open leaves in the fixture.
 */
#pragma once
// Test helper: an SdlRenderer on SDL's offscreen video driver (no display needed) over the fixture content, and
// pixel reads from the PNG screenshots it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Paths.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/SdlRenderer.h"
#include "support/TestPaths.h"

namespace arvolt::test {

struct Rgba {
    int r, g, b, a;
};

// A screenshot read back as RGBA pixels.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded) {
            // RGBA32 lays the bytes out as r, g, b, a on any byte order, which At relies on.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface != nullptr; }
    int width() const { return surface ? surface->w : 0; }
    int height() const { return surface ? surface->h : 0; }
    Rgba At(int x, int y) const {
        // The pitch is in bytes and may exceed width * 4. Call this only when ok() holds and with
        // x and y inside the picture; nothing here checks them.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Samples every second pixel of every second row, so a colour found only between them is not
    // counted.
    int DistinctColours() const {
        std::set<Uint32> seen;
        for (int y = 0; y < height(); y += 2)
            for (int x = 0; x < width(); x += 2) {
                Rgba c = At(x, y);
                seen.insert((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b));
            }
        return static_cast<int>(seen.size());
    }

private:
    SDL_Surface* surface = nullptr;
};

// Alpha is not compared. The default tolerance lets an expected 200 match 176 to 224.
inline bool Near(Rgba actual, Rgba expected, int tolerance = 24) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

inline std::string Describe(Rgba c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class OffscreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Paths::SetStreamingAssetsPath(arvolt::test::FixturesDir() / "engine" / "content");
    }
    void TearDown() override {
        renderer.reset();
        Paths::ResetOverrides();
    }

    SdlRenderer& Open(int width = 1920, int height = 1080) {
        // The old renderer goes before the next is created, so a reference from an earlier Open
        // dangles from here on.
        renderer.reset();
        std::string error;
        renderer = SdlRenderer::Create({width, height, false, "Arvolt"}, error);
        EXPECT_NE(renderer, nullptr) << error;
        return *renderer;
    }

    // Draws one frame with the given calls and returns its screenshot.
    template <typename Draw>
    std::unique_ptr<Picture> Frame(Draw draw, Color clear = Color::Black()) {
        renderer->BeginFrame(clear);
        draw(*renderer);
        renderer->EndFrame();
        std::filesystem::path file = folder.path / "frame.png";
        EXPECT_TRUE(renderer->SaveScreenshot(file.string()));
        // Each frame overwrites the same PNG, but a Picture holds its pixels in memory, so earlier
        // ones can still be compared.
        return std::make_unique<Picture>(file);
    }

    TempFolder folder;
    std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace arvolt::test
