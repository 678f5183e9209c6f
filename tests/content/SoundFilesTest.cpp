// The sound files of the content folder, decoded with SDL2_mixer on the dummy audio driver: every effect and
// track peaks below full scale and is audible, effects and music tracks are balanced among themselves, and the
// music loops without a click (the last samples run on into the first).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <vector>
#include "support/TestPaths.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

const fs::path CONTENT = arvolt::test::SourceDir() / "content";
constexpr int RATE = 44100;
constexpr double FULL_SCALE = 32768.0;

struct Decoded {
    std::vector<Sint16> samples;  // interleaved stereo
    double seconds() const { return samples.size() / 2.0 / RATE; }
    double peak() const {
        int peak = 0;
        for (Sint16 s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak / FULL_SCALE;
    }
    // The loudest 50 ms: how loud an effect sounds when it plays, whatever its length and tail.
    double loudestDb() const {
        const size_t window = RATE / 20 * 2;
        double loudest = 0;
        for (size_t start = 0; start < samples.size(); start += window / 2) {
            const size_t end = std::min(samples.size(), start + window);
            double sum = 0;
            for (size_t i = start; i < end; ++i) sum += double(samples[i]) * samples[i];
            loudest = std::max(loudest, sum / window);
        }
        return 20.0 * std::log10(std::sqrt(loudest) / FULL_SCALE);
    }
    double rmsDb() const {
        double sum = 0;
        for (Sint16 s : samples) sum += double(s) * s;
        return 20.0 * std::log10(std::sqrt(sum / samples.size()) / FULL_SCALE);
    }
};

class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, RATE);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::vector<fs::path> Files(const char* folder) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(CONTENT / folder)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    static Decoded Decode(const fs::path& file) {
        Decoded decoded;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        if (!chunk) return decoded;
        const auto* begin = reinterpret_cast<const Sint16*>(chunk->abuf);
        decoded.samples.assign(begin, begin + chunk->alen / sizeof(Sint16));
        Mix_FreeChunk(chunk);
        return decoded;
    }
};

TEST_F(SoundFiles, EverySoundPeaksBelowFullScaleAndIsAudible) {
    int checked = 0;
    for (const char* folder : {"sounds", "music"}) {
        for (const auto& file : Files(folder)) {
            SCOPED_TRACE(file.filename().string());
            EXPECT_EQ(file.extension(), ".ogg");
            const Decoded sound = Decode(file);
            ASSERT_FALSE(sound.samples.empty());
            EXPECT_LT(sound.peak(), 0.95) << "clips or nearly clips";
            EXPECT_GT(sound.peak(), 0.1) << "too quiet to hear beside the others";
            EXPECT_LT(sound.seconds(), std::string(folder) == "music" ? 120.0 : 6.0);
            ++checked;
        }
    }
    EXPECT_GE(checked, 30);
}

TEST_F(SoundFiles, MusicLoopsWithoutAClick) {
    const auto tracks = Files("music");
    ASSERT_GE(tracks.size(), 5u) << "main theme, two fight tracks, story and shop";
    for (const auto& file : tracks) {
        SCOPED_TRACE(file.filename().string());
        const Decoded track = Decode(file);
        ASSERT_GT(track.seconds(), 20.0);
        // Across the seam the wave moves no further than it does between neighbouring samples inside the track.
        int largestStep = 0;
        for (size_t i = 2; i < track.samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(track.samples[i] - track.samples[i - 2]));
        }
        const size_t last = track.samples.size() - 2;
        for (int channel = 0; channel < 2; ++channel) {
            const int seam = std::abs(track.samples[channel] - track.samples[last + channel]);
            EXPECT_LT(seam / FULL_SCALE, 0.06) << "channel " << channel;
            EXPECT_LE(seam, largestStep) << "channel " << channel;
        }
    }
}

TEST_F(SoundFiles, MusicTracksAreBalancedAgainstEachOther) {
    std::vector<double> levels;
    for (const auto& file : Files("music")) levels.push_back(Decode(file).rmsDb());
    ASSERT_FALSE(levels.empty());
    const double mean = std::accumulate(levels.begin(), levels.end(), 0.0) / levels.size();
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_NEAR(levels[i], mean, 3.0) << Files("music")[i].filename();
    }
}

TEST_F(SoundFiles, EffectsAreBalancedAgainstEachOther) {
    const auto files = Files("sounds");
    std::vector<double> levels;
    for (const auto& file : files) levels.push_back(Decode(file).loudestDb());
    ASSERT_GE(levels.size(), 20u);
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_NEAR(levels[i], median, 8.0) << files[i].filename();
    }
}

}  // namespace
}  // namespace arvolt
