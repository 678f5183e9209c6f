#pragma once
// The card catalogue's data: one template Card per card number (index = number, the wall at 0), the five rarity
// classes, the nine stage-group lists and the dictionary order, loaded from the card data's JSON text; and the
// lookups that turn a card id into a fresh instance. The module CardInstanceManager wraps one of these.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cards/Card.h"

namespace arvolt {

struct CardCatalogueLoadResult;

class CardCatalogue {
public:
    static constexpr int RARITY_CLASS_COUNT = 5;  // common 0, uncommon 1, rare 2, epic 3, legendary 4
    static constexpr int STAGE_GROUP_COUNT = 9;
    // The stage-group labels of the card data, in group order (farm, beasts, swamp, orcs, ghosts, graveyard,
    // mountain, dragon, demon).
    static constexpr std::array<std::string_view, STAGE_GROUP_COUNT> STAGE_GROUPS = {
        "SG_1", "SG_2", "SG_3", "SG_4", "SG_5", "SG_6", "SG_7", "SG_8", "SG_9"};

    std::vector<Card> allCards;
    std::vector<Card> otherCards;
    std::vector<Card> commonCards, uncommonCards, rareCards, epicCards, legendaryCards;
    std::vector<int32_t> commonCardIds, uncommonCardIds, rareCardIds, epicCardIds, legendaryCardIds;
    std::vector<Card> farmCards, swampCards, beastsCards, orcsCards, ghostsCards, graveyardCards, mountainCards,
        dragonCards, demonCards;
    std::vector<Card> dictionaryCards;
    std::array<RgbaColor, RARITY_CLASS_COUNT> packRarityColors = Card::GetCardRarityColors();

    // Parses the card data ({"cards": [...], "otherCards": [...], "packRarityColors": [...]}) and builds the id
    // lists and the dictionary order. fileName only labels the error messages.
    static CardCatalogueLoadResult FromJson(std::string_view jsonText, std::string_view fileName = "cards.json");

    // A new instance of the card an id names, or none (logged) when the id is absent, malformed or out of range.
    std::optional<Card> GetInstanceOfCard(std::optional<std::string_view> cardId) const;
    int GetRarityByCard(const Card& card) const;  // rarity class 0..4; a number in no class gives 0
    RgbaColor GetRarityColor(int index) const;

    // The class lists and the stage-group lists by index, for code that walks all of them.
    const std::vector<Card>& ClassCards(int rarityClass) const;
    const std::vector<int32_t>& ClassCardIds(int rarityClass) const;
    const std::vector<Card>& StageGroupCards(int groupIndex) const;  // 0 = "SG_1" farm .. 8 = "SG_9" demon
    // The stage group (0..8) the card data gives a card number, or -1 (the wall, or a number without one).
    int StageGroupOf(int32_t number) const;

    // Builds the id lists and the dictionary order from the class lists; FromJson calls it, and so may code
    // that fills the lists by hand.
    void BuildLookups();

private:
    template <class Self>
    static auto& ClassCardsOf(Self& self, int rarityClass);
    template <class Self>
    static auto& ClassCardIdsOf(Self& self, int rarityClass);
    template <class Self>
    static auto& StageGroupCardsOf(Self& self, int groupIndex);

    std::vector<int> stageGroupOfNumber;
};

struct CardCatalogueLoadResult {
    std::optional<CardCatalogue> catalogue;
    std::string error;  // names the file, the card and the field when catalogue is empty
    explicit operator bool() const { return catalogue.has_value(); }
};

}  // namespace arvolt
