/*
 * Turns JSON into cards, boards and hands for the rules, and turns resolutions and cards back into
 * JSON. ParseBoard and ParseHand send their cards through ParseCard, put the entry's position in
 * front of any error, and then set the owner. The value is filled in at the very end of a parse,
 * so a half-read board or hand is never handed out. Callers must test the result before reading
 * the value.
 */
#include "rules/fight/RulesJson.h"

#include <limits>

namespace arvolt {

namespace {

using Json = nlohmann::json;

// Looks up one required integer and checks it against low and high, both inclusive. The error text
// is written on failure alone, so a success leaves an earlier message untouched.
std::optional<int32_t> ReadInt(const Json& json, const char* key, int64_t low, int64_t high, std::string& error) {
    const auto found = json.find(key);
    // The type test has to come before get, which throws for a value such as a string. A number
    // written as 1.0 is a float to the parser and is refused.
    if (found == json.end() || !found->is_number_integer() || found->get<int64_t>() < low ||
        found->get<int64_t>() > high) {
        error =
            std::string("card.") + key + ": must be an integer " + std::to_string(low) + ".." + std::to_string(high);
        return std::nullopt;
    }
    return static_cast<int32_t>(found->get<int64_t>());
}

}  // namespace

RulesJson::Parsed<BoardCard> RulesJson::ParseCard(const Json& json, const CardCatalogue& catalogue) {
    Parsed<BoardCard> result;
    if (json.is_string()) {
        const auto id = json.get<std::string>();
        const auto card = catalogue.GetInstanceOfCard(id);
        if (!card) {
            result.error = "unknown card id \"" + id + "\"";
            return result;
        }
        result.value = BoardCard::FromCard(*card);
        // A card alone belongs to no side; ParseBoard and ParseHand set the owner after this
        // returns.
        result.value->owner = Card::Owner::NONE_CARD;
        return result;
    }
    if (!json.is_object()) {
        result.error = "card: must be an id or {\"attackType\",\"attackPower\",\"phyDef\",\"magDef\",\"directions\"}";
        return result;
    }
    constexpr int64_t MAX = std::numeric_limits<int32_t>::max();
    constexpr int64_t MIN = std::numeric_limits<int32_t>::min();
    const auto type = ReadInt(json, "attackType", 0, 3, result.error);
    // Each read runs only if the one before it succeeded, which keeps the first message from being
    // overwritten. If attackPower is missing, phy and mag stay empty and the error still names
    // card.attackPower.
    const auto attack = type ? ReadInt(json, "attackPower", MIN, MAX, result.error) : std::nullopt;
    const auto phy = attack ? ReadInt(json, "phyDef", MIN, MAX, result.error) : std::nullopt;
    const auto mag = phy ? ReadInt(json, "magDef", MIN, MAX, result.error) : std::nullopt;
    // The chain makes mag stand for all four: if it has a value, type, attack and phy have one too
    // and can be dereferenced below.
    if (!mag) return result;
    Card card;
    card.attackType = static_cast<Card::AttackType>(*type);
    card.attackPower = *attack;
    card.phyDef = *phy;
    card.magDef = *mag;
    // This key is optional, and without it the card keeps its default; a value that is present but
    // not a boolean is an error.
    if (const auto wall = json.find("isWall"); wall != json.end()) {
        if (!wall->is_boolean()) {
            result.error = "card.isWall: must be true or false";
            return result;
        }
        card.isWall = wall->get<bool>();
    }
    const auto arrows = json.find("directions");
    if (arrows == json.end() || !arrows->is_array()) {
        result.error = "card.directions: must be a list of directions 0..7";
        return result;
    }
    // Creates the list even when the array is empty, so "directions": [] gives a card with an
    // empty list instead of one with no list.
    card.directions.emplace();
    for (const auto& arrow : *arrows) {
        if (!arrow.is_number_integer() || arrow.get<int64_t>() < 0 || arrow.get<int64_t>() > 7) {
            result.error = "card.directions: must be a list of directions 0..7";
            return result;
        }
        const auto direction = static_cast<Card::Direction>(arrow.get<int>());
        // A repeated direction is refused, not merged: [0,2,0] fails at the third entry with
        // "direction 0 listed twice".
        if (std::find(card.directions->begin(), card.directions->end(), direction) != card.directions->end()) {
            result.error = "card.directions: direction " + std::to_string(arrow.get<int>()) + " listed twice";
            return result;
        }
        card.directions->push_back(direction);
    }
    if (!card.isWall) card.SortDirections();  // set up like a catalogue instance
    result.value = BoardCard::FromCard(card);
    return result;
}

RulesJson::Parsed<Board> RulesJson::ParseBoard(const Json& json, const CardCatalogue& catalogue) {
    Parsed<Board> result;
    if (!json.is_array() || json.size() != BoardGeometry::FIELD_COUNT) {
        result.error = "board: must be a list of 16 fields";
        return result;
    }
    Board board;
    for (size_t field = 0; field < json.size(); ++field) {
        const Json& entry = json[field];
        // A null entry leaves the field as the default Board has it, which is how an empty field
        // is written.
        if (entry.is_null()) continue;
        const std::string where = "board[" + std::to_string(field) + "]";
        if (!entry.is_object() || !entry.contains("card")) {
            result.error = where + ": must be null or {\"card\": CARD, \"owner\": 1|2}";
            return result;
        }
        // The inner message is kept behind the position, as in: board[5]: unknown card id "x".
        auto card = ParseCard(entry["card"], catalogue);
        if (!card) {
            result.error = where + ": " + card.error;
            return result;
        }
        const auto owner = entry.find("owner");
        if (owner == entry.end() || !owner->is_number_integer() || (owner->get<int>() != 1 && owner->get<int>() != 2)) {
            result.error = where + ".owner: must be 1 (player) or 2 (enemy)";
            return result;
        }
        // The number is cast straight to Card::Owner, so 1 and 2 must remain the enum's values for
        // player and enemy. ResolutionToJson writes owners as the same integers.
        card.value->owner = static_cast<Card::Owner>(owner->get<int>());
        board[static_cast<int>(field)] = *card.value;
    }
    result.value = board;
    return result;
}

// The position in the list is the slot number that a Move later names, so order matters: the easy
// and medium opponents use the lowest available slot first.
RulesJson::Parsed<EnemyAi::Hand> RulesJson::ParseHand(const Json& json, const CardCatalogue& catalogue,
                                                      Card::Owner owner) {
    Parsed<EnemyAi::Hand> result;
    if (!json.is_array() || json.size() != EnemyAi::HAND_SIZE) {
        result.error = "hand: must be a list of 8 slots";
        return result;
    }
    EnemyAi::Hand hand;
    for (size_t slot = 0; slot < json.size(); ++slot) {
        // The slot stays unavailable, and its default card is not offered to the opponent.
        if (json[slot].is_null()) continue;
        auto card = ParseCard(json[slot], catalogue);
        if (!card) {
            result.error = "hand[" + std::to_string(slot) + "]: " + card.error;
            return result;
        }
        card.value->owner = owner;
        hand.cards[slot] = *card.value;
        hand.available[slot] = true;
    }
    result.value = hand;
    return result;
}

// Names must match exactly, capitals included: "HARD" is accepted, while "hard" gives no value.
std::optional<EnemyAi::Difficulty> RulesJson::ParseDifficulty(std::string_view name) {
    if (name == "EASY") return EnemyAi::Difficulty::EASY;
    if (name == "MEDIUM") return EnemyAi::Difficulty::MEDIUM;
    if (name == "HARD") return EnemyAi::Difficulty::HARD;
    if (name == "TUTORIAL") return EnemyAi::Difficulty::TUTORIAL;
    return std::nullopt;
}

nlohmann::ordered_json RulesJson::ResolutionToJson(const Board& board, const PlacementResolution& resolution) {
    nlohmann::ordered_json json;
    // Fill this array before adding the next key. An ordered_json object stores its members in a
    // vector, so a new key can move them and leave the owners reference dangling.
    auto& owners = json["owners"] = nlohmann::ordered_json::array();
    for (const auto& card : board.fields) owners.push_back(static_cast<int>(card.owner));
    json["captured"] = resolution.captured;
    auto& steps = json["steps"] = nlohmann::ordered_json::array();
    for (const auto& step : resolution.steps) {
        // A braced list whose items are all pairs starting with a string becomes a JSON object, so
        // every step is an object and not an array of arrays.
        steps.push_back({{"attacker", step.attacker},
                         {"direction", static_cast<int>(step.direction)},
                         {"defender", step.defender},
                         {"kind", AttackStep::KindName(step.kind)}});
    }
    return json;
}

// The output cannot be fed back to ParseCard as explicit values, because attackType is written
// here as text and read there as a number 0 to 3.
nlohmann::ordered_json RulesJson::CardToJson(const Card& card, const CardCatalogue& catalogue) {
    nlohmann::ordered_json json;
    json["id"] = card.id;
    json["number"] = card.number;
    json["lvl"] = card.lvl;
    json["isWall"] = card.isWall;
    json["attackType"] = card.GetAttackTypeAsString();
    json["attackPower"] = card.attackPower;
    json["phyDef"] = card.phyDef;
    json["magDef"] = card.magDef;
    auto& arrows = json["directions"] = nlohmann::ordered_json::array();
    // A card without a direction list prints an empty array, so readers find the key in either
    // case.
    if (card.directions) {
        for (const auto direction : *card.directions) arrows.push_back(static_cast<int>(direction));
    }
    json["rarity"] = card.GetCardRarity();
    json["frameColor"] = card.GetCardFrameRarityIndex();
    json["sellMoney"] = card.GetSellMoney();
    json["upgradeCost"] = card.GetUpgradeCosts();
    // No upgrades are printed as an empty list and not as null.
    json["upgrades"] = card.GetCardUpgrades().value_or(std::vector<std::string>{});
    json["rarityClass"] = catalogue.GetRarityByCard(card);
    return json;
}

}  // namespace arvolt
