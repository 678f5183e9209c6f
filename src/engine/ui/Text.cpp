#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace arvolt {

namespace {

// Words, runs of spaces and line breaks, each in one style.
struct Token {
    enum class Kind { WORD, SPACE, BREAK } kind;
    std::string text;
    Color color;
    bool bold;
};

// A token never crosses from one run to the next, so a style change inside a word is also a point
// where the line may wrap.
std::vector<Token> Tokenize(const std::vector<RichText::Run>& runs) {
    std::vector<Token> tokens;
    for (const auto& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            char c = run.text[i];
            if (c == '\n') {
                tokens.push_back({Token::Kind::BREAK, "", run.color, run.bold});
                ++i;
                continue;
            }
            bool space = c == ' ';
            std::size_t j = i;
            while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
            tokens.push_back({space ? Token::Kind::SPACE : Token::Kind::WORD, run.text.substr(i, j - i), run.color,
                              run.bold});
            i = j;
        }
    }
    return tokens;
}

constexpr std::string_view SOFT_HYPHEN = "\xC2\xAD";

// The places a word may break at, as byte offsets where the next line would start: after each soft hyphen (which
// shows as "-" there) and after a hyphen between letters.
std::vector<std::size_t> BreakPoints(const std::string& word) {
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i + 1 < word.size(); ++i) {
        if (word.compare(i, SOFT_HYPHEN.size(), SOFT_HYPHEN) == 0) {
            points.push_back(i + SOFT_HYPHEN.size());
            ++i;
        } else if (word[i] == '-' && i > 0) {
            points.push_back(i + 1);
        }
    }
    return points;
}

// A piece of a word as drawn: its soft hyphens hidden, but the one it breaks at shown as a hyphen.
std::string Shown(std::string_view piece) {
    const bool brokenSoftly = piece.ends_with(SOFT_HYPHEN);
    std::string out = Text::WithoutSoftHyphens(piece);
    if (brokenSoftly) out += '-';
    return out;
}

}  // namespace

std::string Text::WithoutSoftHyphens(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8.compare(i, SOFT_HYPHEN.size(), SOFT_HYPHEN) == 0) {
            ++i;
            continue;
        }
        out += utf8[i];
    }
    return out;
}

Text::Layout Text::Arrange(Renderer& renderer, float width, float size) const {
    Layout layout;
    layout.fontSize = size;
    layout.lineHeight = renderer.LineHeight(FontSpec{size, bold}) * lineSpacing;
    std::vector<RichText::Run> runs =
        richText ? RichText::Parse(text, color, bold) : std::vector<RichText::Run>{{text, color, bold}};
    std::vector<Token> tokens = Tokenize(runs);
    layout.lines.emplace_back();
    float limit = wrap ? width : std::numeric_limits<float>::infinity();
    bool lineWrapped = false;
    for (const Token& t : tokens) {
        Line* line = &layout.lines.back();
        if (t.kind == Token::Kind::BREAK) {
            layout.lines.emplace_back();
            lineWrapped = false;
            continue;
        }
        std::string shown = t.kind == Token::Kind::WORD ? Shown(t.text) : t.text;
        float w = renderer.MeasureText(FontSpec{size, t.bold}, shown).x;
        if (t.kind == Token::Kind::WORD && line->width > 0 && line->width + w > limit + 0.01f) {
            // Wrap: the spaces that ended the line are not drawn.
            while (!line->segments.empty() && line->segments.back().text.find_first_not_of(' ') == std::string::npos) {
                line->width = line->segments.back().x;
                line->segments.pop_back();
            }
            layout.lines.emplace_back();
            line = &layout.lines.back();
            lineWrapped = true;
        }
        if (t.kind == Token::Kind::SPACE && lineWrapped && line->segments.empty()) continue;
        if (t.kind == Token::Kind::WORD && w > limit + 0.01f) {
            // Too wide for a line of its own: each line ends at the last break point that fits (or, with none
            // fitting, the first, to overflow least), until the rest fits or cannot break.
            std::string rest = t.text;
            while (w > limit + 0.01f) {
                const std::vector<std::size_t> points = BreakPoints(rest);
                if (points.empty()) break;
                std::size_t at = points.front();
                for (auto p = points.rbegin(); p != points.rend(); ++p) {
                    if (renderer.MeasureText(FontSpec{size, t.bold}, Shown(std::string_view(rest).substr(0, *p))).x <=
                        limit + 0.01f) {
                        at = *p;
                        break;
                    }
                }
                const std::string head = Shown(std::string_view(rest).substr(0, at));
                line->segments.push_back({head, t.color, t.bold, line->width});
                line->width += renderer.MeasureText(FontSpec{size, t.bold}, head).x;
                layout.lines.emplace_back();
                line = &layout.lines.back();
                lineWrapped = true;
                rest = rest.substr(at);
                shown = Shown(rest);
                w = renderer.MeasureText(FontSpec{size, t.bold}, shown).x;
            }
        }
        line->segments.push_back({shown, t.color, t.bold, line->width});
        line->width += w;
    }
    // Merge neighbours of one style into one draw call each.
    for (Line& line : layout.lines) {
        std::vector<Segment> merged;
        for (Segment& s : line.segments) {
            if (!merged.empty() && merged.back().color == s.color && merged.back().bold == s.bold)
                merged.back().text += s.text;
            else
                merged.push_back(std::move(s));
        }
        line.segments = std::move(merged);
    }
    return layout;
}

