#pragma once
// The odds a shop player really gets: the share of each rarity class among the cards of a pack, computed from the
// pack draw itself (the draw range per class, a class without cards drawn again) and the catalogue's class sizes
// (a card number already in the pack drawn again). The legend shows these, so what it states is what the draw gives.
#include <array>

#include "rules/cards/CardCatalogue.h"

namespace arvolt {

class PackOdds {
public:
    using Shares = std::array<double, CardCatalogue::RARITY_CLASS_COUNT>;  // fractions, common .. legendary

    // The expected share of each class among the cards of a pack of packSize cards (1: a single draw). All zero
    // when the catalogue is absent or cannot fill such a pack.
    static Shares CardShares(const CardCatalogue* catalogue, int packSize = 1);
    // How many of the draw's values select each class.
    static std::array<int, CardCatalogue::RARITY_CLASS_COUNT> DrawWidths();
};

}  // namespace arvolt
