/*
 * Checks the board tables and the resolver that plays out the attacks of a newly placed card. Each
 * resolver test fills a Board, puts the attacker on it and then resolves from that field; the call
 * changes owners on the board and returns the steps in the order they happened. The tests compare
 * those steps, the owners and the capture count, and in places the logged messages.
 * SimulatePlacement is held to the same final board as ResolvePlacementSteps.
 */
#include <gtest/gtest.h>

#include "rules/cards/RulesFixtures.h"
#include "base/Log.h"
#include "rules/fight/AttackResolver.h"

namespace arvolt {
namespace {

using test::MakeCard;
using D = Card::Direction;
using T = Card::AttackType;
using O = Card::Owner;
using K = AttackStep::Kind;

constexpr O P = O::PLAYER_CARD;
constexpr O E = O::ENEMY_CARD;

BoardCard Make(T type, int attack, int phy, int mag, std::vector<D> arrows, O owner) {
    return BoardCard::FromCard(MakeCard(type, attack, phy, mag, std::move(arrows), owner));
}

// The attack power is 9 rather than 0, so a wall that stays passive does so because of isWall and
// not because it has no power.
BoardCard Wall(O owner, std::vector<D> arrows = {}) {
    Card card = MakeCard(T::CARD_ATTACK_TYPE_NONE, 9, 0, 0, std::move(arrows), owner);
    card.isWall = true;
    return BoardCard::FromCard(card);
}

// Builds an expected step. newOwner is the defender's owner after the step, so a lost battle
// carries the defender's old side.
AttackStep Step(int attacker, D direction, int defender, K kind, O newOwner) {
    return {static_cast<int8_t>(attacker), direction, static_cast<int8_t>(defender), kind, newOwner};
}

TEST(BoardGeometry, TablesOfEveryField) {
    // Directions as their values, neighbours in the same order.
    struct Row {
        std::vector<int> directions;
        std::vector<int> neighbours;
    };
    // Fields run row by row on a 4x4 board, and directions run clockwise from 0 for north. From
    // field 5, direction 0 leads to 1 (minus 4), 2 to 6 (plus 1), 4 to 9 (plus 4) and 6 to 4
    // (minus 1).
    const Row rows[16] = {
        {{2, 3, 4}, {1, 5, 4}},
        {{2, 3, 4, 5, 6}, {2, 6, 5, 4, 0}},
        {{2, 3, 4, 5, 6}, {3, 7, 6, 5, 1}},
        {{4, 5, 6}, {7, 6, 2}},
        {{0, 1, 2, 3, 4}, {0, 1, 5, 9, 8}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 6, 10, 9, 8, 4, 0}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {2, 3, 7, 11, 10, 9, 5, 1}},
        {{0, 4, 5, 6, 7}, {3, 11, 10, 6, 2}},
        {{0, 1, 2, 3, 4}, {4, 5, 9, 13, 12}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {5, 6, 10, 14, 13, 12, 8, 4}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {6, 7, 11, 15, 14, 13, 9, 5}},
        {{0, 4, 5, 6, 7}, {7, 15, 14, 10, 6}},
        {{0, 1, 2}, {8, 9, 13}},
        {{0, 1, 2, 6, 7}, {9, 10, 14, 12, 8}},
        {{0, 1, 2, 6, 7}, {10, 11, 15, 13, 9}},
        {{0, 6, 7}, {11, 14, 10}},
    };
    for (int field = 0; field < 16; ++field) {
        const auto directions = BoardGeometry::GetAllPosibleDirectionsAttackingField(field);
        const auto neighbours = BoardGeometry::GetAllPosibleSurroundingGameField(field);
        ASSERT_TRUE(directions && neighbours) << field;
        std::vector<int> values;
        for (auto d : *directions) values.push_back(static_cast<int>(d));
        EXPECT_EQ(values, rows[field].directions) << field;
        EXPECT_EQ(std::vector<int>(neighbours->begin(), neighbours->end()), rows[field].neighbours) << field;
        // Rebuilds the fixed table from the two lists: the neighbour stands at the same position
        // as its direction, and a direction that leaves the board gives -1. For field 0, direction
        // 3 is at position 1 and gives 5, while direction 0 is not listed and gives -1.
        for (int d = 0; d < 8; ++d) {
            const auto at = std::find(values.begin(), values.end(), d);
            const int expected =
                at == values.end() ? -1 : rows[field].neighbours[static_cast<size_t>(at - values.begin())];
            EXPECT_EQ(BoardGeometry::NEIGHBOURS[static_cast<size_t>(field)][static_cast<size_t>(d)], expected);
        }
    }
    for (int outside : {-1, 16, 99}) {
        EXPECT_FALSE(BoardGeometry::GetAllPosibleDirectionsAttackingField(outside));
        EXPECT_FALSE(BoardGeometry::GetAllPosibleSurroundingGameField(outside));
    }
}

TEST(BoardGeometry, OppositeDirection) {
    // The opposite lies four steps round the circle of eight: 1 gives 5, and 6 gives 2.
    const int opposite[8] = {4, 5, 6, 7, 0, 1, 2, 3};
    for (int d = 0; d < 8; ++d) EXPECT_EQ(static_cast<int>(BoardGeometry::GetOppositeDirection(d)), opposite[d]);
    // Values outside 0..7 fall back to north instead of wrapping round.
    EXPECT_EQ(BoardGeometry::GetOppositeDirection(8), D::DIRECTION_N);
    EXPECT_EQ(BoardGeometry::GetOppositeDirection(-1), D::DIRECTION_N);
}

// One attacker on field 5 pointing E at a defender on field 6 that points back W.
struct Duel {
    // type and attack belong to the attacker, phy and mag are the defender's two defences, and
    // kind is the expected outcome.
    T type;
    int attack;
    int phy;
    int mag;
    K kind;
};

// The attack must exceed the defence, so 5 beats 4 but loses to 5. PHY looks at phy and MAG at
// mag, while EXTRA meets the lower of the two: 6 wins against 5 and 9 in either order and loses
// against 6 and 6. Without a type even 9 against 0 wins nothing.
TEST(AttackResolver, BattleOutcomeByAttackType) {
    const Duel duels[] = {
        {T::CARD_ATTACK_TYPE_PHY, 5, 4, 9, K::BATTLE_WON},    {T::CARD_ATTACK_TYPE_PHY, 5, 5, 0, K::BATTLE_LOST},
        {T::CARD_ATTACK_TYPE_MAG, 5, 0, 4, K::BATTLE_WON},    {T::CARD_ATTACK_TYPE_MAG, 5, 0, 5, K::BATTLE_LOST},
        {T::CARD_ATTACK_TYPE_EXTRA, 6, 5, 9, K::BATTLE_WON},  {T::CARD_ATTACK_TYPE_EXTRA, 6, 9, 5, K::BATTLE_WON},
        {T::CARD_ATTACK_TYPE_EXTRA, 6, 6, 6, K::BATTLE_LOST}, {T::CARD_ATTACK_TYPE_NONE, 9, 0, 0, K::NO_TYPE},
    };
    for (const auto& duel : duels) {
        Board board;
        // The arrow back to the west is what makes this a battle; without it the defender would be
        // captured whatever its values.
        board[6] = Make(T::CARD_ATTACK_TYPE_PHY, 1, duel.phy, duel.mag, {D::DIRECTION_W}, P);
        board[5] = Make(duel.type, duel.attack, 0, 0, {D::DIRECTION_E}, E);
        LogCapture log;
        const auto result = AttackResolver::ResolvePlacementSteps(board, 5);
        const bool won = duel.kind == K::BATTLE_WON;
        ASSERT_EQ(result.steps.size(), 1u);
        EXPECT_EQ(result.steps[0], Step(5, D::DIRECTION_E, 6, duel.kind, won ? E : P)) << static_cast<int>(duel.type);
        EXPECT_EQ(board[6].owner, won ? E : P);
        EXPECT_EQ(result.captured, won ? 1 : 0);
        // NO_TYPE is the one outcome here that also writes a log message.
        EXPECT_EQ(log.Messages(), duel.kind == K::NO_TYPE ? std::vector<std::string>{"This card has no attackType"}
                                                          : std::vector<std::string>{});
    }
}

TEST(AttackResolver, NoArrowBackIsCapturedWhateverItsValuesAndDoesNotAttackOn) {
    Board board;
    board[6] = Make(T::CARD_ATTACK_TYPE_PHY, 9, 9, 9, {D::DIRECTION_E}, P);  // points away, at field 7
    board[7] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 0, 0, {}, E);
    board[5] = Make(T::CARD_ATTACK_TYPE_NONE, 1, 0, 0, {D::DIRECTION_E}, E);  // even without a type
    const auto result = AttackResolver::ResolvePlacementSteps(board, 5);
    // Attack 1 without a type takes a card with 9 in both defences, because a capture without
    // battle compares no values.
    EXPECT_EQ(result.steps, (std::vector<AttackStep>{Step(5, D::DIRECTION_E, 6, K::CAPTURE, E)}));
    EXPECT_EQ(board[6].owner, E);
    EXPECT_EQ(board[7].owner, E);
}

