#pragma once
// Reads a whole text file for the tools, and a module's content file read and parsed for the quest, shop and
// puzzle modules, with errors that say why not.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/ContentFile.h"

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

    // A module's content file Data::FILE_NAME read (from `dataFile` when one is named) and parsed with
    // Data::Parse(text, Data::FILE_NAME), then handed to `check` when it parsed cleanly. Every problem is in the
    // result's errors, naming the file, the entry and the field.
    template <class Data, class Check>
    static Data LoadData(const std::filesystem::path& dataFile, Check&& check) {
        const ContentFile file = ContentFile::Read(Data::FILE_NAME, dataFile);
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
