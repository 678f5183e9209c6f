/*
 * Reads the content folder's sound files one at a time, each whole into memory, and collects the
 * meter's figures. A file that fails stays in the list with its error and the run goes on.
 */
#include "shell/SoundLevels.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

namespace arvolt {

// At the levels they are made to, a track gives -15 + -15 = -30 and an effect -22 + 0 = -22, 8 dB
// above it.
double SoundLevels::File::AtDefaults() const {
    return music ? figures.integrated + SoundManager::DEFAULT_MUSIC_VOLUME
                 : figures.loudestMoment + SoundManager::DEFAULT_SOUND_FX_VOLUME;
}

std::vector<SoundLevels::File> SoundLevels::Measure(const std::filesystem::path& content, double musicSeconds) {
    std::vector<File> files;
    for (const char* folder : {"music", "sounds"}) {
        std::vector<std::filesystem::path> paths;
        // With the error code, a folder that cannot be opened adds no files instead of throwing.
        std::error_code failed;
        for (const auto& entry : std::filesystem::directory_iterator(content / folder, failed)) {
            if (entry.path().extension() == ".ogg") paths.push_back(entry.path());
        }
        // Directory iteration promises no order; sorting makes the list repeatable within each
        // folder.
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            File file;
            file.name = std::string(folder) + "/" + path.filename().string();
            file.music = std::string(folder) == "music";
            std::ifstream in(path, std::ios::binary);
            std::ostringstream bytes;
            if (in.is_open()) bytes << in.rdbuf();
            if (!in.is_open()) {
                file.error = "cannot be read";
            } else if (auto figures = LoudnessMeter::MeasureOgg(
                           bytes.str(), file.error, file.music ? musicSeconds : std::numeric_limits<double>::infinity())) {
                file.figures = *figures;
            }
            files.push_back(std::move(file));
        }
    }
    return files;
}

}  // namespace arvolt
