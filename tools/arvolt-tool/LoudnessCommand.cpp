// arvolt-tool loudness [--content DIR] [--json]: decodes every music track and effect the game ships with the
// game's decoder and prints a table of their loudness (integrated, loudest 400 ms and 3 s; K-weighted, gated), their
// sample and true peaks, and where each sits at the default volumes: a track against the music target, an effect
// above the music bed. Files outside their band are marked and give exit code 1, so a run after regenerating the
// sounds says at once whether they still sit right. --json writes one object per file instead of the table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "engine/platform/Paths.h"
#include "shell/SoundLevels.h"

namespace arvolt::tool {

namespace {

namespace fs = std::filesystem;

// What is wrong with a file's level, or empty.
std::string Problem(const SoundLevels::File& file) {
    if (!file.error.empty()) return file.error;
    if (file.figures.truePeak > SoundLevels::PEAK_CEILING) return "peaks over the ceiling";
    if (file.music) {
        return std::abs(file.figures.integrated - SoundLevels::MUSIC_LOUDNESS) > SoundLevels::MUSIC_BAND
                   ? "off the music target" : "";
    }
    const double above = file.AtDefaults() - SoundLevels::BedAtDefaults();
    if (above < SoundLevels::EFFECT_ABOVE_BED_MIN) return "lost in the music";
    if (above > SoundLevels::EFFECT_ABOVE_BED_MAX) return "jumps out of the music";
    return "";
}

}  // namespace

int RunLoudnessCommand(std::span<char*> args) {
    fs::path folder;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--content" && i + 1 < args.size()) {
            folder = args[++i];
        } else if (arg == "--json") {
            json = true;
        } else {
            std::fprintf(stderr, "loudness: unknown argument '%s' (usage: loudness [--content DIR] [--json])\n",
                         args[i]);
            return 1;
        }
    }
    if (folder.empty()) folder = Paths::StreamingAssetsPath();
    const auto files = SoundLevels::Measure(folder);
    if (files.empty()) {
        std::fprintf(stderr, "loudness: no sounds in %s; name the content folder with --content DIR\n",
                     folder.string().c_str());
        return 1;
    }
    int problems = 0;
    if (!json) {
        std::printf("music target %.1f LUFS (bed %.1f LUFS at the default music volume %.0f dB); effects %.0f to "
                    "%.0f dB above the bed; true peak at most %.1f dBTP\n\n",
                    SoundLevels::MUSIC_LOUDNESS, SoundLevels::BedAtDefaults(), SoundManager::DEFAULT_MUSIC_VOLUME,
                    SoundLevels::EFFECT_ABOVE_BED_MIN, SoundLevels::EFFECT_ABOVE_BED_MAX, SoundLevels::PEAK_CEILING);
        std::printf("| %-30s | %7s | %9s | %9s | %9s | %9s | %9s | %9s | band |\n", "file", "seconds", "LUFS", "max 400ms",
                    "max 3 s", "peak dBFS", "true peak", "above bed");
        std::printf("|%s|--------:|----------:|----------:|----------:|----------:|----------:|----------:|------|\n",
                    std::string(32, '-').c_str());
    }
    for (const auto& file : files) {
        const std::string problem = Problem(file);
        problems += problem.empty() ? 0 : 1;
        const auto& f = file.figures;
        const double above = file.AtDefaults() - SoundLevels::BedAtDefaults();
        if (json) {
            nlohmann::json line{{"file", file.name}, {"music", file.music}, {"seconds", f.seconds},
                                {"integrated", f.integrated}, {"loudestMoment", f.loudestMoment},
                                {"loudestShortTerm", f.loudestShortTerm},
                                {"samplePeak", f.samplePeak}, {"truePeak", f.truePeak},
                                {"atDefaults", file.AtDefaults()}, {"problem", problem}};
            if (!file.music) line["aboveBed"] = above;
            std::printf("%s\n", line.dump().c_str());
        } else if (!file.error.empty()) {
            std::printf("| %-30s | | | | | | | | %s |\n", file.name.c_str(), file.error.c_str());
        } else {
            char aboveText[16] = "";
            if (!file.music) std::snprintf(aboveText, sizeof aboveText, "%.1f", above);
            std::printf("| %-30s | %7.1f | %9.1f | %9.1f | %9.1f | %9.1f | %9.1f | %9s | %s |\n", file.name.c_str(),
                        f.seconds, f.integrated, f.loudestMoment, f.loudestShortTerm, f.samplePeak, f.truePeak, aboveText,
                        problem.empty() ? "in" : problem.c_str());
        }
    }
    if (!json) {
        std::vector<double> music, above;
        for (const auto& file : files) {
            if (!file.error.empty()) continue;
            (file.music ? music : above).push_back(file.music ? file.figures.integrated
                                                              : file.AtDefaults() - SoundLevels::BedAtDefaults());
        }
        if (!music.empty()) {
            const auto [low, high] = std::minmax_element(music.begin(), music.end());
            std::printf("\nmusic: %zu tracks from %.1f to %.1f LUFS (%.1f dB apart)\n", music.size(), *low, *high,
                        *high - *low);
        }
        if (!above.empty()) {
            std::sort(above.begin(), above.end());
            std::printf("effects: %zu, loudest moments %.1f to %.1f dB above the bed, median %.1f\n", above.size(),
                        above.front(), above.back(), above[above.size() / 2]);
        }
        if (problems > 0) std::printf("%d files outside their band\n", problems);
    }
    return problems > 0 ? 1 : 0;
}

}  // namespace arvolt::tool
