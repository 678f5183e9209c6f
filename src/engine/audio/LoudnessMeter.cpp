/*
 * Turns interleaved frames into loudness and peak figures. Each frame updates the peaks from its
 * raw samples, then runs through two filters per channel, and the squared output is summed into
 * 100 ms steps. Result joins those sums into overlapping 400 ms and 3 s windows, so one number per
 * step is kept instead of the samples. Filter state and the part-filled step carry over between
 * calls, so frames must arrive in playing order.
 */
#include "engine/audio/LoudnessMeter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/audio/MusicStream.h"

namespace arvolt {

namespace {

const double PI = std::acos(-1.0);
constexpr std::size_t STEPS_PER_BLOCK = 4;  // 400 ms blocks, one every 100 ms
constexpr std::size_t STEPS_PER_SHORT_TERM = 30;  // 3 s
constexpr double RELATIVE_GATE = -10.0;
constexpr int OVERSAMPLING = 4;
constexpr std::size_t TAPS = 12;  // per phase of the oversampling filter

// The oversampling filter: for phase p, the weights of the TAPS latest samples (oldest first) that give the wave a
// quarter sample p past the middle of them. A windowed sinc, each phase scaled to pass a constant unchanged.
const std::array<std::array<double, TAPS>, OVERSAMPLING>& PhaseWeights() {
    static const auto weights = [] {
        std::array<std::array<double, TAPS>, OVERSAMPLING> w{};
        for (int p = 0; p < OVERSAMPLING; ++p) {
            // The point to rebuild, counted in taps: phase 2 gives 5 + 0.5 = 5.5, halfway between
            // taps 5 and 6.
            const double at = TAPS / 2 - 1 + static_cast<double>(p) / OVERSAMPLING;
            double sum = 0;
            for (std::size_t i = 0; i < TAPS; ++i) {
                const double d = at - static_cast<double>(i);
                const double sinc = d == 0 ? 1.0 : std::sin(PI * d) / (PI * d);
                // The window falls from 1 at the point itself to 0 six taps away, which fades out
                // the cut ends of the sinc.
                const double window = 0.5 * (1 + std::cos(PI * d / (TAPS / 2)));
                w[p][i] = sinc * window;
                sum += w[p][i];
            }
            for (double& v : w[p]) v /= sum;
        }
        return w;
    }();
    return weights;
}

// The floor keeps the logarithm finite for digital silence: a mean square of 0 gives about -200.7,
// which Result lifts to SILENT.
double Lufs(double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20)); }

double Dbfs(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-10)); }

}  // namespace

double LoudnessMeter::Biquad::Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Order matters: each older value is taken over before the newer one replaces it.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
}

// A step is rounded to whole frames: a rate of 44100 gives 4410, 11025 gives 1103. Every window
// length is a multiple of it.
LoudnessMeter::LoudnessMeter(int rate, int channels)
    : rate(rate), channels(channels), stepFrames(static_cast<std::size_t>(std::lround(rate / 10.0))) {
    // The K-weighting's two stages from their analogue prototypes, so any rate gets the same curve: a +4 dB shelf
    // from about 1.7 kHz up (the head) and a high pass at 38 Hz.
    double k = std::tan(PI * 1681.974450955533 / rate);
    const double q = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                       2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // stays put at different rates.
    k = std::tan(PI * 38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1 + k / q2 + k * k;
    // The first three weights sum to 0, so a constant offset in the sound adds no loudness once
    // the filter settles.
    const Biquad lowCut{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0};
    state.assign(static_cast<std::size_t>(channels), Channel{shelf, lowCut, std::vector<double>(2 * TAPS, 0.0), 0});
}

double LoudnessMeter::OversampledPeak(Channel& channel, double sample) {
    // A ring of TAPS samples kept twice over, so the latest TAPS are always one run in memory.
    channel.history[channel.next] = channel.history[channel.next + TAPS] = sample;
    // next now marks the oldest sample. After a write to slots 3 and 15 it is 4, and slots 4 to 15
    // run from oldest to newest.
    channel.next = (channel.next + 1) % TAPS;
    const double* latest = channel.history.data() + channel.next;
    double peak = 0;
    for (std::size_t p = 1; p < OVERSAMPLING; ++p) {  // phase 0 is a sample itself, in the sample peak
        const auto& weights = PhaseWeights()[p];
        peak = std::max(peak, std::abs(std::inner_product(weights.begin(), weights.end(), latest, 0.0)));
    }
    return peak;
}

void LoudnessMeter::AddFrame(const double* frame) {
    double energy = 0;
    for (int c = 0; c < channels; ++c) {
        Channel& channel = state[static_cast<std::size_t>(c)];
        samplePeak = std::max(samplePeak, std::abs(frame[c]));
        truePeak = std::max(truePeak, OversampledPeak(channel, frame[c]));
        const double weighted = channel.lowCut.Run(channel.shelf.Run(frame[c]));
        energy += weighted * weighted;
    }
    stepEnergy += channels == 1 ? 2 * energy : energy;  // a mono sound plays on both channels
    ++frames;
    if (++stepFill == stepFrames) {
        // Stored as a sum, not a mean; Result divides by the frames of the whole window.
        steps.push_back(stepEnergy);
        stepEnergy = 0;
        stepFill = 0;
    }
}

void LoudnessMeter::Add(const float* interleaved, std::size_t count) {
    std::array<double, 2> frame{};
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c) frame[static_cast<std::size_t>(c)] = interleaved[i * channels + c];
        AddFrame(frame.data());
    }
}

