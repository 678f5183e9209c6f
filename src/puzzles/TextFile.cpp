/*
 * Loads a file into one string and reports failure through an empty text and a message, without
 * throwing for a missing file.
 */
#include "puzzles/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/Paths.h"

namespace arvolt {

TextFile::Result TextFile::Read(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, "cannot open " + path.string() + ": " + std::strerror(errno)};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return {std::nullopt, "cannot read " + path.string()};
    }
    return {text.str(), ""};
}

std::filesystem::path TextFile::ContentPath(std::string_view fileName) {
    return Paths::StreamingAssetsPath() / fileName;
}

}  // namespace arvolt
