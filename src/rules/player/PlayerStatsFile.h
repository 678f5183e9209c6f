#pragma once
// The text of the local profile file: the profile's JSON as one MS-NRBF string object, in Base64, with a line end.
#include <string>
#include <string_view>

#include "rules/player/PlayerStats.h"

namespace arvolt {

class PlayerStatsFile {
public:
#ifdef _WIN32
    static constexpr std::string_view LINE_END = "\r\n";
#else
    static constexpr std::string_view LINE_END = "\n";
#endif

    static std::string Encode(const PlayerStats& stats);
    static std::string EncodeJson(std::string_view json);
    // The profile JSON held by a file's text. Throws a std::runtime_error naming the step that failed.
    static std::string DecodeJson(std::string_view fileText);
    static PlayerStats Decode(std::string_view fileText);
};

}  // namespace arvolt
