/*
 * Steps through UTF-8 text one character at a time; SequenceLength sets each step, so counting,
 * splitting and byte offsets agree.
 */
#include "engine/ui/Utf8.h"

namespace arvolt {

namespace {
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 0xC3 shifted right by 5 is 0x6, so two bytes. A stray
    // continuation byte counts as one.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string counts as single bytes.
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}
}  // namespace

std::vector<std::string_view> Utf8::Characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = SequenceLength(s, i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

int Utf8::Length(std::string_view s) { return static_cast<int>(Characters(s).size()); }

// A negative index gives 0, and one past the end gives the size in bytes.
std::size_t Utf8::ByteOffset(std::string_view s, int character) {
    std::size_t i = 0;
    for (int k = 0; k < character && i < s.size(); ++k) i += SequenceLength(s, i);
    return i;
}

}  // namespace arvolt
