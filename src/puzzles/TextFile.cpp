/*
 * Turns the status of AtomicFile into a result with either text or an error; an empty file read
 * successfully still has text, an empty string.
 */
#include "puzzles/TextFile.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace arvolt {

TextFile::Result TextFile::Read(const std::filesystem::path& path) {
    std::string text;
    const AtomicFile::Status status = AtomicFile::Read(path, text);
    if (!status.ok) {
        return {std::nullopt, status.error};
    }
    return {std::move(text), ""};
}

std::filesystem::path TextFile::ContentPath(std::string_view fileName) {
    return Paths::StreamingAssetsPath() / fileName;
}

}  // namespace arvolt
