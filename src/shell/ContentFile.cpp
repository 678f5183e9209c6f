/*
 * Reads one content file and leaves either its text or an error that starts with the file's name;
 * LoadData tells a failed read by the missing text.
 */
#include "shell/ContentFile.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace arvolt {

ContentFile ContentFile::Read(std::string_view fileName, const std::filesystem::path& instead) {
    ContentFile file;
    std::string reason;
    if (instead.empty()) {
        Paths::ReadResult read = Paths::ReadStreamingAsset(fileName);
        file.text = std::move(read.bytes);
        reason = std::move(read.error);
    } else {
        std::string bytes;
        AtomicFile::Status status = AtomicFile::Read(instead, bytes);
        // Text is set only on success, so an empty file counts as read.
        if (status.ok) {
            file.text = std::move(bytes);
        }
        reason = status.error;
    }
    if (!file.text) {
        file.error = std::string(fileName) + ": " + reason;
    }
    return file;
}

}  // namespace arvolt
