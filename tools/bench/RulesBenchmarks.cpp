// Benchmarks of the rules core on realistic positions: boards and hands taken from hard-against-hard arena
// matches of the game's card set at the first move after the walls (6 cards in hand, 12 or 11 empty fields).
// BM_SimulatedPlacement is one candidate of the hard search (place, resolve, put the board back), so
// BM_HardMove / BM_SimulatedPlacement shows how close one hard move is to its 72 placements.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/cards/CardCatalogue.h"
#include "cards/CardInstanceManager.h"
#include "rules/fight/AttackResolver.h"
#include "rules/fight/EnemyAi.h"
#include "rules/fight/HeadlessMatch.h"
#include "rules/fight/MatchHand.h"
#include "shell/ContentFile.h"

namespace arvolt {
namespace {

// A copy of what the side to move sees, kept after the match it came from has ended.
struct Position {
    Board board;
    EnemyAi::Hand hand;
};

// Decks and positions shared by the benchmarks below. When the card data can't be read or parsed,
// both lists stay empty, and each benchmark checks its list and skips with an error.
struct RulesBench {
    std::vector<EnemyAi::Hand> decks;
    std::vector<Position> positions;

    static const RulesBench& Get() {
        // Built on the first call and kept for the process. The benchmarks call Get() ahead of
        // their timed loops, so the arena matches played here don't count in their figures.
        static const RulesBench bench;
        return bench;
    }

private:
    RulesBench() {
        const ContentFile file = ContentFile::Read(CardInstanceManager::CARD_DATA_FILE);
        if (!file.text) return;
        auto loaded = CardCatalogue::FromJson(*file.text);
        if (!loaded) return;
        const CardCatalogue& catalogue = *loaded.catalogue;
        RandomGenerator random(2026);
        for (int d = 0; d < 64; ++d) {
            // The walls take slots 0 and 1 and six random cards, repeats allowed, take 2 to 7;
            // BM_SimulatedPlacement starts at slot 2 because of this order.
            std::vector<std::string> ids = {"0_Wall", "0_Wall"};
            while (ids.size() < 8) {
                ids.push_back(std::to_string(random.Range(1, static_cast<int>(catalogue.allCards.size()))) +
                              std::string(Card::LEVEL_SUFFIXES[static_cast<size_t>(random.Range(0, 9))]));
            }
            MatchHand hand;
            hand.InitDeck(catalogue, ids);
            decks.push_back(hand.AiHand());
        }
        // The count is checked between matches, so the last match may carry it past 512. Picking a
        // deck relies on Range leaving out its upper end, since index 64 would be past the last
        // deck.
        while (positions.size() < 512) {
            HeadlessMatch::Play(decks[static_cast<size_t>(random.Range(0, 64))],
                                decks[static_cast<size_t>(random.Range(0, 64))], EnemyAi::Difficulty::HARD,
                                EnemyAi::Difficulty::HARD, random,
                                [this](const Board& board, const EnemyAi::Hand& hand, int currentTurn) {
                                    if (currentTurn == 4 || currentTurn == 5) positions.push_back({board, hand});
                                });
        }
    }
};

void BM_SimulatedPlacement(benchmark::State& state) {
    const auto& positions = RulesBench::Get().positions;
    if (positions.empty()) return state.SkipWithError("content/cards.json did not load");
    size_t index = 0;
    int slot = 2;
    int field = 0;
    // A working copy, as the shared positions are const and must stay as they were recorded.
    Board board = positions[0].board;
    for (auto _ : state) {
        // The next candidate of the position: hand slot 2..7 on each empty field in turn.
        do {
            // Fields turn fastest, then slots, then positions. From slot 2, field 15 the step goes
            // to slot 3, field 0; from slot 7, field 15 it goes to slot 2, field 0 of the next
            // position, whose board is copied in. Occupied fields are passed over. The increment
            // comes before the test, so the very first candidate tried is field 1.
            if (++field == 16) {
                field = 0;
                if (++slot == 8) {
                    slot = 2;
                    index = (index + 1) % positions.size();
                    board = positions[index].board;
                }
            }
        } while (board[field].IsSet());
        const BoardCard blank = board[field];
        Card::Owner owners[16];
        // Owners are saved before the card goes down, so the entry of the chosen field is the
        // blank's own. Putting back that field and the 16 owners avoids copying the whole board,
        // but it holds only while the simulation changes nothing else on the board. A new kind of
        // change there would leak into the next candidate.
        for (int f = 0; f < 16; ++f) owners[f] = board[f].owner;
        board[field] = positions[index].hand.cards[static_cast<size_t>(slot)];
        benchmark::DoNotOptimize(AttackResolver::SimulatePlacement(board, field));
        board[field] = blank;
        for (int f = 0; f < 16; ++f) board[f].owner = owners[f];
    }
}
BENCHMARK(BM_SimulatedPlacement);

void BM_HardMove(benchmark::State& state) {
    const auto& positions = RulesBench::Get().positions;
    if (positions.empty()) return state.SkipWithError("content/cards.json did not load");
    RandomGenerator random(7);
    size_t index = 0;
    for (auto _ : state) {
        const Position& position = positions[index];
        // Moves on through all the positions and wraps, so the time is an average over many boards
        // rather than the cost of one.
        index = (index + 1) % positions.size();
        benchmark::DoNotOptimize(
            EnemyAi::CalculateMedHardEnemyTurn(position.board, position.hand, true, EnemyAi::WALL_PLACEMENTS, random));
    }
}
BENCHMARK(BM_HardMove);

// Times whole matches, the choice of decks included. Both sides draw from the same list, so a deck
// can meet itself.
void BM_ArenaMatch(benchmark::State& state) {
    const auto& decks = RulesBench::Get().decks;
    if (decks.empty()) return state.SkipWithError("content/cards.json did not load");
    RandomGenerator random(11);
    for (auto _ : state) {
        const auto& player = decks[static_cast<size_t>(random.Range(0, static_cast<int>(decks.size())))];
        const auto& enemy = decks[static_cast<size_t>(random.Range(0, static_cast<int>(decks.size())))];
        benchmark::DoNotOptimize(
            HeadlessMatch::Play(player, enemy, EnemyAi::Difficulty::HARD, EnemyAi::Difficulty::HARD, random));
    }
}
BENCHMARK(BM_ArenaMatch);

}  // namespace
}  // namespace arvolt
