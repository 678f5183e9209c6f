#pragma once
// The few UTF-8 operations text editing needs: counting characters and converting between character and byte
// positions. Invalid bytes count as one character each, so broken input never crashes an edit.
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

class Utf8 {
public:
    static int Length(std::string_view s);
    static std::size_t ByteOffset(std::string_view s, int character);
    // Splits into characters (each a complete UTF-8 sequence, or one invalid byte).
    static std::vector<std::string_view> Characters(std::string_view s);
};

}  // namespace arvolt
