#pragma once
// Reads one of the game's content files as text: from the content folder the game found, or from a file that a
// test or tool names in its place. Every module and every content check reads its files through here, so a broken
// or missing file gives the same message wherever it is read.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace arvolt {

class ContentFile {
public:
    std::optional<std::string> text;
    std::string error;  // "cards.json: cannot open /game/content/cards.json: No such file or directory"

    // `fileName` is the file's name inside the content folder; a non-empty `instead` is read in its place.
    static ContentFile Read(std::string_view fileName, const std::filesystem::path& instead = {});
};

}  // namespace arvolt
