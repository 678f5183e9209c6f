/*
 * Turns a card id into the card's level and fighting values, and derives its rarity and prices
 * from them. Init sets number and id, finds the id among the nine names built from the number, and
 * copies the matching cardValues block into the card. Rarity is computed from those current values
 * on each call, and the frame colour, the selling price and the upgrade price all follow from it,
 * so they are meaningful only after Init. The static helpers at the end translate between
 * suffixes, letters or names and their indexes or enum values.
 */
#include "rules/cards/Card.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace arvolt {

namespace {

// The position in this table is the numeric value of the Direction, because the name functions
// cast between the two. The order must change together with the enum.
constexpr std::array<std::string_view, 8> DIRECTION_NAMES = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
// Level for each basic-name index, in the order of LEVEL_SUFFIXES: index 1 (_2A) and index 5 (_2B)
// are both level 2, indexes 4 and 8 are level 4.
constexpr std::array<int, Card::BASIC_NAME_COUNT> LEVEL_OF_INDEX = {1, 2, 3, 3, 4, 2, 3, 3, 4};

}  // namespace

// Number and id must be set before the lookup, which builds its names from the one and searches
// for the other. A wall keeps just these two and gets no values.
void Card::Init(std::string_view cardId, int32_t cardNumber) {
    number = cardNumber;
    id = std::string(cardId);
    if (isWall) return;
    ChangeValuesBasedOnCardId();
    SortDirections();
}

void Card::ChangeValuesBasedOnCardId() {
    const auto basicNames = GetCardBasicNames();
    const auto found = std::find(basicNames.begin(), basicNames.end(), id);
    if (found == basicNames.end()) {
        Debug::LogError("Card with number " + std::to_string(number) + " is not existing " + id +
                           ". CardBasicNames have size: " + std::to_string(basicNames.size()));
        return;
    }
    const int index = static_cast<int>(found - basicNames.begin());
    // The base card, index 0, keeps the lvl it already has. GetUpgradeCosts treats levels 0 and 1
    // alike for the same price.
    if (index != 0) lvl = LEVEL_OF_INDEX[static_cast<size_t>(index)];
    // The index found above is used on cardValues, so there must be exactly one block per basic
    // name.
    if (cardValues.size() != BASIC_NAME_COUNT) {
        Debug::LogError("Card Values do not have 8 Upgrades");
        return;
    }
    const CardValues& values = cardValues[static_cast<size_t>(index)];
    attackType = values.cardAttackType;
    attackPower = values.cardAttackPower;
    phyDef = values.cardPhyDef;
    magDef = values.cardMagDef;
    directions = values.directions;
}

void Card::SortDirections() {
    if (directions) std::sort(directions->begin(), directions->end());
}

std::array<std::string, Card::BASIC_NAME_COUNT> Card::GetCardBasicNames() const {
    std::array<std::string, BASIC_NAME_COUNT> names;
    const std::string prefix = std::to_string(number);
    for (size_t i = 0; i < names.size(); ++i) names[i] = prefix + std::string(LEVEL_SUFFIXES[i]);
    return names;
}

std::string Card::GetCardBaseName() const {
    return std::to_string(number) + "_1";
}

// The base card branches to _2A or _2B, each of these to two level 3 cards, and both level 3 cards
// of a branch lead to the same level 4 card. Walls, level 4 cards and unknown ids return nullopt.
std::optional<std::vector<std::string>> Card::GetCardUpgrades() const {
    if (isWall) return std::nullopt;
    const auto names = GetCardBasicNames();
    // Basic-name indexes: 0 _1, 1 _2A, 2 _3A1, 3 _3A2, 4 _4A, 5 _2B, 6 _3B1, 7 _3B2, 8 _4B.
    if (id == names[0]) return std::vector<std::string>{names[1], names[5]};
    if (id == names[1]) return std::vector<std::string>{names[2], names[3]};
    if (id == names[5]) return std::vector<std::string>{names[6], names[7]};
    if (id == names[2] || id == names[3]) return std::vector<std::string>{names[4]};
    if (id == names[6] || id == names[7]) return std::vector<std::string>{names[8]};
    return std::nullopt;
}

