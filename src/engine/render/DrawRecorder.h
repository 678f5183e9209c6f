#pragma once
// Keeps the draw calls of a frame (or of a part of one) as a list that can be compared with another and drawn
// again later; sizes and text measures are asked of the renderer that will draw it. The calls' storage is reused
// from one recording to the next, so recording a frame that looks like the last allocates nothing.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace arvolt {

class DrawRecorder : public Renderer {
public:
    // Starts an empty list measured by measurer.
    void Begin(Renderer& measurer);
    // Draws the list through target.
    void Replay(Renderer& target) const;
    bool SameAs(const DrawRecorder& other) const;
    std::size_t size() const { return count; }

    bool Records() const override { return true; }
    void BeginFrame(Color) override { count = 0; }
    void EndFrame() override {}
    void DrawSprite(const SpriteDraw& draw) override;
    Vec2 SpriteSize(std::string_view sprite) override;
    void DrawText(const FontSpec& font, std::string_view utf8, Vec2 topLeft, Color color) override;
    Vec2 MeasureText(const FontSpec& font, std::string_view utf8) override;
    float LineHeight(const FontSpec& font) override;
    void DrawLine(std::span<const Vec2> points, float width, Color color) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    bool SaveScreenshot(const std::string& path) override;

private:
    struct Call {
        enum class Kind { SPRITE, TEXT, LINE, PUSH_CLIP, POP_CLIP };
        Kind kind = Kind::SPRITE;
        std::string name;  // the sprite (its view in draw is left empty) or the text
        SpriteDraw draw;   // a sprite's placement; for a clip its dst, for text its top left in dst
        FontSpec font;
        Color color;      // text and lines
        float width = 0;  // lines
        std::vector<Vec2> points;

        bool operator==(const Call&) const = default;
    };

    // The next call of the list, every field cleared but its storage kept.
    Call& Next(Call::Kind kind);

    Renderer* measurer = nullptr;
    std::vector<Call> calls;  // the first count are this recording's
    std::size_t count = 0;
};

}  // namespace arvolt
