#pragma once
// Measures how loud a sound is as a listener hears it, in the way of broadcast loudness meters: K-weighting (the
// head's high shelf and a low cut), mean square summed over the channels in 400 ms blocks starting every 100 ms,
// gated (blocks under -70 LUFS, then those 10 LU under the mean of the rest, left out); plus the loudest block
// (momentary loudness, how loud a short effect sounds when it plays), the loudest 3 s (short-term loudness) and the
// sample and true peaks (4x oversampled).
// A mono sound counts as the game plays it: the same samples on both channels. Used by `arvolt-tool loudness` and
// the content test that keeps the music and the effects in their bands.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace arvolt {

class LoudnessMeter {
public:
    struct Figures {
        double seconds = 0;
        double integrated = 0;     // LUFS, gated
        double loudestMoment = 0;  // LUFS, the loudest 400 ms block
        double loudestShortTerm = 0;  // LUFS, the loudest 3 s (how loud a track's loudest passage is)
        double samplePeak = 0;     // dBFS
        double truePeak = 0;       // dBTP: the peak between the samples too
    };
    static constexpr double SILENT = -70.0;  // the absolute gate, and the figure of silence

    // rate in frames per second; channels 1 or 2.
    LoudnessMeter(int rate, int channels);

    // Adds frames of interleaved samples (channels per frame, full scale 1.0 or 32768 for 16 bit).
    void Add(const float* interleaved, std::size_t frames);
    void Add(const std::int16_t* interleaved, std::size_t frames);
    // The figures of everything added so far, as if silence followed it (an effect ends in silence).
    Figures Result() const;

    // Decodes Ogg Vorbis bytes with the game's music decoder (MusicStream, libvorbisfile; the mixer decodes the
    // effects with the same library) and measures at most the first maxSeconds. Null with error set when the bytes
    // are not Ogg Vorbis.
    static std::optional<Figures> MeasureOgg(std::string bytes, std::string& error,
                                             double maxSeconds = std::numeric_limits<double>::infinity());

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Run(double x);
    };
    struct Channel {
        Biquad shelf, lowCut;
        std::vector<double> history;  // the last TAPS samples, for the oversampling filter
        std::size_t next = 0;
    };
    void AddFrame(const double* frame);
    double OversampledPeak(Channel& channel, double sample);

    int rate;
    int channels;
    std::size_t stepFrames;            // 100 ms
    std::vector<Channel> state;
    std::vector<double> steps;         // K-weighted energy of every whole 100 ms step
    double stepEnergy = 0;             // of the step being filled
    std::size_t stepFill = 0;
    std::size_t frames = 0;
    double samplePeak = 0;
    double truePeak = 0;
};

}  // namespace arvolt
