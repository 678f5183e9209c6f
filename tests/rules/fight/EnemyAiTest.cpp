/*
 * Checks which card and field the computer chooses at each difficulty, and when walls, puzzles,
 * the fake player or the tutorial override that difficulty. The helpers build a board, a hand and
 * a turn, and StartEnemyTurn turns them into a decision whose move names a hand slot and a field.
 * Easy moves draw from the random generator, so the tests predict them with a second generator in
 * the same state. That works as long as both make the same draws in the same order.
 */
#include <gtest/gtest.h>

#include "rules/cards/RulesFixtures.h"
#include "rules/fight/EnemyAi.h"

namespace arvolt {
namespace {

using test::MakeCard;
using D = Card::Direction;
using T = Card::AttackType;
using O = Card::Owner;
using Difficulty = EnemyAi::Difficulty;
using Move = EnemyAi::Move;

BoardCard Make(int attack, int phy, std::vector<D> arrows, O owner) {
    return BoardCard::FromCard(MakeCard(T::CARD_ATTACK_TYPE_PHY, attack, phy, 0, std::move(arrows), owner));
}

// The flag is set on the finished board card, which is enough for the rules that read isWall from
// the board.
BoardCard WallCard(O owner) {
    BoardCard wall = Make(0, 0, {}, owner);
    wall.isWall = true;
    return wall;
}

// The enemy's hand with the given cards from slot 2 on; slots 0 and 1 (the walls) are used.
EnemyAi::Hand HandOf(std::vector<BoardCard> cards, O owner = O::ENEMY_CARD) {
    EnemyAi::Hand hand;
    for (size_t i = 0; i < cards.size(); ++i) {
        // The first card given lands in slot 2, so expected moves name slot 2 for it, 3 for the
        // second and so on.
        hand.cards[i + 2] = cards[i];
        // Overwrites the owner the card was made with, so the argument of HandOf decides the side.
        hand.cards[i + 2].owner = owner;
        hand.available[i + 2] = true;
    }
    return hand;
}

// A board after the four walls (on fields 12..15) with the given player cards.
Board BoardWith(std::initializer_list<std::pair<int, BoardCard>> cards) {
    Board board;
    // The player owns 12 and 13, the enemy 14 and 15. Fields 0..11 stay empty unless a given card
    // fills them; a given card may also replace a wall.
    for (int field = 12; field < 16; ++field) board[field] = WallCard(field < 14 ? O::PLAYER_CARD : O::ENEMY_CARD);
    for (const auto& [field, card] : cards) board[field] = card;
    return board;
}

// The default 4 is the first turn after the four wall placements 0..3, so the difficulty applies
// unless a test passes an earlier turn.
EnemyAi::Turn TurnOf(Difficulty difficulty, int currentTurn = 4) {
    EnemyAi::Turn turn;
    turn.difficulty = difficulty;
    turn.currentTurn = currentTurn;
    return turn;
}

TEST(EnemyAi, EasyTakesTheOnlyEmptyFieldWithTheFirstAvailableCard) {
    Board board;
    // Filling the whole board and then clearing field 9 leaves one possible draw, so the result
    // does not depend on the seed.
    for (int field = 0; field < 16; ++field) board[field] = WallCard(O::PLAYER_CARD);
    board[9] = BoardCard::Blank();
    EnemyAi::Hand hand = HandOf({Make(1, 1, {}, O::ENEMY_CARD), Make(2, 2, {}, O::ENEMY_CARD)});
    RandomGenerator random(7);
    EXPECT_EQ(EnemyAi::CalculateEasyEnemyTurn(board, hand, random), (Move{2, 9}));
    // A used slot is skipped: with slot 2 gone, the first available card is in slot 3.
    hand.available[2] = false;
    EXPECT_EQ(EnemyAi::CalculateEasyEnemyTurn(board, hand, random), (Move{3, 9}));
}

TEST(EnemyAi, EasyDrawsUniformlyAmongTheEmptyFields) {
    const Board board = BoardWith({});  // fields 0..11 empty
    const EnemyAi::Hand hand = HandOf({Make(1, 1, {}, O::ENEMY_CARD)});
    RandomGenerator random(42);
    RandomGenerator twin(42);
    std::array<int, 16> seen{};
    for (int i = 0; i < 1200; ++i) {
        const auto move = EnemyAi::CalculateEasyEnemyTurn(board, hand, random);
        ASSERT_TRUE(move);
        // The upper bound is exclusive, so twelve empty fields need Range(0, 12). One draw per
        // move keeps the two generators in step through the loop.
        EXPECT_EQ(move->field, twin.Range(0, 12));  // the empty fields in field order are 0..11
        ++seen[static_cast<size_t>(move->field)];
    }
    // 1200 draws over 12 fields average 100 each, so the limit of 50 catches a neglected field
    // without failing on normal scatter.
    for (int field = 0; field < 12; ++field) EXPECT_GT(seen[static_cast<size_t>(field)], 50) << field;
}

TEST(EnemyAi, EasyWithoutEmptyFieldOrCardMakesNoMove) {
    Board full;
    for (int field = 0; field < 16; ++field) full[field] = WallCard(O::PLAYER_CARD);
    RandomGenerator random(1);
    EXPECT_FALSE(EnemyAi::CalculateEasyEnemyTurn(full, HandOf({Make(1, 1, {}, O::ENEMY_CARD)}), random));
    EXPECT_FALSE(EnemyAi::CalculateEasyEnemyTurn(BoardWith({}), EnemyAi::Hand{}, random));
}

// The first card takes one card from field 5 and one from field 10. A later field with an equal
// count replaces the earlier one, so 10 wins.
TEST(EnemyAi, MediumPlaysTheLastFieldOfEqualCounts) {
    // The card points E: on 5 it takes 6, on 10 it takes 11; everywhere else it takes nothing.
    const Board board = BoardWith({{6, Make(1, 9, {}, O::PLAYER_CARD)}, {11, Make(1, 9, {}, O::PLAYER_CARD)}});
    const EnemyAi::Hand hand = HandOf(
        {Make(5, 0, {D::DIRECTION_E}, O::ENEMY_CARD), Make(9, 0, {D::DIRECTION_E, D::DIRECTION_S}, O::ENEMY_CARD)});
    RandomGenerator random(3);
    // Medium rates only its first available card, though the second would take more.
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, hand, TurnOf(Difficulty::MEDIUM), random).move, (Move{2, 10}));
}

