#pragma once
// The opaque paging cursors of the listings (storage, friends, leaderboards): a few JSON fields behind a marker
// byte, in standard base64. The marker makes every cursor start with '+', so a client that puts one into a query
// without percent-encoding it gets it back with a space and is refused at once, every time, as real Nakama
// refuses its binary cursors (which hold '+' and '/' in most pages, but not in all).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace arvolt {

class Cursor {
public:
    static std::string Encode(const nlohmann::json& fields);
    // The fields of a cursor this server made; none for anything else.
    static std::optional<nlohmann::json> Decode(std::string_view text);
};

}  // namespace arvolt
