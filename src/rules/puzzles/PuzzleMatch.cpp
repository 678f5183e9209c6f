/*
 * Plays a whole puzzle match: both hands are built from the puzzle's card ids, then the sides take
 * turns placing cards on one board until each field has had its placement or a side has no move.
 * EnemyAi picks the moves for both sides, and the result counts the cards each side owns at the
 * end.
 */
#include "rules/puzzles/PuzzleMatch.h"

#include "rules/fight/AttackResolver.h"
#include "rules/fight/Board.h"

namespace arvolt {

namespace {

std::optional<EnemyAi::Hand> BuildHand(const Puzzle& puzzle, bool enemy, const CardCatalogue& catalogue,
                                       std::string* error) {
    EnemyAi::Hand hand;
    const auto ids = puzzle.GetCards(enemy);
    for (size_t slot = 0; slot < ids.size(); ++slot) {
        auto card = catalogue.GetInstanceOfCard(ids[slot]);
        if (!card) {
            // The error pointer may be null; the build still fails, only the message is dropped.
            if (error != nullptr) {
                *error = "puzzle " + puzzle.id + ": no card '" + ids[slot] + "'";
            }
            return std::nullopt;
        }
        // The owner must be set before the next line, which makes the board card from this one.
        card->playerCard = enemy ? Card::Owner::ENEMY_CARD : Card::Owner::PLAYER_CARD;
        hand.cards[slot] = BoardCard::FromCard(*card);
        hand.available[slot] = true;
    }
    return hand;
}

}  // namespace

std::optional<PuzzleMatch::Result> PuzzleMatch::Play(const Puzzle& puzzle, const CardCatalogue& catalogue,
                                                     EnemyAi::Difficulty playerDifficulty, RandomGenerator& random,
                                                     std::string* error) {
    auto playerHand = BuildHand(puzzle, false, catalogue, error);
    auto enemyHand = BuildHand(puzzle, true, catalogue, error);
    // Both hands are built before this test, so when both fail the error names the enemy's card.
    if (!playerHand || !enemyHand) {
        return std::nullopt;
    }
    Board board;
    bool playerMoves = puzzle.playerTurn;
    for (int placement = 0; placement < BoardGeometry::FIELD_COUNT; ++placement) {
        EnemyAi::Hand& hand = playerMoves ? *playerHand : *enemyHand;
        EnemyAi::Turn turn;
        turn.puzzle = !playerMoves;
        turn.difficulty = playerMoves ? playerDifficulty : EnemyAi::Difficulty::HARD;
        turn.currentTurn = placement;
        const EnemyAi::Decision decision = EnemyAi::StartEnemyTurn(board, hand, turn, random);
        if (!decision.move) {
            break;
        }
        const auto slot = static_cast<size_t>(decision.move->slot);
        board[decision.move->field] = hand.cards[slot];
        hand.available[slot] = false;
        // The card must lie on the board before its placement is resolved, and the other side must
        // choose only after that.
        AttackResolver::SimulatePlacement(board, decision.move->field);
        playerMoves = !playerMoves;
    }
    return Result{board.CountOwned(Card::Owner::PLAYER_CARD), board.CountOwned(Card::Owner::ENEMY_CARD)};
}

}  // namespace arvolt
