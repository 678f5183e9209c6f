#pragma once
// The text encodings the wire format needs: standard and URL-safe base64, percent-decoding of query strings,
// random UUIDs, RFC 3339 times and hex digests. Free of any network library so every part of the server can use it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

class Encoding {
public:
    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);  // padding required, none on error
    static std::string Base64UrlEncode(std::string_view bytes);             // without padding (JWT)
    static std::optional<std::string> Base64UrlDecode(std::string_view text);
    static std::string PercentDecode(std::string_view text, bool plusIsSpace);
    static std::string PercentEncode(std::string_view text);

    // Query string "a=1&b=2&b=3&" into name -> values, in order of appearance.
    using Query = std::multimap<std::string, std::string>;
    static Query ParseQuery(std::string_view query);
    static std::optional<std::string> First(const Query& query, const std::string& name);
    static std::vector<std::string> All(const Query& query, const std::string& name);

    static std::string NewUuid();  // random version-4 UUID
    static bool IsUuid(std::string_view text);
    // Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, surrogates or code points
    // past U+10FFFF.
    static bool IsValidUtf8(std::string_view text);
    static std::string RandomLetters(int count);
    static std::string Rfc3339(int64_t unixSeconds);
    static std::string Md5Hex(std::string_view bytes);
    static int64_t NowSeconds();
    // Compares secrets in time independent of where they first differ.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace arvolt
