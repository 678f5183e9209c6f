// The sound files of the content folder, decoded with SDL2_mixer on the dummy audio driver: every file is an Ogg
// Vorbis sound of a sensible length, and every track plays at least 90 s before it comes round, never replays a
// stretch sample for sample and loops without a click (the last samples run on into the first). Their levels are
// SoundLevelsTest's.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>
#include "support/TestPaths.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

const fs::path CONTENT = arvolt::test::SourceDir() / "content";
constexpr int RATE = 44100;
constexpr double FULL_SCALE = 32768.0;
constexpr double MUSIC_MIN_SECONDS = 90.0;  // before a track comes round again

// In-place radix-2 FFT of re + i·im (size a power of two); inverse without the 1/n. Plain doubles and a twiddle
// table keep it fast without a library.
void Fft(std::vector<double>& re, std::vector<double>& im, bool inverse) {
    const size_t n = re.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(re[i], re[j]), std::swap(im[i], im[j]);
    }
    const double pi = std::acos(-1.0);
    std::vector<double> cosTable(n / 2), sinTable(n / 2);
    for (size_t k = 0; k < n / 2; ++k) {
        cosTable[k] = std::cos(2 * pi * k / n);
        sinTable[k] = (inverse ? 1 : -1) * std::sin(2 * pi * k / n);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t half = len / 2, stride = n / len;
        for (size_t i = 0; i < n; i += len) {
            for (size_t k = 0; k < half; ++k) {
                const double wr = cosTable[k * stride], wi = sinTable[k * stride];
                const size_t a = i + k, b = a + half;
                const double vr = re[b] * wr - im[b] * wi, vi = re[b] * wi + im[b] * wr;
                re[b] = re[a] - vr, im[b] = im[a] - vi;
                re[a] += vr, im[a] += vi;
            }
        }
    }
}

struct Decoded {
    std::vector<Sint16> samples;  // interleaved stereo
    double seconds() const { return samples.size() / 2.0 / RATE; }
    // For stretches of 8 s, one every 16 s, the highest normalised correlation of the waveform with the track
    // (circularly, as the loop plays) at least a stretch away: 1 means the stretch comes back sample for sample.
    // Measured on the mono mix averaged down to 5.5 kHz, through FFTs.
    double mostAlikeElsewhere() const {
        constexpr size_t DOWN = 8;
        std::vector<double> mono(samples.size() / 2 / DOWN);
        for (size_t i = 0; i < mono.size(); ++i) {
            for (size_t k = 0; k < DOWN; ++k) mono[i] += samples[2 * (i * DOWN + k)] + samples[2 * (i * DOWN + k) + 1];
        }
        const size_t n = mono.size(), window = 8 * RATE / DOWN;
        size_t size = 1;
        while (size < n + window) size <<= 1;
        std::vector<double> trackRe(size), trackIm(size);
        for (size_t i = 0; i < n + window; ++i) trackRe[i] = mono[i % n];  // the loop, run on into its start
        Fft(trackRe, trackIm, false);
        std::vector<double> energy(n + window + 1, 0.0);  // running sums of squares for each lag's local energy
        for (size_t i = 0; i < n + window; ++i) energy[i + 1] = energy[i] + mono[i % n] * mono[i % n];
        double worst = 0;
        for (size_t start = 0; start + window <= n; start += 2 * window) {
            std::vector<double> re(size), im(size);
            double probeEnergy = 0;
            for (size_t i = 0; i < window; ++i)
                re[i] = mono[start + i], probeEnergy += mono[start + i] * mono[start + i];
            Fft(re, im, false);
            for (size_t i = 0; i < size; ++i) {  // conj(probe) · track: the correlation at every lag
                const double r = re[i] * trackRe[i] + im[i] * trackIm[i], j = re[i] * trackIm[i] - im[i] * trackRe[i];
                re[i] = r, im[i] = j;
            }
            Fft(re, im, true);
            for (size_t lag = 0; lag < n; ++lag) {
                const size_t distance = (lag + n - start) % n;
                if (distance < window || distance > n - window) continue;
                const double local = std::sqrt(std::max(energy[lag + window] - energy[lag], 1e-12) * probeEnergy);
                worst = std::max(worst, re[lag] / size / local);
            }
        }
        return worst;
    }
};

class SoundFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL picks its audio driver during initialisation, so the variable has to be set first.
        // The dummy driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // The device may open with other values than those asked for. Decode reads the buffer as
        // Sint16, and seconds() and the window length count on RATE and two channels, so a
        // difference would falsify the measurements.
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

    // Every file is decoded once for the whole suite: the tracks are long.
    static const Decoded& Decode(const fs::path& file) {
        static std::map<fs::path, Decoded> decoded;
        auto found = decoded.find(file);
        if (found == decoded.end()) found = decoded.emplace(file, DecodeFile(file)).first;
        return found->second;
    }

    static Decoded DecodeFile(const fs::path& file) {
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

TEST_F(SoundFiles, EverySoundIsAnOggOfASensibleLength) {
    int checked = 0;
    for (const char* folder : {"sounds", "music"}) {
        for (const auto& file : Files(folder)) {
            SCOPED_TRACE(file.filename().string());
            EXPECT_EQ(file.extension(), ".ogg");
            const Decoded& sound = Decode(file);
            ASSERT_FALSE(sound.samples.empty());
            EXPECT_LT(sound.seconds(), std::string(folder) == "music" ? 150.0 : 6.0);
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
        const Decoded& track = Decode(file);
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

TEST_F(SoundFiles, EveryTrackPlaysNinetySecondsBeforeItRepeatsAndNeverReplaysAStretch) {
    const auto tracks = Files("music");
    ASSERT_GE(tracks.size(), 5u);
    for (const auto& file : tracks) {
        SCOPED_TRACE(file.filename().string());
        const Decoded& track = Decode(file);
        EXPECT_GE(track.seconds(), MUSIC_MIN_SECONDS);
        // A short loop laid end to end would pass the length; its stretches come back at 0.99 and more. The
        // returning themes of our tracks come with other voices and figures, well under 0.9.
        EXPECT_LT(track.mostAlikeElsewhere(), 0.9);
    }
}

}  // namespace
}  // namespace arvolt
