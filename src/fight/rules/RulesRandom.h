#pragma once
// The rules core's own seedable generator (xoshiro256**), with the engine generator's semantics: floats in
// [0, 1), integer ranges with an exclusive upper bound. Passed to whatever draws (the easy opponent, who starts
// in a headless match), so a seed replays a match exactly.
#include <cstdint>

namespace arvolt {

class RulesRandom {
public:
    explicit RulesRandom(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextBits();
    float Value();                                  // [0, 1)
    int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty

private:
    uint64_t state[4]{};
};

}  // namespace arvolt
