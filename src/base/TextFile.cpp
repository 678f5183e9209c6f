/*
 * Copies the file's bytes unchanged into a string, or returns a failure naming the path.
 */
#include "base/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace arvolt {

Result<std::string> TextFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Result<std::string>::Failure("cannot open " + path.string() + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream only: an empty file sets the fail bit on text, yet correctly returns
    // an empty string.
    if (in.bad()) {
        return Result<std::string>::Failure("cannot read " + path.string());
    }
    return text.str();
}

}  // namespace arvolt
