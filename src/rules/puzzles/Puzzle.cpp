/*
 * Turns one JSON entry into a checked puzzle and a puzzle back into JSON, and lays out the hands a
 * match is played with. Reading stops at the first step that reports failure and gives no puzzle,
 * so a half-filled one never leaves FromJson. Difficulties are stored as text, and one name table
 * serves both writing and parsing.
 */
#include "rules/puzzles/Puzzle.h"

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "rules/cards/ContentJson.h"

namespace arvolt {

namespace {

// Indexed by the value of Puzzle::Difficulty, so the order must follow the enum: HARD is 2 and
// takes the third name.
constexpr std::array<std::string_view, 3> DIFFICULTY_NAMES{"EASY", "MEDIUM", "HARD"};
constexpr std::string_view WALL = "0_Wall";

// A bad element in the middle leaves the places before it already written, so a caller must drop
// the target when this returns false, as FromJson does.
bool ReadSixIds(const nlohmann::json& entry, const char* field, std::array<std::string, 6>& into,
                std::string& error) {
    auto it = entry.find(field);
    if (it == entry.end() || !it->is_array()) {
        error = std::string(field) + ": must be an array of 6 card ids";
        return false;
    }
    if (it->size() != into.size()) {
        error = std::string(field) + ": must hold 6 card ids, holds " + std::to_string(it->size());
        return false;
    }
    for (size_t i = 0; i < into.size(); ++i) {
        if (!(*it)[i].is_string()) {
            error = std::string(field) + "[" + std::to_string(i) + "]: must be a card id";
            return false;
        }
        into[i] = (*it)[i].get<std::string>();
    }
    return true;
}

}  // namespace

std::array<std::string, 8> Puzzle::GetCards(bool enemy) const {
    const auto& six = enemy ? enemyCardIds : playerCardIds;
    // The six cards start at slot 2: six[0] goes to slot 2 and six[5] to slot 7.
    std::array<std::string, 8> cards{std::string(WALL), std::string(WALL)};
    for (size_t i = 0; i < six.size(); ++i) {
        cards[i + 2] = six[i];
    }
    return cards;
}

nlohmann::ordered_json Puzzle::ToJson() const {
    // The ordered type keeps the members in the order they are assigned here; a plain nlohmann
    // json object would sort them by key.
    nlohmann::ordered_json json;
    json["enemyCardIds"] = enemyCardIds;
    json["playerCardIds"] = playerCardIds;
    json["difficulty"] = DifficultyName(difficulty);
    json["id"] = id;
    json["nameJson"] = nameJson;
    json["itemSprite"] = itemSprite;
    json["playerTurn"] = playerTurn;
    return json;
}

std::string Puzzle::ToString() const { return ToJson().dump(); }

std::string_view Puzzle::DifficultyName(Difficulty difficulty) {
    return DIFFICULTY_NAMES[static_cast<size_t>(difficulty)];
}

std::optional<Puzzle::Difficulty> Puzzle::ParseDifficulty(std::string_view name) {
    return EnumNames::Parse<Difficulty>(DIFFICULTY_NAMES, name);
}

std::optional<Puzzle> Puzzle::FromJson(const nlohmann::json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "entry: must be an object";
        return std::nullopt;
    }
    Puzzle puzzle;
    auto text = [&](const char* field, std::string& into, bool required) {
        return ContentJson::ReadText(entry, field, into, required, error);
    };
    std::string difficultyName;
    // The chain ends at the first reader that returns false, so a later field cannot overwrite the
    // error already written.
    if (!text("id", puzzle.id, true) || !text("difficulty", difficultyName, true) ||
        !text("nameJson", puzzle.nameJson, false) || !text("itemSprite", puzzle.itemSprite, false) ||
        !ReadSixIds(entry, "enemyCardIds", puzzle.enemyCardIds, error) ||
        !ReadSixIds(entry, "playerCardIds", puzzle.playerCardIds, error)) {
        return std::nullopt;
    }
    if (puzzle.id.empty()) {
        error = "id: must not be empty";
        return std::nullopt;
    }
    auto difficulty = ParseDifficulty(difficultyName);
    if (!difficulty) {
        error = "difficulty: unknown name '" + difficultyName + "'";
        return std::nullopt;
    }
    puzzle.difficulty = *difficulty;
    if (!ContentJson::ReadFlag(entry, "playerTurn", puzzle.playerTurn, error)) {
        return std::nullopt;
    }
    return puzzle;
}

}  // namespace arvolt
