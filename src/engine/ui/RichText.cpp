/*
 * Splits markup into runs of one colour and weight. Parse walks the text once and collects
 * characters until a tag it understands closes the current run. Open colours form a stack and bold
 * is a depth count, which is what makes nesting work. ParseColor decides whether a colour tag
 * counts, and Strip joins the texts of the runs from Parse.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <utility>

namespace arvolt {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    unsigned rgb;
};
// Names must be in lower case, since the comparison lowers the input but not the table.
constexpr Named NAMED[] = {
    {"red", 0xFF0000},    {"green", 0x008000}, {"blue", 0x0000FF},   {"white", 0xFFFFFF},  {"black", 0x000000},
    {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},  {"gray", 0x808080},   {"cyan", 0x00FFFF},
    {"magenta", 0xFF00FF}, {"purple", 0x800080}, {"brown", 0xA52A2A}, {"lime", 0x00FF00},   {"silver", 0xC0C0C0},
};

}  // namespace

// Accepts one pair of matching quotes around the value. On failure out is left untouched.
bool RichText::ParseColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 255, so six digits give an opaque colour. #FF800080 gives 255, 128, 0
        // and 128, an alpha of about 0.5.
        unsigned v[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            int hi = Hex(hex[i]), lo = Hex(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            v[i / 2] = static_cast<unsigned>(hi * 16 + lo);
        }
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    for (const Named& n : NAMED) {
        if (value.size() != n.name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < value.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(value[i])) == n.name[i];
        if (same) {
            out = Color::FromRgb(n.rgb);
            return true;
        }
    }
    return false;
}

std::vector<RichText::Run> RichText::Parse(std::string_view markup, Color baseColor, bool baseBold) {
    std::vector<Run> runs;
    // The base colour stays at the bottom: a closing tag pops only while more than one entry is
    // left, so back() is valid throughout.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::string current;
    // Has to run before the colour or bold state changes, because it gives the collected text the
    // state of that moment. Neighbours that look the same are merged, so an empty bold pair
    // between two letters still leaves one run.
    auto flush = [&] {
        if (current.empty()) return;
        Run run{std::move(current), colors.back(), baseBold || boldDepth > 0};
        current.clear();
        if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            std::size_t close = markup.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = markup.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag.starts_with("color=") && ParseColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that starts no understood tag is kept as text, and scanning moves on by one
        // character, so a real tag further along is still found.
        current += markup[i++];
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string text;
    for (const Run& r : Parse(markup, Color::White())) text += r.text;
    return text;
}

}  // namespace arvolt