TEST(EnemyAi, MediumThatCapturesNothingPlacesItsFirstCardOnARandomField) {
    const Board board = BoardWith({{6, Make(1, 9, {D::DIRECTION_W}, O::PLAYER_CARD)}});  // holds against attack 5
    const EnemyAi::Hand hand =
        HandOf({Make(5, 0, {D::DIRECTION_E}, O::ENEMY_CARD), Make(9, 0, {D::DIRECTION_E}, O::ENEMY_CARD)});
    RandomGenerator random(11);
    RandomGenerator twin(11);
    const auto move = EnemyAi::StartEnemyTurn(board, hand, TurnOf(Difficulty::MEDIUM), random).move;
    // Field 6 is occupied and therefore left out, so places and field numbers part from there on:
    // a draw of 6 means field 7.
    const int emptyFields[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
    EXPECT_EQ(move, (Move{2, emptyFields[twin.Range(0, 11)]}));
}

TEST(EnemyAi, HardPrefersMoreCapturesThenTheHigherSlot) {
    const Board board = BoardWith({{6, Make(1, 9, {}, O::PLAYER_CARD)}, {9, Make(1, 9, {}, O::PLAYER_CARD)}});
    const BoardCard one = Make(5, 0, {D::DIRECTION_E}, O::ENEMY_CARD);                  // takes 1 at most
    const BoardCard two = Make(5, 0, {D::DIRECTION_E, D::DIRECTION_S}, O::ENEMY_CARD);  // takes 6 and 9 from 5
    RandomGenerator random(5);
    // The same two cards in both orders show that the capture count decides first. With the better
    // card in slot 2 it still plays, although slot 3 is higher.
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, HandOf({one, two}), TurnOf(Difficulty::HARD), random).move, (Move{3, 5}));
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, HandOf({two, one}), TurnOf(Difficulty::HARD), random).move, (Move{2, 5}));
    // Slots 2 and 4 can both take two cards, and the tie goes to slot 4.
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, HandOf({two, one, two}), TurnOf(Difficulty::HARD), random).move,
              (Move{4, 5}));
}

TEST(EnemyAi, HardPlaysTheHighestFieldOfTheBestCard) {
    // Both cards take one card on 5 (E at 6) and on 10 (E at 11); the higher slot plays, on field 10.
    const Board board = BoardWith({{6, Make(1, 9, {}, O::PLAYER_CARD)}, {11, Make(1, 9, {}, O::PLAYER_CARD)}});
    const BoardCard east = Make(5, 0, {D::DIRECTION_E}, O::ENEMY_CARD);
    RandomGenerator random(6);
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, HandOf({east, east}), TurnOf(Difficulty::HARD), random).move,
              (Move{3, 10}));
}

