#include "engine/platform/Random.h"

#include <random>

namespace arvolt {
namespace {

// xoshiro256** : small, fast and of good quality; seeded through splitmix64 as its authors recommend.
struct Xoshiro256 {
    uint64_t s[4];

    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void Seed(uint64_t seed) {
        for (uint64_t& word : s) word = SplitMix(seed);
    }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Xoshiro256& Generator() {
    static Xoshiro256 generator = [] {
        Xoshiro256 g{};
        g.Seed(std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32));
        return g;
    }();
    return generator;
}

}  // namespace

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

uint64_t Random::NextBits() { return Generator().Next(); }

float Random::Value() {
    // 24 random mantissa bits give every representable float step in [0, 1) and never 1 itself.
    return static_cast<float>(Generator().Next() >> 40) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for game draws, no division.
    const uint64_t r = Generator().Next() >> 32;
    return minInclusive + static_cast<int>((r * span) >> 32);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace arvolt
