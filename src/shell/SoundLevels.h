#pragma once
// The levels the game's sound files are made to, and their measurement: every music track at one loudness, and
// every effect's loudest moment a clear step above the music as it plays at the default volumes (music -15 dB,
// effects 0 dB), so effects stand out of the bed without jumping out of it. The sound generator
// (tools/sound/make_sounds.py) makes the files to these figures; `arvolt-tool loudness` prints them and the content
// test keeps every file in its band.
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/LoudnessMeter.h"
#include "shell/SoundManager.h"

namespace arvolt {

class SoundLevels {
public:
    static constexpr double MUSIC_LOUDNESS = -15.0;  // LUFS, integrated, every track
    static constexpr double MUSIC_BAND = 0.5;        // each track this close to it: within 1 dB of each other
    // How far an effect's loudest 400 ms sits above the music bed at the default volumes: at 6 dB an effect is
    // clearly heard over the music, above 10 dB the effects jump out of it and the music sounds far away.
    static constexpr double EFFECT_ABOVE_BED_MIN = 6.0, EFFECT_ABOVE_BED_MAX = 10.0;
    static constexpr double EFFECT_ABOVE_BED = 8.0;  // what the generator aims at
    // Every file's true peak stays under this, so decoding and resampling never clip.
    static constexpr double PEAK_CEILING = -1.0;  // dBTP

    // The music as it plays at the default music volume (LUFS).
    static constexpr double BedAtDefaults() { return MUSIC_LOUDNESS + SoundManager::DEFAULT_MUSIC_VOLUME; }
    // The loudest moment an effect file is made to (LUFS): EFFECT_ABOVE_BED over the bed at the default volumes.
    static constexpr double EffectLoudness() {
        return BedAtDefaults() + EFFECT_ABOVE_BED - SoundManager::DEFAULT_SOUND_FX_VOLUME;
    }

    struct File {
        std::string name;   // e.g. "music/music_story.ogg"
        bool music = false;
        LoudnessMeter::Figures figures;
        std::string error;  // set when the file could not be read or decoded
        // The level that counts at the default volumes: a track's integrated loudness, an effect's loudest moment.
        double AtDefaults() const;
    };

    // Measures every .ogg of <content>/music and <content>/sounds, in name order, each track over at most its first
    // musicSeconds.
    static std::vector<File> Measure(const std::filesystem::path& content,
                                     double musicSeconds = std::numeric_limits<double>::infinity());
};

}  // namespace arvolt