// Measures a temporary copy with wrapping off, leaving this object unchanged. A new field that
// affects layout has to be copied here too.
Vec2 Text::PreferredSize(Renderer& renderer) const {
    Text copy;
    copy.text = text;
    copy.fontSize = fontSize;
    copy.bold = bold;
    copy.richText = richText;
    copy.lineSpacing = lineSpacing;
    copy.wrap = false;
    // The width of 0 has no effect, because without wrapping the limit is infinite.
    Layout layout = copy.Arrange(renderer, 0, fontSize);
    float w = 0;
    for (const Line& l : layout.lines) w = std::max(w, l.width);
    return {w, layout.lineHeight * static_cast<float>(layout.lines.size())};
}

// Returns fontSize when it already fits, otherwise looks for a smaller whole size by bisection.
// Each probe runs a complete layout, as a smaller font can also change where lines wrap.
float Text::FittedFontSize(Renderer& renderer) const {
    Vec2 box = transform().Size();
    auto fits = [&](float size) {
        Layout layout = Arrange(renderer, box.x, size);
        if (layout.lineHeight * static_cast<float>(layout.lines.size()) > box.y + 0.01f) return false;
        for (const Line& l : layout.lines)
            if (l.width > box.x + 0.01f) return false;
        return true;
    };
    if (fits(fontSize)) return fontSize;
    int lo = static_cast<int>(std::ceil(minFontSize)), hi = static_cast<int>(fontSize);
    // When even the smallest size is too big it is used regardless, and the text overflows.
    if (!fits(static_cast<float>(lo))) return static_cast<float>(lo);
    // Here lo is known to fit and hi counts as too large, so the loop ends when they are adjacent.
    // From 12 and 32 the first probe is 22; if that fits, the next is 27.
    while (lo < hi - 1) {
        int mid = (lo + hi) / 2;
        if (fits(static_cast<float>(mid)))
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<float>(lo);
}

void Text::Draw(Renderer& renderer, float groupAlpha) {
    if (text.empty()) return;
    SpriteDraw place = Placement();
    const Vec2 scale = transform().LocalToWorld().Scale();
    // A text shrunk to nothing (a dialog closing, points not yet flown in) is not drawn at all.
    if (std::abs(scale.x) <= MIN_DRAWN_SCALE || std::abs(scale.y) <= MIN_DRAWN_SCALE) return;
    // Glyph size follows the vertical scale alone.
    const float s = std::abs(scale.y);
    float size = bestFit ? FittedFontSize(renderer) : fontSize;
    // Lay out in local units, draw scaled: the text grows and shrinks with its object's tweens.
    Layout layout = Arrange(renderer, transform().Size().x, size);
    float total = layout.lineHeight * static_cast<float>(layout.lines.size()) * s;
    // The enumerators run row by row in threes: RIGHT is 5, giving column 2 and row 1. Reordering
    // them would break this.
    int a = static_cast<int>(alignment);
    int column = a % 3, row = a / 3;
    float y = place.dst.y;
    if (row == 1) y += (place.dst.h - total) / 2;
    if (row == 2) y += place.dst.h - total;
    FontSpec font{layout.fontSize * s, bold};
    for (const Line& line : layout.lines) {
        float x = place.dst.x;
        float w = line.width * s;
        if (column == 1) x += (place.dst.w - w) / 2;
        if (column == 2) x += place.dst.w - w;
        for (const Segment& seg : line.segments) {
            Color c = seg.color * stateTint;
            c.a *= groupAlpha;
            // One font object serves all segments, so the weight is set again for each.
            font.bold = seg.bold;
            renderer.DrawText(font, seg.text, {x + seg.x * s, y}, c);
        }
        y += layout.lineHeight * s;
    }
}

}  // namespace arvolt
