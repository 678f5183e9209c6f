/*
 * Lays rectangles of 32-bit pixels, alpha in the top byte, over others: blended, blended with a
 * tint, or copied. Each public function steps through the rows by pitches counted in pixels. Blend
 * hands them to Row, which takes four pixels at a time, and BlendTinted to TintedRow, which takes
 * two; One and OneTinted finish what is left of a row. Each scalar function must round exactly
 * like its vector loop, or the last pixels of a row would differ from their neighbours.
 */
#include "engine/render/PixelBlend.h"

#include <cstddef>
#include <cstring>

namespace arvolt::PixelBlend {
namespace {

// Four pixels; in memory a pixel is B, G, R, A.
using Pixels = std::uint8_t __attribute__((vector_size(16)));
using Channels = std::uint16_t __attribute__((vector_size(32)));
using Words = std::uint32_t __attribute__((vector_size(16)));

// Shifting by 8 divides by 256, not 255, so channels round down: 0x80FF0000 over 0xFF0000FF gives
// red 127, blue 126 and alpha 127 + 126 = 253, that is 0xFD7F007E. The two early returns keep
// empty and opaque pixels exact, where the formula would turn a 255 into 254.
std::uint32_t One(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 0xFF) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xFF;
        const std::uint32_t dc = (d >> shift) & 0xFF;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    const std::uint32_t da = d >> 24;
    return out | ((((a * 255) >> 8) + ((da * (255 - a)) >> 8)) << 24);
}

void Row(const std::uint32_t* src, std::uint32_t* dst, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        // Four empty pixels leave the window as it is and four opaque ones replace it: neither reads it.
        const std::uint32_t any = src[x] | src[x + 1] | src[x + 2] | src[x + 3];
        // The top byte of the OR is 0 only if all four alphas are 0; that of the AND below is 0xFF
        // only if all four are 0xFF.
        if ((any >> 24) == 0) continue;
        const std::uint32_t all = src[x] & src[x + 1] & src[x + 2] & src[x + 3];
        if ((all >> 24) == 0xFF) {
            std::memcpy(dst + x, src + x, 4 * sizeof(std::uint32_t));
            continue;
        }
        Words s;
        Words d;
        // Copied with memcpy because a pixel pointer need not have the 16-byte alignment of the
        // vector type.
        std::memcpy(&s, src + x, sizeof(s));
        std::memcpy(&d, dst + x, sizeof(d));
        const Words alpha = s >> 24;
        const Words empty = (Words)(alpha == 0);  // all ones where true
        const Words opaque = (Words)(alpha == 0xFF);
        const Words plain = empty | opaque;
        // Runs of empty or opaque pixels are the common case inside a see-through tile.
        if ((plain[0] & plain[1] & plain[2] & plain[3]) != 0) {
            // Empty pixels fall under ~opaque and so keep the window's value.
            d = (s & opaque) | (d & ~opaque);
            std::memcpy(dst + x, &d, sizeof(d));
            continue;
        }
        // Each pixel's alpha in all four of its channels; the alpha channel itself is multiplied by 255.
        const Pixels sb = reinterpret_cast<const Pixels&>(s);
        const Pixels db = reinterpret_cast<const Pixels&>(d);
        const Words spreadWords = alpha | (alpha << 8) | (alpha << 16) | (alpha << 24);  // shifts, not a shuffle
        Channels a = __builtin_convertvector(reinterpret_cast<const Pixels&>(spreadWords), Channels);
        // Taken before the alpha lanes of a become 255; afterwards the window's own alpha would be
        // weighted with 0.
        const Channels keep = 255 - a;
        const Channels alphaLane{0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
        a |= alphaLane;
        // The largest product, 255 * 255 = 65025, still fits the 16-bit lanes.
        const Channels sum = ((__builtin_convertvector(sb, Channels) * a) >> 8) +
                             ((__builtin_convertvector(db, Channels) * keep) >> 8);
        const Pixels blended = __builtin_convertvector(sum, Pixels);
        Words out = reinterpret_cast<const Words&>(blended);
        // Empty and opaque pixels in a mixed group get their exact values back, as the early
        // returns in One give them.
        out = (out & ~plain) | (d & empty) | (s & opaque);
        std::memcpy(dst + x, &out, sizeof(out));
    }
    for (; x < width; ++x) dst[x] = One(src[x], dst[x]);
}

// Two pixels, each channel widened to 16 bits.
using Pair = std::uint8_t __attribute__((vector_size(8)));
using PairChannels = std::uint16_t __attribute__((vector_size(16)));

// x / 255 rounded down, for x up to 255 * 255, without a division.
inline PairChannels Div255(PairChannels x) { return (x + 1 + (x >> 8)) >> 8; }

// The tint scales colour and alpha first, then the scaled alpha weighs both sides: 0x80FFFFFF with
// tint 0x80FF0000 over opaque black gives a = 128 * 128 / 255 = 64, red 64 and alpha 64 + 191 =
// 255, so 0xFF400000. Dividing by 255 makes a = 0 return d unchanged, so no early return is
// needed.
std::uint32_t OneTinted(std::uint32_t s, std::uint32_t d, std::uint32_t tint) {
    const std::uint32_t a = ((s >> 24) * (tint >> 24)) / 255;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        std::uint32_t sc = (((s >> shift) & 0xFF) * ((tint >> shift) & 0xFF)) / 255;
        sc = (sc * a) / 255;
        out |= (sc + ((255 - a) * ((d >> shift) & 0xFF)) / 255) << shift;
    }
    return out | ((a + ((255 - a) * (d >> 24)) / 255) << 24);
}

