#pragma once
// Standard Base64 with padding and no line breaks, as the profile file holds its payload.
#include <optional>
#include <string>
#include <string_view>

namespace arvolt {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // None for text that is not canonical padded Base64 (surrounding whitespace is the caller's to strip).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace arvolt
