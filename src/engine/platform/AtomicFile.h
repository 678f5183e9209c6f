#pragma once
// Replaces a file so that a crash or power loss leaves either the old or the new bytes, never a mix: a temporary
// file in the same folder, written and synced, renamed over the target, then the folder synced.
#include <filesystem>
#include <string>
#include <string_view>

namespace arvolt {

class AtomicFile {
public:
    struct Status {
        bool ok = false;
        std::string error;  // "cannot write /path/prefs.json: No space left on device"
    };

    // Creates missing parent folders. mode is the permission of the new file (0600 for anything secret).
    static Status Write(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0644);
    // Reads the whole file; a missing file is an error with ENOENT's text.
    static Status Read(const std::filesystem::path& path, std::string& bytes);
    // Moves a file that cannot be used out of the way ("<name>.broken-<seconds>") and returns the new path, so
    // the next write does not destroy what a person may still want to recover.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
};

}  // namespace arvolt
