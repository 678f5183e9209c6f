// The loudness meter reads the reference signals of broadcast loudness meters right: a 1 kHz tone at -23 dBFS on
// both channels is -23 LUFS, quiet stretches around a loud one are gated out, K-weighting lifts the highs and cuts
// the lows, a mono sound counts on both channels, and the true peak finds the crest between samples.
#include "engine/audio/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace arvolt {
namespace {

constexpr int RATE = 44100;
const double PI = std::acos(-1.0);

// Appends seconds of a sine (level in dBFS of its crest) to interleaved samples of `channels` channels.
void Sine(std::vector<float>& out, int channels, double hz, double dbfs, double seconds, double phase = 0) {
    const double amplitude = std::pow(10.0, dbfs / 20.0);
    const auto frames = static_cast<std::size_t>(seconds * RATE);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2 * PI * hz * static_cast<double>(i) / RATE + phase));
        for (int c = 0; c < channels; ++c) out.push_back(v);
    }
}

LoudnessMeter::Figures Measure(const std::vector<float>& samples, int channels) {
    LoudnessMeter meter(RATE, channels);
    meter.Add(samples.data(), samples.size() / static_cast<std::size_t>(channels));
    return meter.Result();
}

TEST(LoudnessMeter, AToneOfMinus23DbfsOnBothChannelsIsMinus23Lufs) {
    for (double level : {-23.0, -33.0}) {
        std::vector<float> tone;
        Sine(tone, 2, 1000.0, level, 20.0);
        const LoudnessMeter::Figures figures = Measure(tone, 2);
        EXPECT_NEAR(figures.integrated, level, 0.1);
        EXPECT_NEAR(figures.loudestMoment, level, 0.1);
        EXPECT_NEAR(figures.samplePeak, level, 0.01);
        EXPECT_NEAR(figures.seconds, 20.0, 1e-6);
    }
}

TEST(LoudnessMeter, QuietStretchesAroundALoudOneAreGatedOut) {
    std::vector<float> signal;
    Sine(signal, 2, 1000.0, -36.0, 10.0);
    Sine(signal, 2, 1000.0, -23.0, 60.0);
    Sine(signal, 2, 1000.0, -36.0, 10.0);
    EXPECT_NEAR(Measure(signal, 2).integrated, -23.0, 0.1);
    // Under the absolute gate nothing counts at all.
    std::vector<float> whisper;
    Sine(whisper, 2, 1000.0, -75.0, 5.0);
    EXPECT_EQ(Measure(whisper, 2).integrated, LoudnessMeter::SILENT);
}

TEST(LoudnessMeter, KWeightingLiftsTheHighsAndCutsTheLows) {
    std::vector<float> high, low, middle;
    Sine(middle, 2, 1000.0, -20.0, 5.0);
    Sine(high, 2, 8000.0, -20.0, 5.0);
    Sine(low, 2, 25.0, -20.0, 5.0);
    const double reference = Measure(middle, 2).integrated;
    // The head's shelf: 8 kHz weighs about 4 dB, 1 kHz about 0.7 dB (which the -0.691 of the scale takes back).
    EXPECT_NEAR(Measure(high, 2).integrated - reference, 3.3, 0.2);
    EXPECT_LT(Measure(low, 2).integrated - reference, -3.0);          // under the low cut
}

TEST(LoudnessMeter, AMonoSoundCountsOnBothChannels) {
    std::vector<float> mono, stereo, left;
    Sine(mono, 1, 1000.0, -20.0, 3.0);
    Sine(stereo, 2, 1000.0, -20.0, 3.0);
    for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]), left.push_back(0.0f);
    EXPECT_NEAR(Measure(mono, 1).integrated, Measure(stereo, 2).integrated, 0.01);
    EXPECT_NEAR(Measure(left, 2).integrated, Measure(stereo, 2).integrated - 3.01, 0.05);
}

TEST(LoudnessMeter, AShortSoundIsMeasuredAsFollowedBySilence) {
    // 100 ms of tone in a 400 ms block: a quarter of the energy, 6 dB under the tone held.
    std::vector<float> blip, held;
    Sine(blip, 2, 1000.0, -20.0, 0.1);
    Sine(held, 2, 1000.0, -20.0, 1.0);
    EXPECT_NEAR(Measure(blip, 2).loudestMoment, Measure(held, 2).loudestMoment - 6.02, 0.1);
}

TEST(LoudnessMeter, TheLoudestThreeSecondsAreTheLoudestPassage) {
    // 1 s of a loud tone inside quiet music: the loudest 400 ms is the tone, the loudest 3 s a third of its energy
    // over the quiet rest.
    std::vector<float> signal;
    Sine(signal, 2, 1000.0, -30.0, 5.0);
    Sine(signal, 2, 1000.0, -10.0, 1.0);
    Sine(signal, 2, 1000.0, -30.0, 5.0);
    const LoudnessMeter::Figures figures = Measure(signal, 2);
    EXPECT_NEAR(figures.loudestMoment, -10.0, 0.1);
    const double third = 10 * std::log10((std::pow(10.0, -1.0) + 2 * std::pow(10.0, -3.0)) / 3);
    EXPECT_NEAR(figures.loudestShortTerm, third, 0.1);
}

TEST(LoudnessMeter, TheTruePeakFindsTheCrestBetweenSamples) {
    // A quarter of the rate, sampled 45 degrees off its crests: every sample sits 3 dB under the wave's top.
    std::vector<float> tone;
    Sine(tone, 2, RATE / 4.0, -6.0, 1.0, PI / 4);
    const LoudnessMeter::Figures figures = Measure(tone, 2);
    EXPECT_NEAR(figures.samplePeak, -9.01, 0.05);
    EXPECT_NEAR(figures.truePeak, -6.0, 0.2);
    // At a low frequency the samples catch the crest and the two agree.
    std::vector<float> slow;
    Sine(slow, 2, 100.0, -6.0, 1.0);
    EXPECT_NEAR(Measure(slow, 2).truePeak, Measure(slow, 2).samplePeak, 0.05);
}

TEST(LoudnessMeter, SixteenBitSamplesReadAsTheirFloatValues) {
    std::vector<float> tone;
    Sine(tone, 2, 1000.0, -12.0, 2.0);
    std::vector<std::int16_t> pcm;
    for (float v : tone) pcm.push_back(static_cast<std::int16_t>(std::lround(v * 32768.0)));
    LoudnessMeter meter(RATE, 2);
    meter.Add(pcm.data(), pcm.size() / 2);
    EXPECT_NEAR(meter.Result().integrated, Measure(tone, 2).integrated, 0.01);
}

TEST(LoudnessMeter, BytesThatAreNotOggVorbisGiveAnError) {
    std::string error;
    EXPECT_FALSE(LoudnessMeter::MeasureOgg("not a sound", error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace arvolt
