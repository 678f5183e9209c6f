/*
 * Drawing calls are logged and counted instead of shown. BeginFrame empties the lists, while the
 * counters and clipDepth run on across frames, so a push without its pop still counts in the next
 * one.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "base/Log.h"

namespace arvolt {

void NullRenderer::BeginFrame(Color) {
    ++frames;
    spriteCalls.clear();
    spriteNames.clear();
    textCalls.clear();
    clips.clear();
}

void NullRenderer::DrawSprite(const SpriteDraw& draw) {
    ++sprites;
    spriteCalls.push_back(draw);
    spriteNames.emplace_back(draw.sprite);
    // The name sits at the same index in spriteNames; the view might outlive the caller's
    // characters.
    spriteCalls.back().sprite = {};
}

Vec2 NullRenderer::SpriteSize(std::string_view) { return {64, 64}; }

void NullRenderer::DrawText(const FontSpec& font, std::string_view utf8, Vec2 topLeft, Color color) {
    ++texts;
    textCalls.push_back({std::string(utf8), topLeft, color, font.size, font.bold});
}

Vec2 NullRenderer::MeasureText(const FontSpec& font, std::string_view utf8) {
    // Count code points, not bytes, so umlauts measure like any other letter.
    int count = static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character: "für" has 4 bytes but counts 3,
        // so at size 20 it measures 30 by 24.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    return {count * font.size * 0.5f, LineHeight(font)};
}

void NullRenderer::DrawLine(std::span<const Vec2>, float, Color) { ++lines; }

void NullRenderer::PushClip(const RectF& rect) {
    // PopClip leaves the rectangle here, so this lists the frame's pushes, not the open clips.
    clips.push_back(rect);
    maxClipDepth = std::max(maxClipDepth, ++clipDepth);
}

void NullRenderer::PopClip() { --clipDepth; }

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Debug::LogError("NullRenderer cannot save a screenshot: " + path);
    return false;
}

std::string NullRenderer::AllText() const {
    std::string all;
    for (const auto& t : textCalls) {
        // Leading empty texts add no newline.
        if (!all.empty()) all += '\n';
        all += t.text;
    }
    return all;
}

}  // namespace arvolt
