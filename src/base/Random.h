#pragma once
// The one seedable random generator (xoshiro256**): floats in [0, 1), integer ranges with an exclusive upper bound.
// The rules pass a RandomGenerator to whatever draws (the easy opponent, who starts in a headless match), so a seed
// replays a match exactly; Random is the game's global one, seeded at start-up or by a test.
#include <cstdint>

namespace arvolt {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextBits();                            // 64 raw bits, for seeding other generators
    float Value();                                  // [0, 1)
    int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
    float Range(float minInclusive, float maxInclusive);

private:
    uint64_t state[4]{};
};

class Random {
public:
    static void InitState(uint64_t seed);
    static float Value();                                  // [0, 1)
    static int Range(int minInclusive, int maxExclusive);  // returns minInclusive when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static uint64_t NextBits();
};

}  // namespace arvolt
