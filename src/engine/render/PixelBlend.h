#pragma once
// Pictures with their own alpha put onto the software renderer's window surface without going through SDL's
// blitter, which takes one pixel at a time: the same sums as its blended copy of an ARGB8888 picture onto a 32-bit
// surface (each colour channel s * a / 256 + d * (255 - a) / 256, rounded down apiece; a fully opaque pixel is
// stored as it is, a fully transparent one changes nothing), several pixels at a time.
#include <cstdint>

namespace arvolt::PixelBlend {

// width x height pixels from src (ARGB8888, srcPitch pixels a row) over dst (ARGB8888 or RGB888, dstPitch pixels
// a row).
void Blend(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width, int height);
// The same with a tint, as SDL's blended copy of a picture with a colour and alpha modulation: each channel of the
// picture times the tint's / 255 (rounded down), its colour times its alpha / 255, then s + d * (255 - a) / 255.
void BlendTinted(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width, int height,
                 std::uint32_t tint);  // tint as ARGB8888
// The same for pixels known to be fully opaque: rows copied as they are.
void Copy(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width, int height);

}  // namespace arvolt::PixelBlend
