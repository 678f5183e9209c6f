#pragma once
// Reads a whole text file (result files, files a tool names) with an error that says why not.
#include <filesystem>
#include <string>

#include "base/Result.h"

namespace arvolt {

class TextFile {
public:
    // The text, or "cannot open /path/quests.json: No such file or directory".
    static Result<std::string> Read(const std::filesystem::path& path);
};

}  // namespace arvolt
