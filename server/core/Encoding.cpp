/*
 * Converts between raw bytes and the text forms used on the wire, and supplies random ids, times
 * and digests. Both base64 variants run through one private encoder and one decoder, told apart by
 * alphabet and padding. Decoding base64 is strict and returns nothing on bad input, while
 * percent-decoding is lenient and copies what it cannot decode. Query parsing builds on the
 * percent-decoder, and the lookups read the map it returns. Nothing here keeps state between
 * calls.
 */
#include "server/core/Encoding.h"

#include <openssl/evp.h>
#include <sodium.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace arvolt {
namespace {

constexpr char STANDARD[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char URL_SAFE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Packs three bytes into 24 bits and emits four six-bit digits, so "Ma" becomes "TWE=" with
// padding and "TWE" without.
std::string Encode(std::string_view bytes, const char* alphabet, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Adding to the index rather than subtracting from the unsigned size keeps inputs shorter than
    // three bytes from wrapping around.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= uint8_t(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        if (rest == 2) out += alphabet[(v >> 6) & 63];
        if (pad) out.append(rest == 1 ? "==" : "=");
    }
    return out;
}

// Returns -1 for characters of the other alphabet and for '=', so mixed alphabets and misplaced
// padding make the decoder fail.
int ValueOf(char c, bool urlSafe) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == (urlSafe ? '-' : '+')) return 62;
    if (c == (urlSafe ? '_' : '/')) return 63;
    return -1;
}

std::optional<std::string> Decode(std::string_view text, bool urlSafe, bool padded) {
    if (padded) {
        if (text.size() % 4 != 0) return std::nullopt;
        size_t padding = 0;
        // At most two '=' come off; a third stays in the text and is refused as a digit.
        while (!text.empty() && text.back() == '=' && padding < 2) {
            text.remove_suffix(1);
            ++padding;
        }
    }
    // A lone leftover digit carries six bits, too few for a byte, so no encoder produces this
    // length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = ValueOf(c, urlSafe);
        if (v < 0) return std::nullopt;
        // At most twelve bits are pending after this step. Older bits shift off the top of the
        // unsigned buffer harmlessly, since the mask below picks out just the next byte.
        buffer = (buffer << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Encoding::Base64Encode(std::string_view bytes) {
    return Encode(bytes, STANDARD, true);
}
std::optional<std::string> Encoding::Base64Decode(std::string_view text) {
    return Decode(text, false, true);
}
std::string Encoding::Base64UrlEncode(std::string_view bytes) {
    return Encode(bytes, URL_SAFE, false);
}
std::optional<std::string> Encoding::Base64UrlDecode(std::string_view text) {
    return Decode(text, true, false);
}

// An incomplete or non-hex escape such as "%4" or "%zz" is copied as it stands. Only a literal '+'
// can become a space; "%2B" still yields '+'.
std::string Encoding::PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::string Encoding::PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep isalnum defined and the table index non-negative for bytes from 0x80 up.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

// Splits before decoding, so an escaped '&' or '=' stays inside its value. "a=1&b&&c=x=y" gives a
// as "1", b as empty and c as "x=y"; the empty part is skipped.
Encoding::Query Encoding::ParseQuery(std::string_view query) {
    Query result;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        if (!part.empty()) {
            const size_t eq = part.find('=');
            const std::string name = PercentDecode(part.substr(0, eq), true);
            const std::string value = eq == std::string_view::npos ? "" : PercentDecode(part.substr(eq + 1), true);
            result.emplace(name, value);
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return result;
}

std::optional<std::string> Encoding::First(const Query& query, const std::string& name) {
    const auto it = query.find(name);
    if (it == query.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Encoding::All(const Query& query, const std::string& name) {
    std::vector<std::string> values;
    // A multimap keeps equal keys in insertion order, so the values come out as they stood in the
    // query.
    const auto range = query.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) values.push_back(it->second);
    return values;
}

std::string Encoding::NewUuid() {
    unsigned char b[16];
    randombytes_buf(b, sizeof b);
    // The high half of this byte is fixed to version 4 and the top two bits of byte 8 to the
    // variant, so 0xB7 here becomes 0x47. The other 122 bits stay random.
    b[6] = (b[6] & 0x0F) | 0x40;
    b[8] = (b[8] & 0x3F) | 0x80;
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// Checks the form alone: any version and either letter case pass.
bool Encoding::IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return false;
        } else if (HexValue(text[i]) < 0) {
            return false;
        }
    }
    return true;
}

std::string Encoding::RandomLetters(int count) {
    static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string out;
    // The bound must equal the number of letters in the table. randombytes_uniform avoids the bias
    // a plain remainder would give, and a count of zero or less yields an empty string.
    for (int i = 0; i < count; ++i) out += LETTERS[randombytes_uniform(52)];
    return out;
}

std::string Encoding::Rfc3339(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // Converts to UTC, which the literal Z in the format promises; 0 gives "1970-01-01T00:00:00Z".
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string Encoding::Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

int64_t Encoding::NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool Encoding::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // sodium_memcmp takes one length for both buffers, so the sizes must agree first.
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool Encoding::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end never
        // reads past the text.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // The least code point that needs this many bytes; a smaller one is an overlong form. C0
        // AF decodes to 0x2F, below 0x80, and is refused.
        const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace arvolt
