#pragma once
// One puzzle: a prepared match with both hands fixed (six cards a side, the walls are added) and who moves first.
// Made with the game's content, or at run time by the puzzle generator.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace arvolt {

class Puzzle {
public:
    enum class Difficulty { EASY = 0, MEDIUM = 1, HARD = 2 };

    static constexpr int PUZZLE_MONEY = 100;  // paid for the first solution at every difficulty
    static int GetMoneyByDifficulty(Difficulty) { return PUZZLE_MONEY; }

    std::array<std::string, 6> enemyCardIds{};
    std::array<std::string, 6> playerCardIds{};
    Difficulty difficulty = Difficulty::EASY;
    std::string id;
    std::string nameJson;
    std::string itemSprite;
    bool playerTurn = false;  // the player moves first

    // The hand of one side: the two walls, then its six cards.
    std::array<std::string, 8> GetCards(bool enemy) const;
    std::string ToString() const;
    nlohmann::ordered_json ToJson() const;

    static std::string_view DifficultyName(Difficulty difficulty);
    static std::optional<Difficulty> ParseDifficulty(std::string_view name);
    // Reads one entry of the puzzle data; the error names the field that is wrong.
    static std::optional<Puzzle> FromJson(const nlohmann::json& entry, std::string& error);
};

}  // namespace arvolt