TEST(EnemyAi, ARatingCountsTheWholeChainAndLeavesTheBoardAsItWas) {
    // From 5 the card takes 6 in battle; 6 then takes 7 and 10 without battle: 3.
    const Board board = BoardWith({{6, Make(3, 1, {D::DIRECTION_W, D::DIRECTION_E, D::DIRECTION_S}, O::PLAYER_CARD)},
                                   {7, Make(1, 9, {}, O::PLAYER_CARD)},
                                   {10, Make(1, 9, {}, O::PLAYER_CARD)}});
    // The rating tries the card on the board it is given, so it needs one that can change; the
    // comparison at the end shows that each trial is undone.
    Board working = board;
    KICalculationHolder best;
    EnemyAi::CalculateBestCalculationHolder(working, 2, Make(5, 0, {D::DIRECTION_E}, O::ENEMY_CARD), best);
    // The holder lists captures, field and slot, while its text puts the field first and the
    // captures last.
    EXPECT_EQ(best, (KICalculationHolder{3, 5, 2}));
    EXPECT_EQ(best.ToString(), "gameField: 5; enemyCard: 2; cardsCaptured: 3;");
    EXPECT_EQ(working, board);
}

TEST(EnemyAi, WallPlacementsAreEasyMoves) {
    const Board board = BoardWith({{6, Make(1, 9, {}, O::PLAYER_CARD)}});
    EnemyAi::Hand hand = HandOf({Make(5, 0, {D::DIRECTION_E}, O::ENEMY_CARD)});
    hand.cards[0] = WallCard(O::ENEMY_CARD);
    hand.available[0] = true;
    // Turns 0..3 are the wall placements. A hard move would take field 6 from field 5, but the
    // result must equal an easy move even though HARD is set.
    for (int currentTurn = 0; currentTurn < 4; ++currentTurn) {
        RandomGenerator random(currentTurn);
        RandomGenerator twin(currentTurn);
        const auto move = EnemyAi::StartEnemyTurn(board, hand, TurnOf(Difficulty::HARD, currentTurn), random).move;
        EXPECT_EQ(move, EnemyAi::CalculateEasyEnemyTurn(board, hand, twin)) << currentTurn;
        // The wall in slot 0 is the first available card, so the easy rule plays it before the
        // card in slot 2.
        EXPECT_EQ(move->slot, 0);
    }
}

TEST(EnemyAi, ChoiceOfBehaviour) {
    const Board board = BoardWith({{6, Make(1, 9, {}, O::PLAYER_CARD)}});
    const EnemyAi::Hand hand = HandOf({Make(5, 0, {D::DIRECTION_E}, O::ENEMY_CARD)});
    // Field 5 is the one empty field from which the east arrow reaches the card on 6, so this move
    // tells hard play from a random one.
    const Move hardMove{2, 5};
    RandomGenerator random(9);
    // A puzzle always plays hard, from the fifth placement on, whatever the difficulty or the fake player.
    EnemyAi::Turn puzzle = TurnOf(Difficulty::EASY);
    puzzle.puzzle = true;
    puzzle.fakePlayer = true;
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, hand, puzzle, random).move, hardMove);
    // The fake player plays easy; debugPlayer makes no move.
    EnemyAi::Turn fake = TurnOf(Difficulty::HARD);
    fake.fakePlayer = true;
    // Copies the generator's present state instead of seeding again, because the earlier call may
    // already have drawn from it.
    RandomGenerator twin(random);
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, hand, fake, random).move,
              EnemyAi::CalculateEasyEnemyTurn(board, hand, twin));
    EnemyAi::Turn debug = TurnOf(Difficulty::HARD);
    debug.debugPlayer = true;
    EXPECT_FALSE(EnemyAi::StartEnemyTurn(board, hand, debug, random).move);
    // The same board and hand without either flag give the hard move, so the flags caused the
    // differences above.
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, hand, TurnOf(Difficulty::HARD), random).move, hardMove);
}

