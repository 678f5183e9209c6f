#pragma once
// Base64 as the server's wire format needs it: standard alphabet with padding for match data, and the URL-safe
// alphabet without padding that session tokens carry.
#include <optional>
#include <string>
#include <string_view>

namespace arvolt::base64 {

std::string Encode(std::string_view bytes);
// Standard or URL-safe alphabet, padding optional; none for anything else.
std::optional<std::string> Decode(std::string_view text);

}  // namespace arvolt::base64
