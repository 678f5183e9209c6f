/*
 * Writes the profile through a temporary file and two renames, and reads it back from the main
 * name or, failing that, the backup. SaveText makes the new text durable before it touches the old
 * file, so the order of its steps protects the profile. Loading turns a missing or unreadable file
 * into an empty result, while saving and deleting throw.
 */
#include "player/PlayerStatsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "base/FileTime.h"
#include "rules/player/PlayerStatsFile.h"

namespace arvolt {

namespace fs = std::filesystem;

namespace {
// Reads errno, so call it directly after the failing call, before another library call can change
// it.
std::runtime_error SystemError(const std::string& what, const fs::path& path) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

// Closes the descriptor on every way out, including the throws in SaveText; a copy would close the
// same number twice.
class FileDescriptor {
public:
    FileDescriptor(const fs::path& path, int flags) : fd(::open(path.c_str(), flags | O_CLOEXEC, 0600)) {
        if (fd < 0) {
            throw SystemError("cannot open", path);
        }
    }
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }
    void Close(const fs::path& path) {
        const int result = ::close(fd);
        // Cleared before the result is checked, so the destructor does not close the number again
        // when this throws.
        fd = -1;
        if (result != 0) {
            throw SystemError("cannot close", path);
        }
    }

private:
    int fd;
};

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SystemError("cannot read", path);
    }
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}
}  // namespace

PlayerStatsStore::PlayerStatsStore(fs::path file) : file(std::move(file)) {}

fs::path PlayerStatsStore::TempFile() const {
    return fs::path(file.string() + TEMP_SUFFIX);
}

fs::path PlayerStatsStore::BackupFile() const {
    return fs::path(file.string() + BACKUP_SUFFIX);
}

void PlayerStatsStore::Checkpoint(Step step) const {
    if (faults.stopBefore == step) {
        throw SimulatedCrash("writer stopped before step " + std::to_string(static_cast<int>(step)));
    }
}

void PlayerStatsStore::Save(const PlayerStats& stats) {
    SaveText(PlayerStatsFile::Encode(stats));
}

void PlayerStatsStore::SaveText(const std::string& fileText) {
    const fs::path temp = TempFile();
    Checkpoint(Step::WRITE_TEMP);
    if (file.has_parent_path()) {
        std::error_code error;
        // The error is dropped because the open below fails and reports it if the folder is still
        // missing.
        fs::create_directories(file.parent_path(), error);  // the first save of a new installation
    }
    FileDescriptor out(temp, O_WRONLY | O_CREAT | O_TRUNC);
    // Normally the whole text. With a writeLimit of 300 and a text of 1000 bytes, the loop leaves
    // 300 bytes in the temporary file, and the throw after it comes before the main file is
    // touched.
    const size_t limit = std::min(fileText.size(), faults.writeLimit);
    size_t written = 0;
    while (written < limit) {
        // A write may take fewer bytes than asked, so each round continues after those already
        // written.
        const ssize_t n = ::write(out.Get(), fileText.data() + written, limit - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SystemError("cannot write", temp);
        }
        written += static_cast<size_t>(n);
    }
    if (limit < fileText.size()) {
        throw SimulatedCrash("writer stopped after " + std::to_string(limit) + " bytes");
    }
    Checkpoint(Step::FLUSH_TEMP);
    // The data must reach the disk before the renames, or a power cut could leave the main name on
    // an incomplete file.
    if (::fsync(out.Get()) != 0) {
        throw SystemError("cannot flush", temp);
    }
    out.Close(temp);

    Checkpoint(Step::KEEP_BACKUP);
    std::error_code error;
    // Without a main file, as after a load that fell back to the backup, this step is skipped and
    // the existing backup stays.
    if (fs::exists(file, error)) {
        // Between this rename and the next one only the backup exists; Load falls back to it.
        fs::rename(file, BackupFile(), error);
        if (error) {
            throw std::runtime_error("cannot keep the backup " + BackupFile().string() + ": " + error.message());
        }
    }
    Checkpoint(Step::REPLACE);
    fs::rename(temp, file, error);
    if (error) {
        throw std::runtime_error("cannot replace " + file.string() + ": " + error.message());
    }
    Checkpoint(Step::FLUSH_FOLDER);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    FileDescriptor directory(folder, O_RDONLY | O_DIRECTORY);
    // The renames are entries in the folder, so they need their own flush; a failure throws
    // although the new file already bears the main name.
    if (::fsync(directory.Get()) != 0) {
        throw SystemError("cannot flush the folder", folder);
    }
}

std::optional<PlayerStats> PlayerStatsStore::Load() {
    keptBroken.clear();
    if (auto stats = LoadFile(file)) {
        return stats;
    }
    if (auto stats = LoadFile(BackupFile())) {
        Debug::LogWarning("The profile was restored from its backup copy " + BackupFile().string());
        return stats;
    }
    return std::nullopt;
}

std::optional<PlayerStats> PlayerStatsStore::LoadFile(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(path, error)) {
        return std::nullopt;
    }
    try {
        return PlayerStatsFile::Decode(ReadWholeFile(path));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LoadPlayerStats failed: ") + e.what());
        MoveAside(path);
        return std::nullopt;
    }
}

void PlayerStatsStore::MoveAside(const fs::path& path) {
    // The time stamp keeps every broken file: a second failure never overwrites the first one.
    const std::string base = path.string() + BROKEN_SUFFIX + "-" + std::to_string(FileTime::Now());
    fs::path aside = base;
    std::error_code error;
    // A rename would replace an existing file, so a taken name gets -1, then -2 and so on appended
    // to the base.
    for (int n = 1; fs::exists(aside, error); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(path, aside, error);
    if (error) {
        Debug::LogError("Cannot move the unreadable profile " + path.string() + " aside: " + error.message());
    } else {
        Debug::LogWarning("The unreadable profile was kept as " + aside.string());
        keptBroken.push_back(aside);
    }
}

void PlayerStatsStore::Delete() {
    // A missing file is no error for remove; the first real failure throws and leaves the later
    // files in place.
    for (const fs::path& path : {file, BackupFile(), TempFile()}) {
        std::error_code error;
        fs::remove(path, error);
        if (error) {
            throw std::runtime_error("cannot delete " + path.string() + ": " + error.message());
        }
    }
}

}  // namespace arvolt
