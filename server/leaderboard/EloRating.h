#pragma once
// The ranked score update: an Elo rating with factor K, every player starting at START. A win against an equal
// player gains K/2 points, a draw between equals changes nothing; scores never fall below 0.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace arvolt {

class EloRating {
public:
    static constexpr int64_t START = 1000;
    static constexpr double K = 32.0;

    // result: 1 win, 0.5 draw, 0 defeat of the player whose score is `own`.
    static int64_t Update(int64_t own, int64_t other, double result) {
        const double expected = 1.0 / (1.0 + std::pow(10.0, static_cast<double>(other - own) / 400.0));
        return std::max<int64_t>(0, own + std::llround(K * (result - expected)));
    }
};

}  // namespace arvolt
