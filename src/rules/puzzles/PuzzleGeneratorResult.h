#pragma once
// The record of one candidate of the puzzle generator: the candidate, how many matches it was played and how hard
// it was for the player side (the sum of enemy score minus player score over its matches).
#include <string>

#include "rules/puzzles/Puzzle.h"

namespace arvolt {

class PuzzleGeneratorResult {
public:
    Puzzle puzzle;
    int winAttempts = 0;
    bool won = false;  // the last match was won by the player side
    std::string usedSettings = "none";
    int scoreSum = 0;

    // Books one finished match; scoreDifference is enemy score minus player score.
    void AddMatch(int scoreDifference);
    std::string ToString() const;
};

}  // namespace arvolt
