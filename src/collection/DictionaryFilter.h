#pragma once
// The dictionary's filter: which of the catalogue's cards the page shows, by ownership (all, known, unknown), a name
// search, a story region and a rarity class. The rules run in a fixed order, each later one replacing the earlier
// result: ownership, then the search (when there is one), then region and rarity together (when either is chosen).
// Pure logic over the catalogue, so the page only asks and shows.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cards/CardCatalogue.h"

namespace arvolt {

class DictionaryFilter {
public:
    static constexpr int OWNED_ALL = 0, OWNED_KNOWN = 1, OWNED_UNKNOWN = 2;
    static constexpr int STAGE_OPTION_COUNT = 10;
    static constexpr int RARITY_OPTION_COUNT = 6;
    // The region options' text keys (after "dictionary_stage") and the stage group each selects (-1: any). The
    // regions come in the order the story visits them, which is not the groups' numbering.
    static constexpr std::array<std::string_view, STAGE_OPTION_COUNT> STAGE_KEYS = {
        "dictionary_none", "SG_1", "SG_3", "SG_2", "SG_4", "SG_5", "SG_6", "SG_7", "SG_8", "SG_9"};
    static constexpr std::array<int, STAGE_OPTION_COUNT> STAGE_GROUPS = {-1, 0, 2, 1, 3, 4, 5, 6, 7, 8};
    // The rarity options' text keys (after "dictionary_rarity"); option i > 0 selects rarity class i - 1.
    static constexpr std::array<std::string_view, RARITY_OPTION_COUNT> RARITY_KEYS = {
        "dictionary_all",           "dictionary_rarity_common", "dictionary_rarity_uncommon",
        "dictionary_rarity_rare",   "dictionary_rarity_epic",   "dictionary_rarity_legendary"};

    std::string searchString;
    int currentStageSelection = 0;
    int currentRaritySelection = 0;
    int ownedTypeIndex = -1;  // -1 only before the first reset

    void Reset() {
        searchString.clear();
        currentStageSelection = 0;
        currentRaritySelection = 0;
        ownedTypeIndex = OWNED_ALL;
    }

    // An option of 0 (or out of range) lets every card through; otherwise the card's number must be in the list.
    static bool CheckStage(const CardCatalogue& catalogue, const Card& card, int option);
    static bool CheckRarity(const CardCatalogue& catalogue, const Card& card, int option);
    // Whether the card shows, given whether the player knows it and its name in the current language.
    bool Shows(const CardCatalogue& catalogue, const Card& card, bool known, std::string_view localizedName) const;
    // The positions of the cards that show.
    std::vector<int> Filter(const CardCatalogue& catalogue, std::span<const Card> cards,
                            const std::function<bool(const Card&)>& known,
                            const std::function<std::string(const Card&)>& localizedName) const;

    // The text in capitals, for a search that ignores case: ASCII and the accented Latin letters (ä → Ä).
    static std::string UpperCase(std::string_view utf8);
    // The rarity class the page shows for a card: the first class list holding it, common when none does.
    static int RarityClassOf(const CardCatalogue& catalogue, const Card& card);
};

}  // namespace arvolt