TEST(AttackResolver, AttackPowerZeroHasNoEffect) {
    Board board;
    // This card has no arrow back, so an attacker with power would capture it at once. Its
    // survival shows that power 0 stops the attack before that rule applies.
    board[6] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 0, 0, {}, P);
    board[5] = Make(T::CARD_ATTACK_TYPE_PHY, 0, 0, 0, {D::DIRECTION_E}, E);
    const auto result = AttackResolver::ResolvePlacementSteps(board, 5);
    EXPECT_TRUE(result.steps.empty());
    EXPECT_EQ(board[6].owner, P);
}

TEST(AttackResolver, ArrowsLeavingTheBoardAndEmptyFieldsAttackNothing) {
    Board board;
    board[0] =
        Make(T::CARD_ATTACK_TYPE_PHY, 9, 0, 0,
             {D::DIRECTION_N, D::DIRECTION_E, D::DIRECTION_S, D::DIRECTION_W, D::DIRECTION_NW, D::DIRECTION_SE}, E);
    // Points back at field 0, so this is a battle, won 9 against 0. The arrows N, W and NW leave
    // the board from field 0.
    board[1] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 0, 0, {D::DIRECTION_W}, P);
    // Field 4 (S) and 5 (SE) are empty: their blank cards have no arrows.
    const auto result = AttackResolver::ResolvePlacementSteps(board, 0);
    EXPECT_EQ(result.steps, (std::vector<AttackStep>{Step(0, D::DIRECTION_E, 1, K::BATTLE_WON, E)}));
    // An empty field must stay exactly blank: no owner or other value may change when an arrow
    // points at it.
    EXPECT_EQ(board[4], BoardCard::Blank());
    EXPECT_EQ(board[5], BoardCard::Blank());
}

