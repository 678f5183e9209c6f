#pragma once
// One card at one upgrade level: the template fields given by the card data, and the id, level, current stats,
// arrows and owner of an instance. Instances are copies of a catalogue template, owned by the caller; the price,
// rarity and upgrade numbers the rest of the game sorts and pays by are derived here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cards/CardEnums.h"
#include "rules/cards/CardValues.h"

namespace arvolt {

struct RgbaColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const RgbaColor&) const = default;
};

class Card {
public:
    using Direction = CardDirection;
    using Owner = CardOwner;
    using AttackType = CardAttackType;

    static constexpr std::string_view WALL = "0_Wall";
    // The letters of the attack types in the card data and the tool; SUPPORT and WALLBREAKER are reserved letters
    // that no rule uses.
    static constexpr std::string_view CARD_ATTACK_TYPE_PHY = "P";
    static constexpr std::string_view CARD_ATTACK_TYPE_MAG = "M";
    static constexpr std::string_view CARD_ATTACK_TYPE_EXTRA = "X";
    static constexpr std::string_view CARD_ATTACK_TYPE_SUPPORT = "S";
    static constexpr std::string_view CARD_ATTACK_TYPE_WALLBREAKER = "W";

    static constexpr int BASIC_NAME_COUNT = 9;
    // The level suffixes in basic-name order; the same index selects the stat block in cardValues.
    static constexpr std::array<std::string_view, BASIC_NAME_COUNT> LEVEL_SUFFIXES = {
        "_1", "_2A", "_3A1", "_3A2", "_4A", "_2B", "_3B1", "_3B2", "_4B"};

    int32_t number = -1;
    std::string jsonKey;
    std::string skin;  // picture name
    bool isWall = false;
    std::vector<CardValues> cardValues;
    std::string id;
    std::string name;  // localised name; the card module fills it from jsonKey
    AttackType attackType = AttackType::CARD_ATTACK_TYPE_NONE;
    int32_t lvl = 1;
    int32_t attackPower = 0;
    int32_t phyDef = 0;
    int32_t magDef = 0;
    std::string background;  // frame background picture name
    Owner playerCard = Owner::NONE_CARD;
    // Absent on the blank card of an empty field (which the battle rules never attack), present on every card
    // made from the card data.
    std::optional<std::vector<Direction>> directions;

    // Makes this instance describe cardId: sets number and id; a non-wall card then takes its level and stats
    // from the id and sorts its arrows.
    void Init(std::string_view cardId, int32_t cardNumber);
    void ChangeValuesBasedOnCardId();
    void SortDirections();

    std::array<std::string, BASIC_NAME_COUNT> GetCardBasicNames() const;
    std::string GetCardBaseName() const;
    // The ids this card can be upgraded to, or none for a level-4 card, a wall or an unknown id.
    std::optional<std::vector<std::string>> GetCardUpgrades() const;
    void SetCardLvl(int indexOfUpgrade);

    int GetDirectionsCost() const;
    int GetTypeCost() const;
    std::string_view GetAttackTypeAsString() const;
    static int GetPowerRange(int powerType);
    static int GetPowerOfValue(int powerType);
    int GetCardRarity() const;
    static const std::array<RgbaColor, 5>& GetCardRarityColors();
    RgbaColor GetCardFrameRarity() const;
    int GetCardFrameRarityIndex() const;  // 0 white .. 4 orange, the index of GetCardFrameRarity's colour
    int GetSellMoney() const;
    int GetUpgradeCosts() const;
    std::string ToString() const;  // the card as JSON, for logs

    // The basic-name index (0..8) of a level suffix such as "_3A2", or -1.
    static int LevelIndexOfSuffix(std::string_view suffix);
    // The level (1..4) of a basic-name index 0..8.
    static int LevelOfIndex(int index);
    // The attack-type letter ("P", "M", "X" or "" for none) and back; an unknown letter gives no value.
    static std::string_view AttackTypeLetter(AttackType type);
    static std::optional<AttackType> AttackTypeFromLetter(std::string_view letter);
    // The compass name of a direction ("N", "NE", .. "NW") and back.
    static std::string_view DirectionName(Direction direction);
    static std::optional<Direction> DirectionFromName(std::string_view name);
};

}  // namespace arvolt
