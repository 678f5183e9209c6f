#include "rules/puzzles/PuzzleGeneratorResult.h"

#include <nlohmann/json.hpp>

namespace arvolt {

void PuzzleGeneratorResult::AddMatch(int scoreDifference) {
    winAttempts += 1;
    won = scoreDifference < 0;
    scoreSum += scoreDifference;
}

std::string PuzzleGeneratorResult::ToString() const {
    // The result files are read by people choosing puzzles and by our own tools, so the member order and spacing
    // are fixed: a comma and a space before "winAttempts", plain commas after.
    return "{\"puzzle\":" + puzzle.ToString() + ", \"winAttempts\":" + std::to_string(winAttempts) +
           ",\"won\":" + (won ? "true" : "false") + ",\"usedSettings\":" + nlohmann::json(usedSettings).dump() +
           ",\"scoreSum\":" + std::to_string(scoreSum) + "}";
}

}  // namespace arvolt
