/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time. Both
 * directions rest on ALPHABET, since the decode table is built from it as its inverse.
 */
#include "rules/player/Base64.h"

#include <array>
#include <cstdint>

namespace arvolt {

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> DecodeTable() {
    std::array<int8_t, 256> table{};
    // -1 marks a character outside the alphabet. '=' is one of these, so Decode has to handle it
    // before the lookup.
    table.fill(-1);
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    }
    return table;
}
constexpr auto DECODE = DecodeTable();
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.resize((bytes.size() + 2) / 3 * 4);
    size_t o = 0;
    size_t i = 0;
    // Without the step through unsigned char, a byte from 0x80 up could be sign-extended and spill
    // into its neighbours' bits.
    auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out[o++] = ALPHABET[v >> 18 & 63];
        out[o++] = ALPHABET[v >> 12 & 63];
        out[o++] = ALPHABET[v >> 6 & 63];
        out[o++] = ALPHABET[v & 63];
    }
    if (const size_t rest = bytes.size() - i; rest > 0) {
        // The missing bytes count as zero: "Ma" gives the indices 19, 22 and 4, then one '=', so
        // "TWE=".
        const uint32_t v = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        out[o++] = ALPHABET[v >> 18 & 63];
        out[o++] = ALPHABET[v >> 12 & 63];
        out[o++] = rest == 2 ? ALPHABET[v >> 6 & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // Unpadded text is refused here, while empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int8_t d = 0;
            if (c == '=') {
                // '=' may stand only in the final padding: "A=B=" has a padding of 1, so the '='
                // at k = 1 fails because 1 < 3.
                if (!last || k < 4 - padding) {
                    return std::nullopt;
                }
            } else {
                d = DECODE[static_cast<unsigned char>(c)];
                if (d < 0) {
                    return std::nullopt;
                }
            }
            v = v << 6 | static_cast<uint32_t>(d);
        }
        out += static_cast<char>(v >> 16 & 0xFF);
        // Padding shortens the last group: "TWE=" yields two bytes, and a group ending in "=="
        // yields one.
        if (!last || padding < 2) {
            out += static_cast<char>(v >> 8 & 0xFF);
        }
        if (!last || padding < 1) {
            out += static_cast<char>(v & 0xFF);
        }
    }
    return out;
}

}  // namespace arvolt
