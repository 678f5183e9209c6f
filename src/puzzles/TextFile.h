#pragma once
// Reads a whole content file as text for the quest, shop and puzzle modules, with an error that says why not.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace arvolt {

class TextFile {
public:
    struct Result {
        std::optional<std::string> text;
        std::string error;  // "cannot open /path/quests.json: No such file or directory"
    };
    static Result Read(const std::filesystem::path& path);
    // The path of a file in the game's content folder.
    static std::filesystem::path ContentPath(std::string_view fileName);
};

}  // namespace arvolt
