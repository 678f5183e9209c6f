#pragma once
// What the UI draws with. Every coordinate is in canvas units of the 1920x1080 reference canvas (y down); the
// backend maps the canvas onto the window with letterboxing. SdlRenderer draws for real, NullRenderer counts.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Geometry.h"
#include "engine/core/CanvasSize.h"

namespace arvolt {


// One picture (or, with an empty name, a plain rectangle) placed on the canvas.
struct SpriteDraw {
    std::string_view sprite;     // content picture name without extension, e.g. "card_back"
    RectF dst;                   // where the unrotated picture lands
    Color tint = Color::White();
    float rotation = 0;          // degrees, clockwise, about the pivot
    Vec2 pivot{0.5f, 0.5f};      // 0..1 inside dst
    RectF uv{0, 0, 1, 1};        // the part of the picture to draw (image fill)
    float sliceBorder = 0;       // nine-slice border in picture pixels; 0 stretches the whole picture
    bool flipX = false;

    bool operator==(const SpriteDraw&) const = default;
};

struct FontSpec {
    float size = 32;             // canvas units
    bool bold = false;

    bool operator==(const FontSpec&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    // The picture's size in pixels; a missing picture reports the placeholder's size.
    virtual Vec2 SpriteSize(std::string_view sprite) = 0;

    // One line of UTF-8 text, no tags; topLeft is the top of the line box.
    virtual void DrawText(const FontSpec& font, std::string_view utf8, Vec2 topLeft, Color color) = 0;
    virtual Vec2 MeasureText(const FontSpec& font, std::string_view utf8) = 0;
    virtual float LineHeight(const FontSpec& font) = 0;

    // Polyline through the points, in canvas units.
    virtual void DrawLine(std::span<const Vec2> points, float width, Color color) = 0;

    // Clips every later draw to the intersection with rect until the matching PopClip.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;

    // A bottom layer kept as one picture of the whole window, for a still backdrop drawn first in every frame.
    // BeginKeptLayer(key), before any other draw of the frame, starts it from the frame's clear colour: true when
    // this renderer keeps it, and what is drawn until EndKeptLayer is kept under key. ShowKeptLayer(key), again
    // before any other draw, shows the kept picture in place of drawing it: false when there is none for key at the
    // window's size. A renderer that keeps no layers draws them directly.
    virtual bool BeginKeptLayer(std::uintptr_t) { return false; }
    virtual void EndKeptLayer() {}
    virtual bool ShowKeptLayer(std::uintptr_t) { return false; }

    // Whether the window still shows the last finished frame as it was drawn (same size, nothing drawn over it), so
    // a frame that would draw exactly the same may be left out. A renderer that cannot tell says no.
    virtual bool ShowsLastFrame() { return false; }
    // True for a renderer that only records the calls (to compare frames); what keeps state between frames, like
    // a kept layer, then draws its subtree plainly and changes nothing.
    virtual bool Records() const { return false; }

    // Writes the last finished frame as PNG; false with a logged error on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace arvolt
