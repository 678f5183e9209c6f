#pragma once
// A whole offline match without views: who starts is drawn as the match does, then both sides move by their
// opponent behaviour, walls first, until the sixteen placements fill the board. For the tool's arena and
// the benchmarks.
#include <array>

#include "fight/rules/Board.h"
#include "fight/rules/EnemyAi.h"
#include "fight/rules/RulesRandom.h"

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
                       EnemyAi::Difficulty playerDifficulty, EnemyAi::Difficulty enemyDifficulty,
                       RulesRandom& random);
};

}  // namespace arvolt
