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

    // A module's content file Data::FILE_NAME read (from `instead` when one is named) and parsed with
    // Data::Parse(text, Data::FILE_NAME), then handed to `check` when it parsed cleanly. Every problem is in the
    // result's errors, naming the file, the entry and the field.
    template <class Data, class Check>
    static Data LoadData(const std::filesystem::path& instead, Check&& check) {
        const ContentFile file = Read(Data::FILE_NAME, instead);
        if (!file.text) {
            Data data;
            data.errors.push_back(file.error);
            return data;
        }
        Data data = Data::Parse(*file.text, Data::FILE_NAME);
        if (data.errors.empty()) {
            check(data);
        }
        return data;
    }
};

}  // namespace arvolt
