#pragma once
// The markup a Text understands: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color> and <b> ... </b>,
// nested. Anything else that looks like a tag, and unmatched closing tags, stay as they are in the text.
#include <string>
#include <string_view>
#include <vector>

#include "base/Geometry.h"

namespace arvolt {

class RichText {
public:
    struct Run {
        std::string text;
        Color color;
        bool bold = false;
        bool operator==(const Run&) const = default;
    };

    static std::vector<Run> Parse(std::string_view markup, Color baseColor, bool baseBold = false);
    // The text without its tags.
    static std::string Strip(std::string_view markup);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, orange, grey, ...).
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace arvolt
