/*
 * Wraps JSON fields as marker-prefixed base64 text and unwraps only text that has that shape.
 */
#include "server/core/Cursor.h"

#include "server/core/Encoding.h"

namespace arvolt {
namespace {
constexpr char MARKER = '\xFA';  // its top six bits are 62, base64's '+'
}

std::string Cursor::Encode(const nlohmann::json& fields) {
    return Encoding::Base64Encode(std::string(1, MARKER) + fields.dump());
}

std::optional<nlohmann::json> Cursor::Decode(std::string_view text) {
    const auto bytes = Encoding::Base64Decode(text);
    if (!bytes || bytes->empty() || (*bytes)[0] != MARKER) return std::nullopt;
    // With exceptions off, malformed JSON yields a discarded value, which the object test below
    // refuses too.
    auto fields = nlohmann::json::parse(bytes->substr(1), nullptr, false);
    if (!fields.is_object()) return std::nullopt;
    return fields;
}

}  // namespace arvolt
