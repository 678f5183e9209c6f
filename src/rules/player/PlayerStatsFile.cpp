/*
 * Turns a profile into the text of its file and back by stacking JSON, the serialised string and
 * Base64, undone in reverse order on reading.
 */
#include "rules/player/PlayerStatsFile.h"

#include <stdexcept>

#include "rules/player/Base64.h"
#include "rules/player/NrbfString.h"

namespace arvolt {

std::string PlayerStatsFile::Encode(const PlayerStats& stats) {
    return EncodeJson(stats.ToString());
}

std::string PlayerStatsFile::EncodeJson(std::string_view json) {
    std::string text = Base64::Encode(NrbfString::Write(json));
    text += LINE_END;
    return text;
}

std::string PlayerStatsFile::DecodeJson(std::string_view fileText) {
    constexpr std::string_view WHITESPACE = " \t\r\n\f\v";
    // Base64::Decode refuses surrounding whitespace, and EncodeJson itself adds a line end, so
    // both ends are trimmed first.
    const size_t begin = fileText.find_first_not_of(WHITESPACE);
    if (begin == std::string_view::npos) {
        throw std::runtime_error("the file is empty");
    }
    // Cannot be npos, as a non-blank character was found above.
    const size_t end = fileText.find_last_not_of(WHITESPACE);
    const auto payload = Base64::Decode(fileText.substr(begin, end - begin + 1));
    if (!payload) {
        throw std::runtime_error("the file is not valid Base64");
    }
    return NrbfString::Read(*payload);
}

PlayerStats PlayerStatsFile::Decode(std::string_view fileText) {
    return PlayerStats::FromString(DecodeJson(fileText));
}

}  // namespace arvolt