void LoudnessMeter::Add(const std::int16_t* interleaved, std::size_t count) {
    std::array<double, 2> frame{};
    for (std::size_t i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c) frame[static_cast<std::size_t>(c)] = interleaved[i * channels + c] / 32768.0;
        AddFrame(frame.data());
    }
}

// Works on a copy of the steps, so it can be asked midway and more frames added afterwards.
LoudnessMeter::Figures LoudnessMeter::Result() const {
    std::vector<double> all = steps;
    if (stepFill > 0) all.push_back(stepEnergy);  // the rest of that step is silence
    // The mean squares of every window of `steps` steps, one starting every step.
    const auto windows = [&all, this](std::size_t steps) {
        std::vector<double> padded = all;
        // Zeros fill up a sound shorter than the window, so max_element below has at least one
        // window to look at. A steady 200 ms sound therefore reads about 3 dB lower in its 400 ms
        // block.
        if (padded.size() < steps) padded.resize(steps, 0.0);
        std::vector<double> means;
        double sum = std::accumulate(padded.begin(), padded.begin() + steps, 0.0);
        for (std::size_t i = 0;; ++i) {
            // Repeated adding and subtracting can leave a tiny negative sum, hence the clamp at 0.
            means.push_back(std::max(0.0, sum) / static_cast<double>(steps * stepFrames));
            // Ten steps with windows of four give seven means, starting at steps 0 to 6.
            if (i + steps >= padded.size()) return means;
            sum += padded[i + steps] - padded[i];
        }
    };
    const std::vector<double> blocks = windows(STEPS_PER_BLOCK);
    const std::vector<double> shortTerm = windows(STEPS_PER_SHORT_TERM);
    Figures figures;
    figures.seconds = static_cast<double>(frames) / rate;
    figures.loudestMoment = std::max(SILENT, Lufs(*std::max_element(blocks.begin(), blocks.end())));
    figures.loudestShortTerm = std::max(SILENT, Lufs(*std::max_element(shortTerm.begin(), shortTerm.end())));
    figures.samplePeak = Dbfs(samplePeak);
    figures.truePeak = Dbfs(std::max(truePeak, samplePeak));
    std::vector<double> loud;
    std::copy_if(blocks.begin(), blocks.end(), std::back_inserter(loud), [](double b) { return Lufs(b) > SILENT; });
    if (loud.empty()) {
        figures.integrated = SILENT;
        return figures;
    }
    // Averages energies, not decibels: a mean of -20 LUFS puts the gate at -30. The loudest block
    // is never below the mean, so at least one block passes and kept cannot be 0.
    const double gate = Lufs(std::accumulate(loud.begin(), loud.end(), 0.0) / loud.size()) + RELATIVE_GATE;
    double sum = 0;
    std::size_t kept = 0;
    for (double b : loud) {
        if (Lufs(b) > gate) sum += b, ++kept;
    }
    figures.integrated = Lufs(sum / kept);
    return figures;
}

std::optional<LoudnessMeter::Figures> LoudnessMeter::MeasureOgg(std::string bytes, std::string& error,
                                                              double maxSeconds) {
    std::unique_ptr<MusicStream> stream = MusicStream::Open(std::move(bytes), error);
    if (!stream) return std::nullopt;
    // Checked before the meter is built, since Add copies each frame into an array of two slots.
    if (stream->Channels() < 1 || stream->Channels() > 2) {
        error = "has " + std::to_string(stream->Channels()) + " channels; the game plays mono and stereo";
        return std::nullopt;
    }
    LoudnessMeter meter(stream->Rate(), stream->Channels());
    // The default maxSeconds is infinite, so the stream's length wins; a negative one measures
    // nothing.
    const double limit = std::min(maxSeconds * stream->Rate(), static_cast<double>(stream->LengthFrames()));
    std::size_t left = static_cast<std::size_t>(std::max(0.0, limit));
    std::vector<std::int16_t> buffer(4096 * static_cast<std::size_t>(stream->Channels()));
    while (left > 0) {
        const int want = static_cast<int>(std::min<std::size_t>(left, 4096));
        const int got = stream->Read(buffer.data(), want, false);
        // A read may give fewer frames than wanted; 0 ends the loop even if the stated length was
        // not reached.
        if (got <= 0) break;
        meter.Add(buffer.data(), static_cast<std::size_t>(got));
        left -= static_cast<std::size_t>(got);
    }
    return meter.Result();
}

}  // namespace arvolt
