#pragma once
// The computer opponent's choice of move: easy (first card on a random empty field), medium and hard (every
// candidate rated by a simulated placement, the most captures wins, the last rated wins a tie), and the fight
// tutorial's fixed script. Pure: it reads a board and a hand and names a hand slot and a field; the match
// controller (KIManager) makes the placement and waits.
#include <array>
#include <optional>

#include "rules/fight/Board.h"
#include "rules/fight/BoardCard.h"
#include "rules/fight/KICalculationHolder.h"
#include "base/Random.h"

namespace arvolt {

class EnemyAi {
public:
    // The story difficulty, with the same values as Stage::Difficulty.
    enum class Difficulty { EASY = 0, MEDIUM = 1, HARD = 2, TUTORIAL = 3 };
    static constexpr int HAND_SIZE = 8;
    static constexpr int WALL_PLACEMENTS = 4;  // the first four placements of a match are the walls

    // The moving side's hand: the cards with their owner set to the moving side, and which slots still hold a
    // card (not placed, not empty).
    struct Hand {
        std::array<BoardCard, HAND_SIZE> cards{};
        std::array<bool, HAND_SIZE> available{};
    };

    struct Move {
        int slot = -1;
        int field = -1;
        bool operator==(const Move&) const = default;
    };

    struct Turn {
        Difficulty difficulty = Difficulty::EASY;
        bool puzzle = false;       // a puzzle is played: always hard
        bool fakePlayer = false;   // the computer plays the local player's side (easy)
        bool debugPlayer = false;  // no computer move in story matches
        int currentTurn = 0;       // placements made in this match
        int tutorialTurn = 0;      // computer turns played in the tutorial
    };

    struct Decision {
        std::optional<Move> move;           // none: no move (debugPlayer, or nothing left to place)
        bool tutorialMove = false;          // the caller adds 1 to its tutorialTurn
        float waitSeconds = 0;              // tutorial: pause after the move before the tutorial step
        bool increaseTutorialStep = false;  // tutorial: advance the fight tutorial after the pause
    };

    // One move, by the first rule that applies: puzzle → hard; fakePlayer → easy; debugPlayer → none; then by
    // the difficulty.
    static Decision StartEnemyTurn(const Board& board, const Hand& hand, const Turn& turn, RandomGenerator& random);

    static std::optional<Move> CalculateEasyEnemyTurn(const Board& board, const Hand& hand, RandomGenerator& random);
    static std::optional<Move> CalculateMedHardEnemyTurn(const Board& board, const Hand& hand, bool hard,
                                                         int currentTurn, RandomGenerator& random);
    static Decision CalculateTutorialTurn(const Board& board, const Hand& hand, int tutorialTurn, RandomGenerator& random);
    // Rates hand slot `slot` on every empty field in field order; a count not below the best replaces it.
    // The board is left as it was found.
    static void CalculateBestCalculationHolder(Board& board, int slot, const BoardCard& card,
                                               KICalculationHolder& best);
};

}  // namespace arvolt
