// The software renderer's own blend gives exactly SDL's blended copy of an ARGB8888 picture: every alpha, colour
// values across their range, over both window formats, with widths that leave pixels past the last group of four.
#include "engine/render/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace arvolt {
namespace {

struct Surfaces {
    SDL_Surface* src = nullptr;
    SDL_Surface* dst = nullptr;
    ~Surfaces() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
};

std::uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Source pixel (x, y): alpha x (in later rounds with runs of empty and opaque pixels), channels spread over 0..255
// by y; the background another spread, its alpha byte varied too.
void Fill(Surfaces& s, int round) {
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t b = static_cast<std::uint32_t>(y);
            const std::uint32_t g = static_cast<std::uint32_t>(255 - y);
            const std::uint32_t r = static_cast<std::uint32_t>((y * 7 + round * 31) & 0xFF);
            // From the third round on, runs of empty and of opaque pixels between the others, shifted row by row.
            std::uint32_t alpha = static_cast<std::uint32_t>(x);
            const int run = (x + y) % 12;
            if (round >= 2 && run < 4) alpha = 0;
            if (round >= 2 && run >= 4 && run < 8) alpha = 255;
            At(s.src, x, y) = (alpha << 24) | (r << 16) | (g << 8) | b;
            const std::uint32_t db = static_cast<std::uint32_t>((x * 3 + y + round * 17) & 0xFF);
            const std::uint32_t dg = static_cast<std::uint32_t>((x + y * 5 + round * 101) & 0xFF);
            const std::uint32_t dr = static_cast<std::uint32_t>((255 - x + round * 59) & 0xFF);
            const std::uint32_t da = static_cast<std::uint32_t>((x * y + round) & 0xFF);
            At(s.dst, x, y) = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
}

void ExpectSameAsSdl(Uint32 windowFormat, int width, std::uint32_t tint = 0) {
    SCOPED_TRACE(tint);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Surfaces sdl{SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888),
                     SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, windowFormat)};
        ASSERT_TRUE(sdl.src && sdl.dst) << SDL_GetError();
        Fill(sdl, round);
        std::vector<std::uint32_t> src(256 * 256);
        std::vector<std::uint32_t> ours(256 * 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                src[static_cast<std::size_t>(y * 256 + x)] = At(sdl.src, x, y);
                ours[static_cast<std::size_t>(y * 256 + x)] = At(sdl.dst, x, y);
            }
        }
        SDL_SetSurfaceBlendMode(sdl.src, SDL_BLENDMODE_BLEND);
        if (tint) {
            SDL_SetSurfaceColorMod(sdl.src, Uint8(tint >> 16), Uint8(tint >> 8), Uint8(tint));
            SDL_SetSurfaceAlphaMod(sdl.src, Uint8(tint >> 24));
        }
        SDL_Rect part{0, 0, width, 256};
        ASSERT_EQ(SDL_BlitSurface(sdl.src, &part, sdl.dst, &part), 0) << SDL_GetError();
        if (tint) {
            PixelBlend::BlendTinted(src.data(), 256, ours.data(), 256, width, 256, tint);
        } else {
            PixelBlend::Blend(src.data(), 256, ours.data(), 256, width, 256);
        }
        int differing = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                std::uint32_t want = At(sdl.dst, x, y);
                std::uint32_t got = ours[static_cast<std::size_t>(y * 256 + x)];
                if (windowFormat == SDL_PIXELFORMAT_RGB888) {  // its top byte is not shown
                    want &= 0xFFFFFF;
                    got &= 0xFFFFFF;
                }
                if (want != got && differing++ < 5)
                    ADD_FAILURE() << "at alpha " << x << ", row " << y << std::hex << ": SDL " << want << ", ours "
                                  << got << ", picture " << src[static_cast<std::size_t>(y * 256 + x)];
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(PixelBlend, BlendsLikeSdlOntoAnRgb888Window) {
    ExpectSameAsSdl(SDL_PIXELFORMAT_RGB888, 256);
    ExpectSameAsSdl(SDL_PIXELFORMAT_RGB888, 253);
}

TEST(PixelBlend, BlendsLikeSdlOntoAnArgb8888Window) {
    ExpectSameAsSdl(SDL_PIXELFORMAT_ARGB8888, 256);
    ExpectSameAsSdl(SDL_PIXELFORMAT_ARGB8888, 254);
}

// Tints as the match draws them (the owners' colours on card frames), a see-through one and odd values.
constexpr std::uint32_t TINTS[] = {0xFF6FC0FF, 0xFFFF6A58, 0xFFF0C860, 0x80FFFFFF, 0x99336699, 0x01FEFEFE, 0xFF000000};

TEST(PixelBlend, TintedBlendsLikeSdlOntoAnRgb888Window) {
    for (std::uint32_t tint : TINTS) ExpectSameAsSdl(SDL_PIXELFORMAT_RGB888, 255, tint);
}

TEST(PixelBlend, TintedBlendsLikeSdlOntoAnArgb8888Window) {
    for (std::uint32_t tint : TINTS) ExpectSameAsSdl(SDL_PIXELFORMAT_ARGB8888, 256, tint);
}

TEST(PixelBlend, CopiesOpaqueRowsAsTheyAre) {
    std::vector<std::uint32_t> src{0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203};
    std::vector<std::uint32_t> dst(12, 0x11111111);
    PixelBlend::Copy(src.data(), 3, dst.data(), 4, 2, 2);
    EXPECT_EQ(dst, (std::vector<std::uint32_t>{0xFF102030, 0xFF405060, 0x11111111, 0x11111111, 0xFFA0B0C0,
                                               0xFFD0E0F0, 0x11111111, 0x11111111, 0x11111111, 0x11111111,
                                               0x11111111, 0x11111111}));
}

}  // namespace
}  // namespace arvolt
