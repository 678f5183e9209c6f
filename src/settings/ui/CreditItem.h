#pragma once
// One entry of the credits page (content/credits.json): who made a part of the game, what kind of part it is, the
// icon shown beside it and, where there is one, the web address it links to.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

struct CreditItem {
    enum class CreditType { GRAPHICS = 0, SOUNDS = 1, MUSIC = 2, GAME_ENGINE = 3, GAME_SERVER = 4, DEVELOPER = 5 };
    static constexpr std::array<std::string_view, 6> TYPE_NAMES = {"GRAPHICS",    "SOUNDS",      "MUSIC",
                                                                   "GAME_ENGINE", "GAME_SERVER", "DEVELOPER"};
    // The localisation key of each type's line, in the order of CreditType.
    static constexpr std::array<const char*, 6> TYPE_KEYS = {
        "option_credits_type_grafics",     "option_credits_type_sound_fx",    "option_credits_type_music",
        "option_credits_type_game_engine", "option_credits_type_game_server", "option_credits_type_developer"};
    static constexpr const char* FILE_NAME = "credits.json";

    std::string icon;
    CreditType type = CreditType::GRAPHICS;
    std::string subject;
    std::string link;  // empty: nothing to open

    struct List {
        std::vector<CreditItem> items;
        std::vector<std::string> errors;  // "credits.json: credits[2].type: unknown type \"ART\""
    };
    static List Parse(std::string_view json, std::string_view fileName = FILE_NAME);
    // The credits of the content folder.
    static List Load();
};

}  // namespace arvolt
