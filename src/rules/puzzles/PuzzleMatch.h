#pragma once
// A puzzle played headless: both hands from the puzzle, the puzzle's playerTurn decides who starts, the enemy
// side plays hard as in every puzzle match and the player side by the behaviour given. The puzzle generator's
// matches and the winnability check of chosen puzzles run on it.
#include <optional>
#include <string>

#include "rules/cards/CardCatalogue.h"
#include "rules/fight/EnemyAi.h"
#include "base/Random.h"
#include "rules/puzzles/Puzzle.h"

namespace arvolt {

class PuzzleMatch {
public:
    struct Result {
        int playerScore = 0;
        int enemyScore = 0;
        int Score() const { return enemyScore - playerScore; }  // negative: the player side won
    };

    // None when a card id of the puzzle names no card (the error says which).
    static std::optional<Result> Play(const Puzzle& puzzle, const CardCatalogue& catalogue,
                                      EnemyAi::Difficulty playerDifficulty, RandomGenerator& random,
                                      std::string* error = nullptr);
};

}  // namespace arvolt