TEST(EnemyAi, TheFakePlayerRatesForThePlayersSide) {
    // In a puzzle with the fake player the computer plays hard for the player: it takes enemy cards.
    Board board = BoardWith({{6, Make(1, 9, {}, O::ENEMY_CARD)}, {9, Make(1, 9, {}, O::ENEMY_CARD)}});
    // The second argument gives the hand to the player, which makes the enemy cards on 6 and 9 the
    // targets. From field 5 the arrows E and S take both.
    const EnemyAi::Hand hand = HandOf({Make(5, 0, {D::DIRECTION_E, D::DIRECTION_S}, O::PLAYER_CARD)}, O::PLAYER_CARD);
    EnemyAi::Turn turn = TurnOf(Difficulty::HARD);
    turn.puzzle = true;
    turn.fakePlayer = true;
    RandomGenerator random(2);
    EXPECT_EQ(EnemyAi::StartEnemyTurn(board, hand, turn, random).move, (Move{2, 5}));
}

TEST(EnemyAi, TutorialScript) {
    // All eight slots are available here, so the script finds the slot it wants on each turn.
    EnemyAi::Hand hand;
    for (int slot = 0; slot < 8; ++slot) {
        hand.cards[static_cast<size_t>(slot)] = Make(1, 1, {}, O::ENEMY_CARD);
        hand.available[static_cast<size_t>(slot)] = true;
    }
    struct Case {
        int tutorialTurn;
        bool fieldOneTaken;
        Move move;
        float wait;
        bool step;
    };
    // The scripted move uses the slot with the number of the tutorial turn. The second turn aims
    // at field 1 and moves to field 2 when that is taken.
    const Case cases[] = {{0, false, {0, 0}, 1.5f, true},
                          {1, false, {1, 1}, 1.5f, true},
                          {1, true, {1, 2}, 1.5f, true},
                          {2, false, {2, 11}, 2.5f, true},
                          {3, false, {3, 9}, 3.5f, true}};
    for (const auto& c : cases) {
        Board board;
        if (c.fieldOneTaken) board[1] = WallCard(O::PLAYER_CARD);
        EnemyAi::Turn turn = TurnOf(Difficulty::TUTORIAL, c.tutorialTurn);
        // The tutorial counts its own turns: the script follows tutorialTurn, as the later cases
        // show by keeping currentTurn at 8 while this one varies.
        turn.tutorialTurn = c.tutorialTurn;
        RandomGenerator random(1);
        const auto decision = EnemyAi::StartEnemyTurn(board, hand, turn, random);
        EXPECT_EQ(decision.move, c.move) << c.tutorialTurn;
        EXPECT_EQ(decision.waitSeconds, c.wait) << c.tutorialTurn;
        EXPECT_EQ(decision.increaseTutorialStep, c.step) << c.tutorialTurn;
        EXPECT_TRUE(decision.tutorialMove);
    }
    // From the fifth turn on: easy moves; the fifth still waits and advances the tutorial.
    const Board board = BoardWith({});
    for (int tutorialTurn : {4, 5, 9}) {
        EnemyAi::Turn turn = TurnOf(Difficulty::TUTORIAL, 8);
        turn.tutorialTurn = tutorialTurn;
        RandomGenerator random(3);
        RandomGenerator twin(3);
        const auto decision = EnemyAi::StartEnemyTurn(board, hand, turn, random);
        EXPECT_EQ(decision.move, EnemyAi::CalculateEasyEnemyTurn(board, hand, twin)) << tutorialTurn;
        // Turn 4 is the last that waits and advances the tutorial; on 5 and 9 the move comes with
        // no wait and no step.
        EXPECT_EQ(decision.increaseTutorialStep, tutorialTurn == 4);
        EXPECT_EQ(decision.waitSeconds, tutorialTurn == 4 ? 1.5f : 0.0f);
        EXPECT_TRUE(decision.tutorialMove);
    }
}

TEST(EnemyAi, TutorialFallsBackToAnEasyMoveWhenTheScriptedFieldIsTaken) {
    Board board;
    board[11] = WallCard(O::PLAYER_CARD);
    EnemyAi::Hand hand = HandOf({Make(1, 1, {}, O::ENEMY_CARD)});
    EnemyAi::Turn turn = TurnOf(Difficulty::TUTORIAL, 4);
    // On this turn the script wants slot 2 on field 11, which the wall above occupies.
    turn.tutorialTurn = 2;
    RandomGenerator random(4);
    const auto decision = EnemyAi::StartEnemyTurn(board, hand, turn, random);
    ASSERT_TRUE(decision.move);
    EXPECT_NE(decision.move->field, 11);
    // The wait of the scripted turn stays even though the move itself was replaced.
    EXPECT_EQ(decision.waitSeconds, 2.5f);
}

}  // namespace
}  // namespace arvolt
