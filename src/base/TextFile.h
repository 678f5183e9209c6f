#pragma once
// Reads a whole text file (content data, result files) with an error that says why not, and a module's data file
// read, parsed and checked in one step.
#include <filesystem>
#include <optional>
#include <string>

#include "base/Log.h"
#include "base/Result.h"

namespace arvolt {

class TextFile {
public:
    // The text, or "cannot open /path/quests.json: No such file or directory".
    static Result<std::string> Read(const std::filesystem::path& path);

    // The data file at `path` read and parsed with Data::Parse(text, Data::FILE_NAME), then handed to `check` when it
    // parsed cleanly; every error is logged. None when there was any error.
    template <class Data, class Check>
    static std::optional<Data> LoadData(const std::filesystem::path& path, Check&& check) {
        auto file = Read(path);
        Data data = file ? Data::Parse(*file, Data::FILE_NAME) : Data{};
        if (!file) {
            data.errors.push_back(std::string(Data::FILE_NAME) + ": " + file.Error());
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
