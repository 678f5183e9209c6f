#pragma once
// Keeps the local profile file safe: temporary file, flush, the previous file kept as backup, rename, folder flush,
// so a crash at any moment leaves a readable profile; an unreadable file is moved aside and the backup loaded.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>
#include <stdexcept>
#include <string>

#include "rules/player/PlayerStats.h"

namespace arvolt {

class PlayerStatsStore {
public:
    static constexpr const char* TEMP_SUFFIX = ".tmp";
    static constexpr const char* BACKUP_SUFFIX = ".bak";
    static constexpr const char* BROKEN_SUFFIX = ".broken";

    enum class Step { WRITE_TEMP = 0, FLUSH_TEMP = 1, KEEP_BACKUP = 2, REPLACE = 3, FLUSH_FOLDER = 4 };
    static constexpr int STEP_COUNT = 5;

    // Lets a test stop the writer the way a crash would: after writeLimit bytes of the temporary file, or just
    // before step stopBefore. The writer then throws SimulatedCrash and leaves the files as they are.
    struct Faults {
        size_t writeLimit = std::numeric_limits<size_t>::max();
        std::optional<Step> stopBefore;
    };
    class SimulatedCrash : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit PlayerStatsStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return file; }
    std::filesystem::path TempFile() const;
    std::filesystem::path BackupFile() const;

    // Throws std::runtime_error (or SimulatedCrash) when the file cannot be written.
    void Save(const PlayerStats& stats);
    void SaveText(const std::string& fileText);
    // The profile of the main file, else of the backup; none when neither exists or can be read. Every file that
    // fails is logged as "LoadPlayerStats failed: " with the error and moved aside.
    std::optional<PlayerStats> Load();
    // Where the last Load kept the files it could not read (moved aside, never deleted).
    std::vector<std::filesystem::path> keptBroken;
    // Removes the profile and its backup (logout); throws std::runtime_error when a file cannot be removed.
    void Delete();

    Faults faults;

private:
    std::optional<PlayerStats> LoadFile(const std::filesystem::path& path);
    void MoveAside(const std::filesystem::path& path);
    void Checkpoint(Step step) const;

    std::filesystem::path file;
};

}  // namespace arvolt
