#include "puzzles/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace arvolt {

TextFile::Result TextFile::Read(const std::filesystem::path& path) {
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
    return std::filesystem::path(ARVOLT_SOURCE_CONTENT_DIR) / fileName;
}

}  // namespace arvolt
