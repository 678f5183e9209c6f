/*
 * Decides card by card whether the dictionary page lists it, combining the player's knowledge, a
 * text search and membership in the catalogue's stage and rarity lists. Filter walks the cards,
 * gathers the two facts that come from callbacks and leaves the verdict to Shows, which uses
 * UpperCase for the search and the two Check functions for the lists. Nothing is modified, so
 * results depend only on the filter's fields and the arguments.
 */
#include "collection/DictionaryFilter.h"

#include <algorithm>

namespace arvolt {

namespace {

// Matching goes by number, not id, so cards that share a number count as the same entry.
bool Holds(const std::vector<Card>& list, const Card& card) {
    return std::any_of(list.begin(), list.end(), [&card](const Card& c) { return c.number == card.number; });
}

}  // namespace

bool DictionaryFilter::CheckStage(const CardCatalogue& catalogue, const Card& card, int option) {
    if (option <= 0 || option >= STAGE_OPTION_COUNT) return true;
    // The option is a menu position and must be mapped: option 2 selects group 2, but option 3
    // selects group 1.
    return Holds(catalogue.StageGroupCards(STAGE_GROUPS[static_cast<size_t>(option)]), card);
}

bool DictionaryFilter::CheckRarity(const CardCatalogue& catalogue, const Card& card, int option) {
    if (option <= 0 || option >= RARITY_OPTION_COUNT) return true;
    return Holds(catalogue.ClassCards(option - 1), card);
}

int DictionaryFilter::RarityClassOf(const CardCatalogue& catalogue, const Card& card) {
    for (int c = 0; c < CardCatalogue::RARITY_CLASS_COUNT; ++c)
        if (Holds(catalogue.ClassCards(c), card)) return c;
    return 0;
}

bool DictionaryFilter::Shows(const CardCatalogue& catalogue, const Card& card, bool known,
                             std::string_view localizedName) const {
    // Any other index, including the initial -1, shows all cards.
    bool shown = ownedTypeIndex == OWNED_KNOWN ? known : ownedTypeIndex == OWNED_UNKNOWN ? !known : true;
    if (!searchString.empty()) shown = UpperCase(localizedName).find(UpperCase(searchString)) != std::string::npos;
    if (currentStageSelection != 0 || currentRaritySelection != 0)
        shown = CheckStage(catalogue, card, currentStageSelection) && CheckRarity(catalogue, card, currentRaritySelection);
    return shown;
}

std::vector<int> DictionaryFilter::Filter(const CardCatalogue& catalogue, std::span<const Card> cards,
                                          const std::function<bool(const Card&)>& known,
                                          const std::function<std::string(const Card&)>& localizedName) const {
    std::vector<int> shown;
    for (size_t i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        // An unset callback makes each card count as unknown.
        const bool isKnown = known && known(card);
        // The name is looked up only when a search needs it.
        const std::string name = searchString.empty() || !localizedName ? std::string() : localizedName(card);
        if (Shows(catalogue, card, isKnown, name)) shown.push_back(static_cast<int>(i));
    }
    return shown;
}

std::string DictionaryFilter::UpperCase(std::string_view utf8) {
    std::string out(utf8);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) == 0xAD) {
            // A soft hyphen marks where a long name may break when drawn; a search reads past it.
            out.erase(i, 2);
            // Stepping back lets the loop visit the byte that moved into this place. At i = 0 the
            // unsigned index wraps round and the loop's increment brings it back to 0.
            --i;
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE are the small accented letters; their capitals lie 0x20 below (÷ at U+00F7 has none).
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // é is C3 A9 and becomes C3 89. The range stops before BF, ÿ, whose capital lies
            // outside this block.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return out;
}

}  // namespace arvolt
