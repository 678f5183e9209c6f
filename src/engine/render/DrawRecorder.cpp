/*
 * Drawing calls are copied into a list of Call slots handed out by Next, and Replay later issues
 * them to another renderer in the same order. Only the first count slots belong to the recording:
 * Begin and BeginFrame just set count back to 0 and leave the old slots to be overwritten. Begin
 * must come before the measuring methods, which go through measurer, null until then.
 */
#include "engine/render/DrawRecorder.h"

#include <algorithm>

#include "base/Log.h"

namespace arvolt {

void DrawRecorder::Begin(Renderer& measure) {
    measurer = &measure;
    count = 0;
}

// The counts are compared first, so other.calls is sure to hold the slots read; leftovers past
// count play no part.
bool DrawRecorder::SameAs(const DrawRecorder& other) const {
    return count == other.count && std::equal(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(count),
                                              other.calls.begin());
}

// Every field is reset because SameAs compares whole calls: a width left from an earlier line
// would make two equal sprites differ. The reference holds only until the next call of Next, as
// emplace_back may move the list.
DrawRecorder::Call& DrawRecorder::Next(Call::Kind kind) {
    if (count == calls.size()) calls.emplace_back();
    Call& call = calls[count++];
    call.kind = kind;
    call.name.clear();
    call.draw = {};
    call.font = {};
    call.color = {};
    call.width = 0;
    call.points.clear();
    return call;
}

void DrawRecorder::Replay(Renderer& target) const {
    for (std::size_t i = 0; i < count; ++i) {
        const Call& call = calls[i];
        switch (call.kind) {
            case Call::Kind::SPRITE: {
                // A copy, since the stored view is empty and has to point at call.name for the
                // draw.
                SpriteDraw draw = call.draw;
                draw.sprite = call.name;
                target.DrawSprite(draw);
                break;
            }
            case Call::Kind::TEXT:
                target.DrawText(call.font, call.name, {call.draw.dst.x, call.draw.dst.y}, call.color);
                break;
            case Call::Kind::LINE:
                target.DrawLine(call.points, call.width, call.color);
                break;
            case Call::Kind::PUSH_CLIP:
                target.PushClip(call.draw.dst);
                break;
            case Call::Kind::POP_CLIP:
                target.PopClip();
                break;
        }
    }
}

void DrawRecorder::DrawSprite(const SpriteDraw& draw) {
    Call& call = Next(Call::Kind::SPRITE);
    call.name = draw.sprite;
    call.draw = draw;
    // The view refers to the caller's characters, which may be gone by the time SameAs or Replay
    // runs.
    call.draw.sprite = {};
}

Vec2 DrawRecorder::SpriteSize(std::string_view sprite) {
    return measurer->SpriteSize(sprite);
}

void DrawRecorder::DrawText(const FontSpec& font, std::string_view utf8, Vec2 topLeft, Color color) {
    Call& call = Next(Call::Kind::TEXT);
    call.name = utf8;
    call.draw.dst = {topLeft.x, topLeft.y, 0, 0};
    call.font = font;
    call.color = color;
}

Vec2 DrawRecorder::MeasureText(const FontSpec& font, std::string_view utf8) {
    return measurer->MeasureText(font, utf8);
}

float DrawRecorder::LineHeight(const FontSpec& font) {
    return measurer->LineHeight(font);
}

void DrawRecorder::DrawLine(std::span<const Vec2> points, float width, Color color) {
    Call& call = Next(Call::Kind::LINE);
    call.points.assign(points.begin(), points.end());
    call.width = width;
    call.color = color;
}

void DrawRecorder::PushClip(const RectF& rect) {
    Call& call = Next(Call::Kind::PUSH_CLIP);
    call.draw.dst = rect;
}

void DrawRecorder::PopClip() {
    Next(Call::Kind::POP_CLIP);
}

bool DrawRecorder::SaveScreenshot(const std::string& path) {
    Debug::LogError("A draw recorder cannot save a screenshot: " + path);
    return false;
}

}  // namespace arvolt