TEST(AttackResolver, WallsNeitherAttackNorAreAttacked) {
    const std::vector<D> all = {D::DIRECTION_N, D::DIRECTION_NE, D::DIRECTION_E, D::DIRECTION_SE,
                                D::DIRECTION_S, D::DIRECTION_SW, D::DIRECTION_W, D::DIRECTION_NW};
    {
        Board board;  // a wall with arrows (whatever its template holds) placed next to an enemy card
        board[6] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 0, 0, {}, P);
        // The neighbour has no arrow back and would fall even to a card without a type, so isWall
        // alone prevents the capture.
        board[5] = Wall(E, all);
        EXPECT_TRUE(AttackResolver::ResolvePlacementSteps(board, 5).steps.empty());
        EXPECT_EQ(board[6].owner, P);
    }
    {
        Board board;  // a strong card placed next to an enemy wall
        // This wall has no arrows either, so an ordinary card in its place would be captured
        // without battle.
        board[6] = Wall(P);
        board[5] = Make(T::CARD_ATTACK_TYPE_EXTRA, 9, 0, 0, all, E);
        EXPECT_TRUE(AttackResolver::ResolvePlacementSteps(board, 5).steps.empty());
        EXPECT_EQ(board[6].owner, P);
    }
}

TEST(AttackResolver, OwnCardsAreNotAttacked) {
    Board board;
    // With no arrow back and no defence this card would fall at once if it belonged to the other
    // side.
    board[6] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 0, 0, {}, E);
    board[5] = Make(T::CARD_ATTACK_TYPE_PHY, 9, 0, 0, {D::DIRECTION_E}, E);
    EXPECT_TRUE(AttackResolver::ResolvePlacementSteps(board, 5).steps.empty());
}

