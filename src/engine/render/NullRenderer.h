#pragma once
// A renderer that draws nothing: it measures text approximately (half the font size per character) and counts and
// records its calls, for tests and benchmarks that need no window.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace arvolt {

class NullRenderer : public Renderer {
public:
    struct TextCall {
        std::string text;
        Vec2 topLeft;
        Color color;
        float size;
        bool bold;
    };

    int frames = 0;
    // Says the last frame is still shown, as a window's renderer does, so the engine may leave out a frame that
    // would look the same; off, every frame is drawn.
    bool keepsFrames = false;
    int sprites = 0;
    int texts = 0;
    int lines = 0;
    int clipDepth = 0;
    int maxClipDepth = 0;
    std::vector<SpriteDraw> spriteCalls;  // of the current frame; sprite names are not kept
    std::vector<std::string> spriteNames;
    std::vector<TextCall> textCalls;
    std::vector<RectF> clips;

    void BeginFrame(Color clear) override;
    void EndFrame() override {}
    void DrawSprite(const SpriteDraw& draw) override;
    Vec2 SpriteSize(std::string_view sprite) override;
    void DrawText(const FontSpec& font, std::string_view utf8, Vec2 topLeft, Color color) override;
    Vec2 MeasureText(const FontSpec& font, std::string_view utf8) override;
    float LineHeight(const FontSpec& font) override { return font.size * 1.2f; }
    void DrawLine(std::span<const Vec2> points, float width, Color color) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    bool SaveScreenshot(const std::string& path) override;
    bool ShowsLastFrame() override { return keepsFrames && frames > 0; }

    // Everything drawn as text this frame, joined with newlines.
    std::string AllText() const;
};

}  // namespace arvolt
