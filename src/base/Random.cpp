/*
 * Four 64-bit words of state are filled from one seed and advanced by every draw; floats and
 * integer ranges are derived from NextBits. The Random functions forward to one shared generator,
 * so each global draw shifts the results of those after it.
 */
#include "base/Random.h"

#include <random>

namespace arvolt {

namespace {

// Seeded through splitmix64, as the generator's authors recommend.
uint64_t SplitMix64(uint64_t& x) {
    // Advances the caller's x, so successive calls from Seed fill the four words with different
    // values.
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
    // k must be 1 to 63, as shifting a 64-bit value by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

RandomGenerator& Global() {
    static RandomGenerator generator(std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32));
    return generator;
}

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    for (auto& word : state) word = SplitMix64(seed);
}

uint64_t RandomGenerator::NextBits() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    // Taken before state[1] changes below; the order of these updates defines the sequence a seed
    // replays.
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

float RandomGenerator::Value() {
    // 24 random mantissa bits give every representable float step in [0, 1) and never 1 itself.
    return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the span from the lowest to the highest int overflows an
    // int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the bias below 2^-32 for any span an int can hold.
    const uint64_t scaled = static_cast<uint64_t>((static_cast<unsigned __int128>(NextBits()) * span) >> 64);
    // For Range(1, 7) the span is 6; bits of 2^63, half the full range, scale to 3 and return 4.
    return static_cast<int>(minInclusive + static_cast<int64_t>(scaled));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::InitState(uint64_t seed) { Global().Seed(seed); }
uint64_t Random::NextBits() { return Global().NextBits(); }
float Random::Value() { return Global().Value(); }
int Random::Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }

}  // namespace arvolt