void TintedRow(const std::uint32_t* src, std::uint32_t* dst, int width, std::uint32_t tint) {
    const auto lane = [tint](int shift) { return static_cast<std::uint16_t>((tint >> shift) & 0xFF); };
    // In memory order, blue first, so the alphas are lanes 3 and 7.
    const PairChannels mod{lane(0), lane(8), lane(16), lane(24), lane(0), lane(8), lane(16), lane(24)};
    const PairChannels alphaLane{0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
    const PairChannels colourLanes{0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
    int x = 0;
    for (; x + 2 <= width; x += 2) {
        if (((src[x] | src[x + 1]) >> 24) == 0) continue;  // nothing shows of two empty pixels
        Pair s;
        Pair d;
        std::memcpy(&s, src + x, sizeof(s));
        std::memcpy(&d, dst + x, sizeof(d));
        const PairChannels tinted = Div255(__builtin_convertvector(s, PairChannels) * mod);
        // Each pixel's tinted alpha in its four lanes.
        const PairChannels a = __builtin_shuffle(tinted, PairChannels{3, 3, 3, 3, 7, 7, 7, 7});
        // Colour times alpha; the alpha lane stays as it is.
        const PairChannels premultiplied = Div255(tinted * ((a & colourLanes) | alphaLane));
        // The two parts are at most a and 255 - a, so the sum fits a byte when narrowed.
        const PairChannels sum = premultiplied + Div255((0xFF - a) * __builtin_convertvector(d, PairChannels));
        const Pair out = __builtin_convertvector(sum, Pair);
        std::memcpy(dst + x, &out, sizeof(out));
    }
    for (; x < width; ++x) dst[x] = OneTinted(src[x], dst[x], tint);
}

}  // namespace

// Even with a white tint this is no substitute for Blend, because the rounding differs: 0x80FF0000
// over 0xFF0000FF gives red 128, blue 127 and alpha 255 here.
void BlendTinted(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width, int height,
                 std::uint32_t tint) {
    for (int y = 0; y < height; ++y)
        TintedRow(src + static_cast<std::ptrdiff_t>(y) * srcPitch, dst + static_cast<std::ptrdiff_t>(y) * dstPitch,
                  width, tint);
}

void Blend(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width, int height) {
    for (int y = 0; y < height; ++y)
        Row(src + static_cast<std::ptrdiff_t>(y) * srcPitch, dst + static_cast<std::ptrdiff_t>(y) * dstPitch, width);
}

// Alpha is copied along with the colour. Source and target rows must not overlap, as memcpy
// requires, and width must not be negative, since the cast would make it huge.
void Copy(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstPitch, src + static_cast<std::ptrdiff_t>(y) * srcPitch,
                    static_cast<std::size_t>(width) * 4);
}

}  // namespace arvolt::PixelBlend
