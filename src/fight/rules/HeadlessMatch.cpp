/*
 * Runs a match by letting the same move chooser act for both sides in alternation on one local
 * board. Each chosen card is put on the board, its slot is marked used and its captures are
 * resolved before the other side moves. The scores are counted from the owners on the final board.
 */
#include "fight/rules/HeadlessMatch.h"

#include "fight/rules/AttackResolver.h"

namespace arvolt {

namespace {

EnemyAi::Hand WithOwner(EnemyAi::Hand hand, Card::Owner owner) {
    for (auto& card : hand.cards) card.owner = owner;
    return hand;
}

}  // namespace

HeadlessMatch::Result HeadlessMatch::Play(const EnemyAi::Hand& playerHand, const EnemyAi::Hand& enemyHand,
                                          EnemyAi::Difficulty playerDifficulty,
                                          EnemyAi::Difficulty enemyDifficulty, RulesRandom& random) {
    EnemyAi::Hand hands[2] = {WithOwner(playerHand, Card::Owner::PLAYER_CARD),
                              WithOwner(enemyHand, Card::Owner::ENEMY_CARD)};
    const EnemyAi::Difficulty difficulties[2] = {
        playerDifficulty == EnemyAi::Difficulty::TUTORIAL ? EnemyAi::Difficulty::EASY : playerDifficulty,
        enemyDifficulty == EnemyAi::Difficulty::TUTORIAL ? EnemyAi::Difficulty::EASY : enemyDifficulty};

    Result result;
    Board board;
    // This draw comes before any move, so the starting side and all later random moves follow from
    // one sequence of the generator.
    bool playerTurn = random.Value() >= 0.5f;
    result.playerStarted = playerTurn;
    // With strict alternation the sixteen fields give each side eight turns, exactly one for each
    // slot of a full hand.
    for (int currentTurn = 0; currentTurn < BoardGeometry::FIELD_COUNT; ++currentTurn) {
        EnemyAi::Hand& hand = hands[playerTurn ? 0 : 1];
        EnemyAi::Turn turn;
        turn.difficulty = difficulties[playerTurn ? 0 : 1];
        turn.currentTurn = currentTurn;
        const auto move = EnemyAi::StartEnemyTurn(board, hand, turn, random).move;
        // A hand with missing cards can run out early; the match then ends with fewer than sixteen
        // placements and is scored as it stands.
        if (!move) break;
        board[move->field] = hand.cards[static_cast<size_t>(move->slot)];
        hand.available[static_cast<size_t>(move->slot)] = false;
        // The card must already lie on its field here. Unlike in the search, the changed owners
        // are kept, so this is the actual move and the returned count is not needed.
        AttackResolver::SimulatePlacement(board, move->field);
        ++result.placements;
        playerTurn = !playerTurn;
    }
    result.playerScore = board.CountOwned(Card::Owner::PLAYER_CARD);
    result.enemyScore = board.CountOwned(Card::Owner::ENEMY_CARD);
    return result;
}

}  // namespace arvolt