// Ignores index 0 as well as indexes outside the table, leaving lvl unchanged.
void Card::SetCardLvl(int indexOfUpgrade) {
    if (indexOfUpgrade >= 1 && indexOfUpgrade < BASIC_NAME_COUNT)
        lvl = LEVEL_OF_INDEX[static_cast<size_t>(indexOfUpgrade)];
}

int Card::GetDirectionsCost() const {
    return directions ? 3 * static_cast<int>(directions->size()) : 0;
}

int Card::GetTypeCost() const {
    switch (attackType) {
        case AttackType::CARD_ATTACK_TYPE_PHY:
            return 1;
        case AttackType::CARD_ATTACK_TYPE_MAG:
            return 2;
        case AttackType::CARD_ATTACK_TYPE_EXTRA:
            return 6;
        default:
            return 0;
    }
}

std::string_view Card::GetAttackTypeAsString() const {
    return AttackTypeLetter(attackType);
}

int Card::GetPowerRange(int powerType) {
    if (powerType >= 1 && powerType <= 3) return 1;
    if (powerType >= 4 && powerType <= 6) return 2;
    if (powerType >= 7 && powerType <= 9) return 3;
    return 0;
}

// Adds up the weight of each step from 1 to the value, so higher steps cost more: 5 gives
// 1+1+1+2+2 = 7. Values above 9 count as 9, which gives 18, and zero or less gives 0.
int Card::GetPowerOfValue(int powerType) {
    int sum = 0;
    for (int v = 1; v <= std::min(powerType, 9); ++v) sum += GetPowerRange(v);
    return sum;
}

// A physical card with 2 directions, attack 5, phyDef 3 and magDef 0 has 6 + 1 + 7 + 0 + 3 = 17.
int Card::GetCardRarity() const {
    return GetDirectionsCost() + GetTypeCost() + GetPowerOfValue(attackPower) + GetPowerOfValue(magDef) +
           GetPowerOfValue(phyDef);
}

const std::array<RgbaColor, 5>& Card::GetCardRarityColors() {
    static const std::array<RgbaColor, 5> colors = {RgbaColor{1, 1, 1, 1}, RgbaColor{0, 1, 0, 1},
                                                    RgbaColor{0, 0.5f, 1, 1}, RgbaColor{0.75f, 0, 1, 1},
                                                    RgbaColor{1, 0.5f, 0, 1}};
    return colors;
}

// The upper bounds are inclusive: 19 is still index 0 and 20 is index 1, while 37 and more is
// index 4. The result must stay within the five entries of GetCardRarityColors.
int Card::GetCardFrameRarityIndex() const {
    const int rarity = GetCardRarity();
    if (rarity <= 19) return 0;
    if (rarity <= 25) return 1;
    if (rarity <= 30) return 2;
    if (rarity <= 36) return 3;
    return 4;
}

RgbaColor Card::GetCardFrameRarity() const {
    return GetCardRarityColors()[static_cast<size_t>(GetCardFrameRarityIndex())];
}

int Card::GetSellMoney() const {
    return GetCardRarity() * 5;
}

// The price is the rarity times a factor that grows with level and rarity band. Rarity 17 is in
// band 1, so it costs 17 * 15 = 255 at level 1 and 17 * 20 = 340 at level 2. Levels outside 0 to 3
// get the flat 9999.
int Card::GetUpgradeCosts() const {
    const int rarity = GetCardRarity();
    const int band = rarity < 15 ? 0 : rarity < 20 ? 1 : 2;
    switch (lvl) {
        case 0:
        case 1:
            return rarity * (10 + 5 * band);
        case 2:
            return rarity * (15 + 5 * band);
        case 3: {
            const int c = 20 + 5 * band;
            // Integer division raises this factor by 5 for every 4 points of rarity. It exceeds c
            // only from rarity 25 on: at 30 it is 10 + 5 * 6 = 40 against 30, so the price is
            // 1200.
            const int b = rarity < 5 ? 5 : 10 + 5 * ((rarity - 5) / 4);
            return rarity * std::max(b, c);
        }
        default:
            return 9999;
    }
}

