// The hard search and the simulated placement run without touching the heap: this test program counts every
// allocation while a counter is armed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "rules/cards/RulesFixtures.h"
#include "rules/fight/AttackResolver.h"
#include "rules/fight/EnemyAi.h"
#include "rules/fight/MatchHand.h"

namespace {
// Atomic because the replaced operators serve the whole program, whichever thread allocates.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

// Replaces the global operator for the entire test program. It counts only while armed, so
// allocations made by the test framework and the setup stay out.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    // malloc may return null for size 0, whereas operator new has to return a valid pointer or
    // throw.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Passes on to the single-object form, so an array allocation is counted once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    // The nothrow form reports failure by returning null.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// GCC pairs the replaced operators with malloc/free wrongly and warns; both sides of each pair are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace arvolt {
namespace {

TEST(SearchAllocation, AHardMoveAllocatesNothing) {
    const CardCatalogue catalogue = test::FixtureCatalogue();
    MatchHand player;
    MatchHand enemy;
    enemy.enemy = true;
    player.InitDeck(catalogue,
                    std::vector<std::string>{"0_Wall", "0_Wall", "1_1", "2_1", "3_1", "1_2A", "2_4B", "3_3B2"});
    enemy.InitDeck(catalogue,
                   std::vector<std::string>{"0_Wall", "0_Wall", "5_1", "1_3A1", "3_4A", "1_4B", "2_1", "3_1"});
    Board board;
    const auto playerHand = player.AiHand();
    board[0] = playerHand.cards[2];
    board[5] = playerHand.cards[3];
    board[10] = playerHand.cards[4];
    board[6] = playerHand.cards[5];
    const auto enemyHand = enemy.AiHand();
    RandomGenerator random(1);

    // Everything that may allocate, such as the catalogue, the hands and the assertions, stays
    // outside the armed stretch between the two writes to counting.
    allocations = 0;
    counting = true;
    const auto move = EnemyAi::CalculateMedHardEnemyTurn(board, enemyHand, true, 4, random);
    // Copying the board is part of the measured work and must stay off the heap too.
    Board simulated = board;
    // Fields 0, 5, 6 and 10 were filled above, so field 1 is free for the placement.
    simulated[1] = enemyHand.cards[2];
    const int captured = AttackResolver::SimulatePlacement(simulated, 1);
    counting = false;

    EXPECT_TRUE(move);
    EXPECT_GE(captured, 0);
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace arvolt
