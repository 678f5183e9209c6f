/*
 * Picks the computer side's move for one turn from a board, a hand and a random source, and keeps
 * no state between calls. StartEnemyTurn chooses the behaviour; the medium, hard and tutorial
 * paths fall back to CalculateEasyEnemyTurn when they have no move of their own. While candidates
 * are rated, one KICalculationHolder is passed from slot to slot, so its best result spans every
 * slot tried. The caller must keep the hand's availability flags and the turn counts up to date,
 * as they steer the next choice.
 */
#include "rules/fight/EnemyAi.h"

#include "rules/fight/AttackResolver.h"

namespace arvolt {

namespace {

// The lowest slot comes first, which makes a hand with its walls in slots 0 and 1 place them
// before its other cards; -1 means nothing is left.
int FirstAvailableSlot(const EnemyAi::Hand& hand) {
    for (int slot = 0; slot < EnemyAi::HAND_SIZE; ++slot) {
        if (hand.available[static_cast<size_t>(slot)]) return slot;
    }
    return -1;
}

// A slot of -1 scripts no placement: the turn makes an easy move but keeps the row's pause.
struct TutorialScriptRow {
    int slot;
    float waitSeconds;
};

// The computer's first five tutorial turns; the second move's field depends on where the player put its wall.
constexpr TutorialScriptRow TUTORIAL_SCRIPT[] = {{0, 1.5f}, {1, 1.5f}, {2, 2.5f}, {3, 3.5f}, {-1, 1.5f}};

}  // namespace

EnemyAi::Decision EnemyAi::StartEnemyTurn(const Board& board, const Hand& hand, const Turn& turn, RandomGenerator& random) {
    Decision decision;
    if (turn.puzzle) {
        decision.move = CalculateMedHardEnemyTurn(board, hand, true, turn.currentTurn, random);
    } else if (turn.fakePlayer) {
        decision.move = CalculateEasyEnemyTurn(board, hand, random);
    } else if (turn.debugPlayer) {
        return decision;
    } else {
        switch (turn.difficulty) {
            case Difficulty::EASY:
                decision.move = CalculateEasyEnemyTurn(board, hand, random);
                break;
            case Difficulty::MEDIUM:
                decision.move = CalculateMedHardEnemyTurn(board, hand, false, turn.currentTurn, random);
                break;
            case Difficulty::HARD:
                decision.move = CalculateMedHardEnemyTurn(board, hand, true, turn.currentTurn, random);
                break;
            case Difficulty::TUTORIAL:
                // Returned whole, because the pause and the tutorial flags travel with the move.
                return CalculateTutorialTurn(board, hand, turn.tutorialTurn, random);
        }
    }
    return decision;
}

std::optional<EnemyAi::Move> EnemyAi::CalculateEasyEnemyTurn(const Board& board, const Hand& hand,
                                                             RandomGenerator& random) {
    int emptyFields[BoardGeometry::FIELD_COUNT];
    int emptyCount = 0;
    for (int field = 0; field < BoardGeometry::FIELD_COUNT; ++field) {
        if (!board[field].IsSet()) emptyFields[emptyCount++] = field;
    }
    if (emptyCount == 0) return std::nullopt;
    // The draw is an index into the list of empty fields, not a field number: with fields 2, 7 and
    // 9 empty, a draw of 1 gives field 7.
    const int field = emptyFields[random.Range(0, emptyCount)];
    const int slot = FirstAvailableSlot(hand);
    if (slot < 0) return std::nullopt;
    return Move{slot, field};
}

std::optional<EnemyAi::Move> EnemyAi::CalculateMedHardEnemyTurn(const Board& board, const Hand& hand, bool hard,
                                                                int currentTurn, RandomGenerator& random) {
    // Turns 0 to 3 are not rated; the easy move takes the lowest slots, where the walls are.
    if (currentTurn < WALL_PLACEMENTS) return CalculateEasyEnemyTurn(board, hand, random);
    // Simulated placements write to the board, so they run on a copy and the caller's board stays
    // const.
    Board working = board;
    KICalculationHolder best;
    for (int slot = 0; slot < HAND_SIZE; ++slot) {
        if (!hand.available[static_cast<size_t>(slot)]) continue;
        CalculateBestCalculationHolder(working, slot, hand.cards[static_cast<size_t>(slot)], best);
        // Medium stops after the first available slot, so it compares fields for one card, while
        // hard goes on through the whole hand.
        if (!hard) break;
    }
    // A best of 0 captures counts as no find, even though a slot and field were recorded, and the
    // move becomes a random one.
    if (best.cardsCaptured != 0) return Move{best.enemyCard, best.gameField};
    return CalculateEasyEnemyTurn(board, hand, random);
}

void EnemyAi::CalculateBestCalculationHolder(Board& board, int slot, const BoardCard& card, KICalculationHolder& best) {
    // A simulation only turns opposing cards to the moving side and fills the tried field; putting back these
    // owners and the field's card leaves the board as it was found.
    Card::Owner owners[BoardGeometry::FIELD_COUNT];
    for (int field = 0; field < BoardGeometry::FIELD_COUNT; ++field) owners[field] = board[field].owner;
    for (int field = 0; field < BoardGeometry::FIELD_COUNT; ++field) {
        if (board[field].IsSet()) continue;
        const BoardCard emptyCard = board[field];
        board[field] = card;
        KICalculationHolder working{0, field, slot};
        working.cardsCaptured = AttackResolver::SimulatePlacement(board, field);
        board[field] = emptyCard;
        for (int other = 0; other < BoardGeometry::FIELD_COUNT; ++other) board[other].owner = owners[other];
        // With 2 captures on field 3 and again on field 9, field 9 is kept; a later slot that also
        // reaches 2 replaces it in turn.
        if (working.cardsCaptured >= best.cardsCaptured) best.OverrideStats(working);
    }
}

EnemyAi::Decision EnemyAi::CalculateTutorialTurn(const Board& board, const Hand& hand, int tutorialTurn,
                                                 RandomGenerator& random) {
    Decision decision;
    decision.tutorialMove = true;
    constexpr int scriptLength = static_cast<int>(std::size(TUTORIAL_SCRIPT));
    // Past the script the move is easy, with no pause and no tutorial step.
    if (tutorialTurn < 0 || tutorialTurn >= scriptLength) {
        decision.move = CalculateEasyEnemyTurn(board, hand, random);
        return decision;
    }
    const TutorialScriptRow& row = TUTORIAL_SCRIPT[tutorialTurn];
    decision.waitSeconds = row.waitSeconds;
    decision.increaseTutorialStep = true;
    static constexpr int SCRIPT_FIELDS[] = {0, 1, 11, 9};
    // This test also guards the lookup below: SCRIPT_FIELDS has four entries, and the fifth row,
    // with slot -1, never reaches it.
    if (row.slot >= 0) {
        int field = SCRIPT_FIELDS[tutorialTurn];
        if (tutorialTurn == 1 && board[1].IsSet()) field = 2;
        // The tutorial only lets the player use other fields; should a scripted field or slot be taken anyway,
        // an easy move keeps the match going instead of a refused placement that would never end the turn.
        if (hand.available[static_cast<size_t>(row.slot)] && !board[field].IsSet()) {
            decision.move = Move{row.slot, field};
            return decision;
        }
    }
    // The row's pause and tutorial step set above stay in force for this substitute move.
    decision.move = CalculateEasyEnemyTurn(board, hand, random);
    return decision;
}

}  // namespace arvolt
