#include "shop/PackOdds.h"

#include <map>
#include <set>

#include "shop/ShopManager.h"

namespace arvolt {

namespace {

constexpr int CLASSES = CardCatalogue::RARITY_CLASS_COUNT;
using Counts = std::array<int, CLASSES>;

}  // namespace

std::array<int, CLASSES> PackOdds::DrawWidths() {
    std::array<int, CLASSES> widths{};
    for (int x = 0; x < ShopManager::DRAW_RANGE; ++x) ++widths[static_cast<size_t>(ShopManager::RarityClassOfDraw(x))];
    return widths;
}

PackOdds::Shares PackOdds::CardShares(const CardCatalogue* catalogue, int packSize) {
    Shares shares{};
    if (catalogue == nullptr || packSize < 1 ||
        ShopManager::DistinctPackCards(catalogue) < static_cast<size_t>(packSize)) {
        return shares;
    }
    const auto widths = DrawWidths();
    Counts sizes{};
    for (int c = 0; c < CLASSES; ++c) {
        std::set<int32_t> numbers;
        for (const Card& card : catalogue->ClassCards(c)) numbers.insert(card.number);
        sizes[static_cast<size_t>(c)] = static_cast<int>(numbers.size());
    }
    // Within a class every card is as likely as the next, so how many cards of each class the pack holds is the
    // whole state. A draw that hits an empty class or a number already taken is drawn again, so the next card
    // falls into a class in proportion to its width times the share of its cards still free.
    std::map<Counts, double> states{{Counts{}, 1.0}};
    for (int drawn = 0; drawn < packSize; ++drawn) {
        std::map<Counts, double> next;
        for (const auto& [counts, probability] : states) {
            double weights[CLASSES];
            double total = 0;
            for (size_t c = 0; c < CLASSES; ++c) {
                weights[c] = sizes[c] == 0 ? 0
                                           : static_cast<double>(widths[c]) * (sizes[c] - counts[c]) / sizes[c];
                total += weights[c];
            }
            for (size_t c = 0; c < CLASSES; ++c) {
                if (weights[c] <= 0) continue;
                Counts after = counts;
                ++after[c];
                next[after] += probability * weights[c] / total;
            }
        }
        states = std::move(next);
    }
    for (const auto& [counts, probability] : states)
        for (size_t c = 0; c < CLASSES; ++c) shares[c] += probability * counts[c] / packSize;
    return shares;
}

}  // namespace arvolt
