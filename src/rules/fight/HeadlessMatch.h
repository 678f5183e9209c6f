#pragma once
// A whole offline match without views: who starts is drawn as the match does, then both sides move by their
// opponent behaviour, walls first, until the sixteen placements fill the board. For the tool's arena and
// the benchmarks.
#include <array>

#include "rules/fight/AttackResolver.h"
#include "rules/fight/Board.h"
#include "rules/fight/EnemyAi.h"
#include "base/Random.h"

namespace arvolt {

class HeadlessMatch {
public:
    struct Result {
        int playerScore = 0;
        int enemyScore = 0;
        bool playerStarted = false;
        int placements = 0;
        int Score() const { return enemyScore - playerScore; }  // negative: the player won
    };

    // The hands' card owners are set here (player side PLAYER_CARD, enemy side ENEMY_CARD). TUTORIAL plays as
    // EASY: its script belongs to the tutorial's fixed hands.
    static Result Play(const EnemyAi::Hand& playerHand, const EnemyAi::Hand& enemyHand,
                       EnemyAi::Difficulty playerDifficulty, EnemyAi::Difficulty enemyDifficulty, RandomGenerator& random) {
        return Play(playerHand, enemyHand, playerDifficulty, enemyDifficulty, random,
                    [](const Board&, const EnemyAi::Hand&, int) {});
    }
    // The same, showing every turn before its move: onTurn(board, moving side's hand, currentTurn).
    template <class OnTurn>
    static Result Play(const EnemyAi::Hand& playerHand, const EnemyAi::Hand& enemyHand,
                       EnemyAi::Difficulty playerDifficulty, EnemyAi::Difficulty enemyDifficulty, RandomGenerator& random,
                       OnTurn&& onTurn);

private:
    static EnemyAi::Hand WithOwner(EnemyAi::Hand hand, Card::Owner owner) {
        for (auto& card : hand.cards) card.owner = owner;
        return hand;
    }
    static EnemyAi::Difficulty Playable(EnemyAi::Difficulty difficulty) {
        return difficulty == EnemyAi::Difficulty::TUTORIAL ? EnemyAi::Difficulty::EASY : difficulty;
    }
};

template <class OnTurn>
HeadlessMatch::Result HeadlessMatch::Play(const EnemyAi::Hand& playerHand, const EnemyAi::Hand& enemyHand,
                                          EnemyAi::Difficulty playerDifficulty, EnemyAi::Difficulty enemyDifficulty,
                                          RandomGenerator& random, OnTurn&& onTurn) {
    EnemyAi::Hand hands[2] = {WithOwner(playerHand, Card::Owner::PLAYER_CARD),
                              WithOwner(enemyHand, Card::Owner::ENEMY_CARD)};
    const EnemyAi::Difficulty difficulties[2] = {Playable(playerDifficulty), Playable(enemyDifficulty)};
    Result result;
    Board board;
    bool playerTurn = random.Value() >= 0.5f;
    result.playerStarted = playerTurn;
    for (int currentTurn = 0; currentTurn < BoardGeometry::FIELD_COUNT; ++currentTurn) {
        EnemyAi::Hand& hand = hands[playerTurn ? 0 : 1];
        onTurn(static_cast<const Board&>(board), static_cast<const EnemyAi::Hand&>(hand), currentTurn);
        EnemyAi::Turn turn;
        turn.difficulty = difficulties[playerTurn ? 0 : 1];
        turn.currentTurn = currentTurn;
        const auto move = EnemyAi::StartEnemyTurn(board, hand, turn, random).move;
        if (!move) break;
        board[move->field] = hand.cards[static_cast<size_t>(move->slot)];
        hand.available[static_cast<size_t>(move->slot)] = false;
        AttackResolver::SimulatePlacement(board, move->field);
        ++result.placements;
        playerTurn = !playerTurn;
    }
    result.playerScore = board.CountOwned(Card::Owner::PLAYER_CARD);
    result.enemyScore = board.CountOwned(Card::Owner::ENEMY_CARD);
    return result;
}

}  // namespace arvolt