TEST(AttackResolver, ChainIsBreadthFirst) {
    // A on 5 attacks N (1), E (6), S (9) in arrow order. It takes 1 and 6 in battle (both point back);
    // 9 holds. Then 1 attacks (takes 0 without battle, 0 points nowhere back), then 6 attacks 7 in battle
    // and 7 attacks 11 after that.
    Board board;
    // The S arrow points back at field 5 and makes the first attack a battle. Once this card is
    // taken, that arrow points at a card of its own side and adds no step.
    board[1] = Make(T::CARD_ATTACK_TYPE_PHY, 3, 1, 1, {D::DIRECTION_S, D::DIRECTION_W}, P);
    board[0] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 9, 9, {D::DIRECTION_S}, P);
    board[6] = Make(T::CARD_ATTACK_TYPE_MAG, 5, 1, 1, {D::DIRECTION_W, D::DIRECTION_E}, P);
    // The defences differ on purpose: card 6 attacks with MAG 5, which is compared with the 4, not
    // with the 0.
    board[7] = Make(T::CARD_ATTACK_TYPE_PHY, 4, 0, 4, {D::DIRECTION_W, D::DIRECTION_S}, P);
    board[11] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 3, 3, {D::DIRECTION_N}, P);
    board[9] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 9, 9, {D::DIRECTION_N}, P);
    board[5] = Make(T::CARD_ATTACK_TYPE_PHY, 5, 0, 0, {D::DIRECTION_N, D::DIRECTION_E, D::DIRECTION_S}, E);
    const auto result = AttackResolver::ResolvePlacementSteps(board, 5);
    // The order is part of the check. All three attacks of field 5 come before the first attack of
    // a captured card; going depth first, the capture of 0 by 1 would stand before the battle for
    // 6.
    EXPECT_EQ(result.steps, (std::vector<AttackStep>{
                                Step(5, D::DIRECTION_N, 1, K::BATTLE_WON, E),
                                Step(5, D::DIRECTION_E, 6, K::BATTLE_WON, E),
                                Step(5, D::DIRECTION_S, 9, K::BATTLE_LOST, P),
                                Step(1, D::DIRECTION_W, 0, K::CAPTURE, E),
                                Step(6, D::DIRECTION_E, 7, K::BATTLE_WON, E),  // MAG 5 against magDef 4
                                Step(7, D::DIRECTION_S, 11, K::BATTLE_WON, E),
                            }));
    // Counts the taken cards 1, 6, 0, 7 and 11 but not the placed one, so the enemy ends with six
    // cards and the player keeps just field 9.
    EXPECT_EQ(result.captured, 5);
    EXPECT_EQ(board.CountOwned(E), 6);
    EXPECT_EQ(board.CountOwned(P), 1);
}

