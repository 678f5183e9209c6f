#pragma once
// Reads a whole content file as text for the quest, shop and puzzle modules, with an error that says why not.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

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

    // A module's data file read and parsed with Data::Parse(text, Data::FILE_NAME), then handed to `check` when it
    // parsed cleanly; every error is logged. None when there was any error. An empty `dataFile` reads the content
    // folder's Data::FILE_NAME.
    template <class Data, class Check>
    static std::optional<Data> LoadData(const std::filesystem::path& dataFile, Check&& check) {
        auto file = Read(dataFile.empty() ? ContentPath(Data::FILE_NAME) : dataFile);
        Data data = file.text ? Data::Parse(*file.text, Data::FILE_NAME) : Data{};
        if (!file.text) {
            data.errors.push_back(std::string(Data::FILE_NAME) + ": " + file.error);
        } else if (data.errors.empty()) {
            check(data);
        }
        for (const std::string& error : data.errors) {
            Debug::LogError(error);
        }
        if (!data.errors.empty()) {
            return std::nullopt;
        }
        return data;
    }
};

}  // namespace arvolt
