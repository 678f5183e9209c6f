#pragma once
// The puzzle data file ("puzzles.json"): every puzzle in display order, read with errors that name the file, the
// entry and the field, and checked against the card catalogue.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cards/CardCatalogue.h"
#include "rules/puzzles/Puzzle.h"

namespace arvolt {

struct PuzzleData {
    static constexpr std::string_view FILE_NAME = "puzzles.json";

    std::vector<Puzzle> puzzles;
    std::vector<std::string> errors;  // "puzzles.json: puzzle PE_3: playerCardIds[2]: no card '7_5C'"

    static PuzzleData Parse(std::string_view text, std::string_view fileName = FILE_NAME);
    // Unique ids with the prefix of their difficulty ("PE_", "PM_", "PH_"); every card id known (an empty
    // checker skips that) and no wall among the six cards of a side.
    void Check(const std::function<bool(const std::string&)>& isCardId, std::string_view fileName = FILE_NAME);
    static std::string_view IdPrefix(Puzzle::Difficulty difficulty);
    // Whether an id names a card of the catalogue at one of its nine levels, without logging; no catalogue
    // gives an empty checker, which skips the card check.
    static std::function<bool(const std::string&)> CardIdChecker(const CardCatalogue* catalogue);
};

// What the content check reports about the puzzle data.
struct PuzzleValidation {
    std::vector<std::string> errors;
    int easy = 0;
    int medium = 0;
    int hard = 0;
    std::set<std::string> textKeys;
};

PuzzleValidation ValidatePuzzles(std::string_view text, const std::function<bool(const std::string&)>& isCardId,
                                 std::string_view fileName = PuzzleData::FILE_NAME);

}  // namespace arvolt
