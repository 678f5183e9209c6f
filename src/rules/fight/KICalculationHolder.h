#pragma once
// The record of one candidate move of the computer opponent: which hand slot was tried on which board field and
// how many cards the simulated placement captured.
#include <cstdint>
#include <string>

namespace arvolt {

struct KICalculationHolder {
    int32_t cardsCaptured = 0;
    int gameField = -1;  // board field tried, -1 for none
    int enemyCard = -1;  // hand slot tried, -1 for none

    void OverrideStats(const KICalculationHolder& other) { *this = other; }
    // "gameField: F; enemyCard: S; cardsCaptured: N;"
    std::string ToString() const;

    bool operator==(const KICalculationHolder&) const = default;
};

}  // namespace arvolt