// The ordered JSON type writes the keys in the order they are added here, and enums are written as
// numbers.
std::string Card::ToString() const {
    nlohmann::ordered_json json;
    json["number"] = number;
    json["jsonKey"] = jsonKey;
    json["skin"] = skin;
    json["isWall"] = isWall;
    // This reference must not be used once further keys are added to json, because ordered_json
    // stores its keys in a vector that may reallocate.
    auto& values = json["cardValues"] = nlohmann::ordered_json::array();
    for (const auto& block : cardValues) {
        nlohmann::ordered_json entry;
        entry["cardAttackType"] = static_cast<int>(block.cardAttackType);
        entry["cardAttackPower"] = block.cardAttackPower;
        entry["cardPhyDef"] = block.cardPhyDef;
        entry["cardMagDef"] = block.cardMagDef;
        auto& arrows = entry["directions"] = nlohmann::ordered_json::array();
        for (auto d : block.directions) arrows.push_back(static_cast<int>(d));
        // Moved last, since arrows is a reference into entry and must be filled before.
        values.push_back(std::move(entry));
    }
    json["id"] = id;
    json["name"] = name;
    json["attackType"] = static_cast<int>(attackType);
    json["lvl"] = lvl;
    json["attackPower"] = attackPower;
    json["phyDef"] = phyDef;
    json["magDef"] = magDef;
    json["background"] = background;
    json["playerCard"] = static_cast<int>(playerCard);
    if (directions) {
        auto& arrows = json["directions"] = nlohmann::ordered_json::array();
        for (auto d : *directions) arrows.push_back(static_cast<int>(d));
    } else {
        // A card without directions is written as null, which keeps it apart from one with an
        // empty list.
        json["directions"] = nullptr;
    }
    return json.dump();
}

// Gives -1 for an unknown suffix, which LevelOfIndex turns into level 1. "_3B1" gives index 6 and
// so level 3.
int Card::LevelIndexOfSuffix(std::string_view suffix) {
    const auto found = std::find(LEVEL_SUFFIXES.begin(), LEVEL_SUFFIXES.end(), suffix);
    return found == LEVEL_SUFFIXES.end() ? -1 : static_cast<int>(found - LEVEL_SUFFIXES.begin());
}

int Card::LevelOfIndex(int index) {
    return index >= 0 && index < BASIC_NAME_COUNT ? LEVEL_OF_INDEX[static_cast<size_t>(index)] : 1;
}

std::string_view Card::AttackTypeLetter(AttackType type) {
    switch (type) {
        case AttackType::CARD_ATTACK_TYPE_PHY:
            return CARD_ATTACK_TYPE_PHY;
        case AttackType::CARD_ATTACK_TYPE_MAG:
            return CARD_ATTACK_TYPE_MAG;
        case AttackType::CARD_ATTACK_TYPE_EXTRA:
            return CARD_ATTACK_TYPE_EXTRA;
        default:
            return "";
    }
}

// An empty letter is a valid input and means NONE; nullopt is kept for letters that match no type.
std::optional<Card::AttackType> Card::AttackTypeFromLetter(std::string_view letter) {
    if (letter == CARD_ATTACK_TYPE_PHY) return AttackType::CARD_ATTACK_TYPE_PHY;
    if (letter == CARD_ATTACK_TYPE_MAG) return AttackType::CARD_ATTACK_TYPE_MAG;
    if (letter == CARD_ATTACK_TYPE_EXTRA) return AttackType::CARD_ATTACK_TYPE_EXTRA;
    if (letter.empty()) return AttackType::CARD_ATTACK_TYPE_NONE;
    return std::nullopt;
}

std::string_view Card::DirectionName(Direction direction) {
    const int value = static_cast<int>(direction);
    return value >= 0 && value < 8 ? DIRECTION_NAMES[static_cast<size_t>(value)] : "";
}

// The match is exact and case-sensitive: "SE" gives the direction with value 3, "se" gives
// nullopt.
std::optional<Card::Direction> Card::DirectionFromName(std::string_view name) {
    const auto found = std::find(DIRECTION_NAMES.begin(), DIRECTION_NAMES.end(), name);
    if (found == DIRECTION_NAMES.end()) return std::nullopt;
    return static_cast<Direction>(found - DIRECTION_NAMES.begin());
}

}  // namespace arvolt
