/*
 * Reads the puzzle list from text, checks it as a whole and sums it up for a content report. Parse
 * comes first and fills the puzzles and the errors; Check then walks the puzzles that were read
 * and appends to the same error list, so one run can report many problems. ValidatePuzzles runs
 * both in that order and adds the counts per difficulty and the text keys.
 */
#include "rules/puzzles/PuzzleData.h"

#include <nlohmann/json.hpp>

#include "rules/cards/ContentJson.h"

namespace arvolt {

PuzzleData PuzzleData::Parse(std::string_view text, std::string_view fileName) {
    PuzzleData data;
    const std::string file(fileName);
    if (auto json = ContentJson::ParseObject(text, file, data.errors)) {
        ContentJson::ReadRecords(*json, {"puzzles", "puzzles", "id", "puzzle"}, file, data.puzzles, data.errors);
    }
    return data;
}

std::string_view PuzzleData::IdPrefix(Puzzle::Difficulty difficulty) {
    switch (difficulty) {
        case Puzzle::Difficulty::EASY: return "PE_";
        case Puzzle::Difficulty::MEDIUM: return "PM_";
        case Puzzle::Difficulty::HARD: return "PH_";
    }
    return "";
}

// The returned checker keeps the bare pointer, so the catalogue must outlive it.
std::function<bool(const std::string&)> PuzzleData::CardIdChecker(const CardCatalogue* catalogue) {
    if (catalogue == nullptr) {
        return {};
    }
    return [catalogue](const std::string& id) {
        // Splits at the first underscore: "12_3A1" gives the number 12 and the suffix "_3A1",
        // underscore included. An id with nothing before the underscore, or with none at all, is
        // refused.
        const size_t cut = id.find('_');
        if (cut == 0 || cut == std::string::npos) {
            return false;
        }
        int number = 0;
        for (size_t i = 0; i < cut; ++i) {
            // The limit is tested before the next digit is added, so the number never passes
            // 1000009 and a long run of digits cannot overflow the int.
            if (id[i] < '0' || id[i] > '9' || number > 100000) {
                return false;
            }
            number = number * 10 + (id[i] - '0');
        }
        return number > 0 && number < static_cast<int>(catalogue->allCards.size()) &&
               Card::LevelIndexOfSuffix(std::string_view(id).substr(cut)) >= 0;
    };
}

void PuzzleData::Check(const std::function<bool(const std::string&)>& isCardId, std::string_view fileName) {
    const std::string file(fileName);
    std::set<std::string> seen;
    for (const Puzzle& puzzle : puzzles) {
        auto fail = [&](const std::string& field, const std::string& why) {
            errors.push_back(file + ": puzzle " + puzzle.id + ": " + field + ": " + why);
        };
        // insert reports false for an id already in the set, so the first puzzle with an id passes
        // and each later one is reported.
        if (!seen.insert(puzzle.id).second) {
            fail("id", "used by an earlier puzzle");
        }
        const std::string_view prefix = IdPrefix(puzzle.difficulty);
        if (!puzzle.id.starts_with(prefix)) {
            fail("id", "a " + std::string(Puzzle::DifficultyName(puzzle.difficulty)) + " puzzle id starts with " +
                           std::string(prefix));
        }
        for (auto [field, ids] : {std::pair{"enemyCardIds", &puzzle.enemyCardIds},
                                  std::pair{"playerCardIds", &puzzle.playerCardIds}}) {
            for (size_t i = 0; i < ids->size(); ++i) {
                const std::string& id = (*ids)[i];
                const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
                // Tested before the checker, so a wall is reported even when the checker is empty.
                if (id.empty() || id.starts_with("0_") || id.starts_with("00_")) {
                    fail(at, "must be a card other than the wall (the walls are added to every hand)");
                } else if (isCardId && !isCardId(id)) {
                    fail(at, "no card '" + id + "'");
                }
            }
        }
    }
}

PuzzleValidation ValidatePuzzles(std::string_view text, const std::function<bool(const std::string&)>& isCardId,
                                 std::string_view fileName) {
    PuzzleData data = PuzzleData::Parse(text, fileName);
    data.Check(isCardId, fileName);
    PuzzleValidation result;
    // Moved only after Check has added its errors; the puzzles stay in data for the loop below,
    // which also counts those that failed Check.
    result.errors = std::move(data.errors);
    result.textKeys = {"main_scene_btn_puzzle", "puzzle_trouble", "puzzle_rage", "puzzle_hate"};
    for (const Puzzle& puzzle : data.puzzles) {
        switch (puzzle.difficulty) {
            case Puzzle::Difficulty::EASY: result.easy += 1; break;
            case Puzzle::Difficulty::MEDIUM: result.medium += 1; break;
            case Puzzle::Difficulty::HARD: result.hard += 1; break;
        }
        if (!puzzle.nameJson.empty()) {
            result.textKeys.insert(puzzle.nameJson);
        }
    }
    return result;
}

}  // namespace arvolt
