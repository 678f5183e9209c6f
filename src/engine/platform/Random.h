#pragma once
// The engine's one global uniform random generator: floats in [0, 1), integer ranges with an exclusive upper
// bound. Seedable, so a test or a replay draws the same sequence again.
#include <cstdint>

namespace arvolt {

class Random {
public:
    static void InitState(uint64_t seed);
    static float Value();                        // [0, 1)
    static int Range(int minInclusive, int maxExclusive);  // returns minInclusive when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static uint64_t NextBits();                  // 64 raw bits, for seeding other generators
};

}  // namespace arvolt