TEST(AttackResolver, SimulationCountsTheWholeChainAndMarksCapturesForTheMovingSide) {
    Board board;
    // Loses to the placed card 2 against 1, then attacks for its new side: 7 has no arrow back and
    // is taken, while 10 points back and holds with 9 against 5.
    board[6] = Make(T::CARD_ATTACK_TYPE_PHY, 5, 1, 1, {D::DIRECTION_W, D::DIRECTION_E, D::DIRECTION_S}, P);
    board[7] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 9, 9, {D::DIRECTION_N}, P);   // taken without battle by 6
    board[10] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 9, 9, {D::DIRECTION_N}, P);  // 6 attacks S: points back, holds
    board[4] = Make(T::CARD_ATTACK_TYPE_PHY, 1, 9, 9, {}, P);                 // taken without battle by the placed card
    board[5] = Make(T::CARD_ATTACK_TYPE_PHY, 2, 0, 0, {D::DIRECTION_E, D::DIRECTION_W}, E);
    // The simulation changes the board it is given, so it runs on a copy and leaves the original
    // for the real placement.
    Board simulated = board;
    // The three are 6 in battle, 4 without battle, and 7 through the chain from 6.
    EXPECT_EQ(AttackResolver::SimulatePlacement(simulated, 5), 3);
    EXPECT_EQ(simulated[4].owner, E);
    EXPECT_EQ(simulated[6].owner, E);
    EXPECT_EQ(simulated[7].owner, E);
    EXPECT_EQ(simulated[10].owner, P);
    const auto played = AttackResolver::ResolvePlacementSteps(board, 5);
    // Both ways of resolving must leave the same board; otherwise a simulated rating would not
    // match the move as played.
    EXPECT_EQ(board, simulated);
    EXPECT_EQ(played.captured, 3);
}

TEST(AttackResolver, InconsistentPlacementsAreLoggedAndSkipped) {
    Board board;
    LogCapture log;
    EXPECT_EQ(AttackResolver::SimulatePlacement(board, 16), 0);
    EXPECT_EQ(AttackResolver::SimulatePlacement(board, -1), 0);
    EXPECT_EQ(AttackResolver::SimulatePlacement(board, 3), 0);  // nothing placed there
    // A missing card and a blank field are handled alike: both log the null message and count 0
    // captures.
    board[4] = BoardCard::Missing();
    EXPECT_EQ(AttackResolver::SimulatePlacement(board, 4), 0);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Game Field has no surrundings", "Game Field has no surrundings",
                                        "Game Field Card is null", "Game Field Card is null"}));
}

TEST(Board, FromCardsKeepsOwnersValuesAndArrowSets) {
    // Arrows become one bit each, numbered by direction: NW is 7 and N is 0, which gives
    // 0b10000001 whatever the order in the list.
    Card a = MakeCard(T::CARD_ATTACK_TYPE_MAG, 4, 3, 2, {D::DIRECTION_NW, D::DIRECTION_N}, E);
    Card blank;  // an empty field's card: no arrow list
    std::array<const Card*, 16> cards{};
    cards.fill(&blank);
    cards[3] = &a;
    // A null pointer is accepted and becomes a card that is not present.
    cards[7] = nullptr;
    const Board board = Board::FromCards(cards);
    EXPECT_EQ(board[3].owner, E);
    EXPECT_EQ(board[3].arrows, 0b1000'0001);
    EXPECT_TRUE(board[3].hasArrows);
    EXPECT_EQ(board[3].magDef, 2);
    EXPECT_FALSE(board[0].hasArrows);
    EXPECT_FALSE(board[7].present);
    EXPECT_EQ(board.CountOwned(E), 1);
    // The missing card counts as empty too: 14 blank fields and field 7 make 15.
    EXPECT_EQ(board.CountEmpty(), 15);
}

}  // namespace
}  // namespace arvolt
